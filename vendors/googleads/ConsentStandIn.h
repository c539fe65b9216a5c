#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/IConsent.h"
#include "platform/IMobileAds.h"
#include "vendors/common/MainThreadCallbacks.h"
#include "vendors/common/SinkRecorder.h"
#include "vendors/common/VendorConfig.h"

namespace shoal::engine {
class GameObject;
}

namespace shoal::vendors {

// Who answers the consent form: the player in the window, or a policy headless.
enum class ConsentAnswerPolicy { Player, Accept, Decline, Error };

std::optional<ConsentAnswerPolicy> ConsentAnswerPolicyNamed(std::string_view name);

// How the consent stand-in behaves; read from consent.json (see docs/vendors.md).
struct ConsentBehaviour {
    // The status before the form has been answered on this device.
    platform::UmpConsentStatus status = platform::UmpConsentStatus::Required;
    double updateSeconds = 0.1;
    // Non-zero: the consent-information update fails with this code.
    std::int32_t updateErrorCode = 0;
    std::int32_t formErrorCode = 5;
    ConsentAnswerPolicy answerPolicy = ConsentAnswerPolicy::Accept;
    double answerSeconds = 0.2;

    static ConsentBehaviour From(const VendorConfig& config);
};

ConsentBehaviour ParseConsentBehaviour(std::string_view text);

// The consent platform and the mobile-ads SDK that carries it. Its status comes from the
// configuration until the form has been answered on this device; the answer is kept in
// `answerFile` (memory only without one), so a later launch finds the consent obtained.
class ConsentStandIn final : public platform::IUmpConsent, public platform::IMobileAds {
  public:
    static constexpr const char* Sink = "consent";

    ConsentStandIn(ConsentBehaviour behaviour, SinkRecorder& recorder,
                   std::filesystem::path answerFile);
    ~ConsentStandIn() override;

    ConsentBehaviour& behaviour() { return _behaviour; }
    // The player's answer to the form on the screen, as its buttons give it.
    void Answer(bool consent);
    void Accept() { Answer(true); }
    void Decline() { Answer(false); }
    bool IsFormShowing() const { return _pendingForm.has_value(); }

    void Update(const platform::UmpRequestParameters& parameters, Completion onUpdated) override;
    platform::UmpConsentStatus ConsentStatus() const override;
    void LoadAndShowConsentFormIfRequired(Completion onDismissed) override;
    void SetRaiseAdEventsOnMainThread(bool raiseOnMainThread) override;

  private:
    void ShowForm();
    void CloseForm();
    void Remember(bool consent);

    ConsentBehaviour _behaviour;
    SinkRecorder& _recorder;
    std::filesystem::path _answerFile;
    std::optional<bool> _answer;
    std::optional<Completion> _pendingForm;
    MainThreadCallbacks _onMain;
};

}  // namespace shoal::vendors
