#include "vendors/standins/VendorStandIns.h"

#include "platform/Vendors.h"

namespace shoal::vendors {
namespace {

std::filesystem::path ConfigFolder(const VendorStandInSettings& settings) {
    // A given config folder is used as it stands, with no `vendors` appended. With only the data
    // folder set, say `/data`, the result is `/data/vendors`.
    if (!settings.configFolder.empty()) {
        return settings.configFolder;
    }
    // With both folders empty the path stays empty: joining would give the relative path
    // `vendors`, which depends on the working directory.
    return settings.dataFolder.empty() ? std::filesystem::path() : settings.dataFolder / "vendors";
}

}  // namespace

void DebugLogRecorder::Write(const std::string& line) {
    _recorder.RecordObject("debug_log", "line",
                           [&](JsonObjectText& object) { object.Add("line", line); });
}

VendorStandIns::VendorStandIns(const VendorStandInSettings& settings) {
    const std::filesystem::path configs = ConfigFolder(settings);
    _recorder = std::make_unique<SinkRecorder>(SinkRecorderSettings{
        settings.dataFolder.empty() ? std::filesystem::path() : settings.dataFolder / "sinks",
        settings.backendUrl, settings.bearerToken, settings.deviceId, settings.web,
        settings.keepRecordsInMemory, settings.recordIdPrefix});
    _firebase = std::make_unique<FirebaseStandIn>(
        FirebaseBehaviour::From(VendorConfig::Load(configs, "firebase")), *_recorder,
        FirebaseBackend{settings.backendUrl, settings.bearerToken, settings.web});
    _adjust = std::make_unique<AdjustStandIn>(
        AdjustBehaviour::From(VendorConfig::Load(configs, "adjust")), *_recorder,
        settings.deviceId);
    _debugLog = std::make_unique<DebugLogRecorder>(*_recorder);
    _mediation = std::make_unique<MediationStandIn>(
        MediationBehaviour::From(VendorConfig::Load(configs, "mediation")), *_recorder);
    _prebid = std::make_unique<PrebidStandIn>(
        PrebidBehaviour::From(VendorConfig::Load(configs, "prebid")), *_recorder);
    _adQuality = std::make_unique<AdQualityStandIn>(
        AdQualityBehaviour::From(VendorConfig::Load(configs, "adquality")), *_recorder);
    // The answer to the consent form stays on the device, as the real platform keeps it.
    _consent = std::make_unique<ConsentStandIn>(
        ConsentBehaviour::From(VendorConfig::Load(configs, "consent")), *_recorder,
        settings.dataFolder.empty() ? std::filesystem::path()
                                    : settings.dataFolder / "vendors" / "consent-answer.json");
}

VendorStandIns::~VendorStandIns() {
    platform::Vendors::Clear();
}

void VendorStandIns::Install() {
    platform::Vendors::Services services;
    services.firebaseApp = _firebase.get();
    services.firebaseAnalytics = _firebase.get();
    services.crashlytics = _firebase.get();
    services.remoteConfig = _firebase.get();
    services.functions = _firebase.get();
    services.adjust = _adjust.get();
    services.debugLog = _debugLog.get();
    services.maxSdk = _mediation.get();
    services.mediation = _mediation.get();
    services.aps = _prebid.get();
    services.appHarbr = _adQuality.get();
    services.consent = _consent.get();
    services.mobileAds = _consent.get();
    platform::Vendors::Install(services);
}

}  // namespace shoal::vendors
