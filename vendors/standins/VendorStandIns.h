#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/IDebugLog.h"
#include "platform/IWebRequests.h"
#include "vendors/adjust/AdjustStandIn.h"
#include "vendors/adquality/AdQualityStandIn.h"
#include "vendors/common/SinkRecorder.h"
#include "vendors/firebase/FirebaseStandIn.h"
#include "vendors/googleads/ConsentStandIn.h"
#include "vendors/mediation/MediationStandIn.h"
#include "vendors/prebid/PrebidStandIn.h"

namespace shoal::vendors {

struct VendorStandInSettings {
    // Holds `vendors/<vendor>.json` (behaviour) and `sinks/<sink>.jsonl` (what each received).
    std::filesystem::path dataFolder;
    // Where the behaviour files are read from; empty: `<dataFolder>/vendors`.
    std::filesystem::path configFolder;
    // The development backend, which also receives the records; empty: none.
    std::string backendUrl;
    std::string bearerToken;
    std::string deviceId;
    platform::IWebRequests* web = nullptr;
    bool keepRecordsInMemory = false;
    // See SinkRecorderSettings::recordIdPrefix.
    std::optional<std::uint64_t> recordIdPrefix;
};

// Keeps the SDK's analytics debug lines beside what the outside SDKs received.
class DebugLogRecorder final : public platform::IDebugLog {
  public:
    explicit DebugLogRecorder(SinkRecorder& recorder) : _recorder(recorder) {}
    void Write(const std::string& line) override;

  private:
    SinkRecorder& _recorder;
};

// Every outside-SDK stand-in of one process, sharing one recorder. Install() makes them the
// outside SDKs the SDK sees; the destructor takes them away again.
class VendorStandIns {
  public:
    explicit VendorStandIns(const VendorStandInSettings& settings);
    ~VendorStandIns();
    VendorStandIns(const VendorStandIns&) = delete;
    VendorStandIns& operator=(const VendorStandIns&) = delete;

    void Install();

    SinkRecorder& recorder() { return *_recorder; }
    FirebaseStandIn& firebase() { return *_firebase; }
    AdjustStandIn& adjust() { return *_adjust; }
    MediationStandIn& mediation() { return *_mediation; }
    PrebidStandIn& prebid() { return *_prebid; }
    AdQualityStandIn& adQuality() { return *_adQuality; }
    ConsentStandIn& consent() { return *_consent; }

  private:
    // The recorder outlives the stand-ins that record into it.
    std::unique_ptr<SinkRecorder> _recorder;
    std::unique_ptr<FirebaseStandIn> _firebase;
    std::unique_ptr<AdjustStandIn> _adjust;
    std::unique_ptr<DebugLogRecorder> _debugLog;
    std::unique_ptr<MediationStandIn> _mediation;
    std::unique_ptr<PrebidStandIn> _prebid;
    std::unique_ptr<AdQualityStandIn> _adQuality;
    std::unique_ptr<ConsentStandIn> _consent;
};

}  // namespace shoal::vendors
