/*
 * Simulates a consent form and its update call, driven by configuration and by an answer kept in a
 * file. Update and LoadAndShowConsentFormIfRequired report through callbacks queued on _onMain or,
 * for a form the player answers, from Answer itself. While a form is open, _pendingForm holds its
 * completion; whichever of a button, a policy timer or a direct call to Answer comes first takes
 * it, and later ones find nothing to do. Once _answer is set, the status is Obtained and the form
 * is no longer shown.
 */
#include "vendors/googleads/ConsentStandIn.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "vendors/common/StandInScreen.h"

namespace shoal::vendors {
namespace {

using nlohmann::json;
using platform::UmpConsentStatus;

// Both the name ShowForm gives the overlay and the one CloseForm looks it up by, so the two must
// stay the same.
constexpr const char* kFormName = "Consent form (test)";
constexpr int kFormSortingOrder = 1100;
constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.7f};
constexpr engine::Color kCard{0.96f, 0.96f, 0.93f, 1.0f};
constexpr engine::Color kInk{0.1f, 0.1f, 0.12f, 1.0f};
constexpr engine::Vector2 kCentre{0.5f, 0.5f};

struct PolicyName {
    ConsentAnswerPolicy policy;
    std::string_view name;
};
constexpr PolicyName kPolicies[] = {{ConsentAnswerPolicy::Player, "player"},
                                    {ConsentAnswerPolicy::Accept, "accept"},
                                    {ConsentAnswerPolicy::Decline, "decline"},
                                    {ConsentAnswerPolicy::Error, "error"}};

// Exact, case-sensitive match against the platform's names. Returning nullopt rather than a
// default leaves the log line to the caller, which knows the configuration's source.
std::optional<UmpConsentStatus> StatusNamed(std::string_view name) {
    for (auto status : {UmpConsentStatus::Unknown, UmpConsentStatus::Required,
                        UmpConsentStatus::NotRequired, UmpConsentStatus::Obtained}) {
        if (platform::UmpConsentStatusName(status) == name) {
            return status;
        }
    }
    return std::nullopt;
}

// No path or no file is the normal first launch and stays silent; a file that is present but holds
// no boolean "consent" is logged. For instance {"consent": false} gives false, while {"consent":
// "no"} gives nullopt.
std::optional<bool> ReadAnswer(const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are off, so broken JSON gives a discarded value; that is not an object and takes
    // the error path below.
    const json stored = json::parse(text.str(), nullptr, false);
    if (!stored.is_object() || !stored.contains("consent") || !stored["consent"].is_boolean()) {
        engine::Log::Error(file.string() + " holds no consent answer; the form is asked again");
        return std::nullopt;
    }
    return stored["consent"].get<bool>();
}

}  // namespace

std::optional<ConsentAnswerPolicy> ConsentAnswerPolicyNamed(std::string_view name) {
    for (const auto& entry : kPolicies) {
        if (entry.name == name) {
            return entry.policy;
        }
    }
    return std::nullopt;
}

// Starts from the struct's defaults and overwrites them key by key. An unknown "status" or
// "answerPolicy" is logged and leaves the default, Required or Accept, in place.
ConsentBehaviour ConsentBehaviour::From(const VendorConfig& config) {
    ConsentBehaviour b;
    const std::string status = config.Text("status", "Required", 32);
    if (const auto named = StatusNamed(status)) {
        b.status = *named;
    } else {
        engine::Log::Error(config.Source() +
                           ": \"status\" must be Unknown, Required, "
                           "NotRequired or Obtained; using Required");
    }
    b.updateSeconds = config.Number("updateSeconds", b.updateSeconds, 0.0, 600.0);
    // The bounds given are those of a 32-bit integer, so the narrowing cast keeps the value.
    b.updateErrorCode = static_cast<std::int32_t>(
        config.Integer("updateErrorCode", b.updateErrorCode, INT32_MIN, INT32_MAX));
    b.formErrorCode = static_cast<std::int32_t>(
        config.Integer("formErrorCode", b.formErrorCode, INT32_MIN, INT32_MAX));
    const std::string policy = config.Text("answerPolicy", "accept", 32);
    if (const auto named = ConsentAnswerPolicyNamed(policy)) {
        b.answerPolicy = *named;
    } else {
        engine::Log::Error(config.Source() +
                           ": \"answerPolicy\" must be player, accept, decline "
                           "or error; using accept");
    }
    b.answerSeconds = config.Number("answerSeconds", b.answerSeconds, 0.0, 600.0);
    return b;
}

// Uses the same From as a loaded configuration, so ranges and fallbacks are identical for both.
ConsentBehaviour ParseConsentBehaviour(std::string_view text) {
    return ConsentBehaviour::From(VendorConfig::Parse(text, "consent.json"));
}

// Members are initialised in declaration order, and _answerFile is declared before _answer.
// ReadAnswer therefore gets the member, already filled, and not the moved-from parameter.
ConsentStandIn::ConsentStandIn(ConsentBehaviour behaviour, SinkRecorder& recorder,
                               std::filesystem::path answerFile)
    : _behaviour(std::move(behaviour)),
      _recorder(recorder),
      _answerFile(std::move(answerFile)),
      _answer(ReadAnswer(_answerFile)) {}

// Queued callbacks capture `this`, so they are cancelled before the members they use are gone.
ConsentStandIn::~ConsentStandIn() {
    _onMain.Cancel();
}

void ConsentStandIn::SetRaiseAdEventsOnMainThread(bool raiseOnMainThread) {
    _recorder.Record(Sink, "raise_ad_events_on_main_thread", json{{"value", raiseOnMainThread}});
}

// Obtained means that the form was answered, not that consent was given: a stored false counts as
// well.
UmpConsentStatus ConsentStandIn::ConsentStatus() const {
    return _answer ? UmpConsentStatus::Obtained : _behaviour.status;
}

// The error is settled when the call is made, so changing the behaviour afterwards does not alter
// an update already queued. Code 0 stands for success and gives the callback an empty error.
void ConsentStandIn::Update(const platform::UmpRequestParameters& parameters,
                            Completion onUpdated) {
    _recorder.Record(Sink, "update",
                     json{{"tag_for_under_age_of_consent", parameters.TagForUnderAgeOfConsent}});
    std::optional<platform::UmpFormError> error;
    if (_behaviour.updateErrorCode != 0) {
        error = platform::UmpFormError{_behaviour.updateErrorCode, "Test consent update failure"};
    }
    _onMain.Post([onUpdated = std::move(onUpdated), error] { onUpdated(error); },
                 _behaviour.updateSeconds);
}

void ConsentStandIn::LoadAndShowConsentFormIfRequired(Completion onDismissed) {
    _recorder.Record(Sink, "load_and_show_form",
                     json{{"status", platform::UmpConsentStatusName(ConsentStatus())}});
    // A call made while a form is open completes without waiting for that form; storing its
    // callback would overwrite the first caller's. It is posted rather than called here, so the
    // caller never gets its completion before this method returns.
    if (ConsentStatus() != UmpConsentStatus::Required || _pendingForm) {
        _onMain.Post([onDismissed = std::move(onDismissed)] { onDismissed(std::nullopt); });
        return;
    }
    // Set before the form and the timer exist, because Answer ignores a press or a timer that
    // finds nothing pending.
    _pendingForm = std::move(onDismissed);
    ShowForm();
    switch (_behaviour.answerPolicy) {
        case ConsentAnswerPolicy::Accept:
            _onMain.Post([this] { Answer(true); }, _behaviour.answerSeconds);
            break;
        case ConsentAnswerPolicy::Decline:
            _onMain.Post([this] { Answer(false); }, _behaviour.answerSeconds);
            break;
        // An error leaves _answer unset, so the status is unchanged and a later call can show the
        // form again.
        case ConsentAnswerPolicy::Error:
            _onMain.Post(
                [this] {
                    // A button may have answered the form before the timer ran out.
                    if (!_pendingForm) {
                        return;
                    }
                    Completion done = std::move(*_pendingForm);
                    _pendingForm.reset();
                    CloseForm();
                    _recorder.Record(Sink, "form_error", json{{"code", _behaviour.formErrorCode}});
                    done(platform::UmpFormError{_behaviour.formErrorCode,
                                                "Test consent form failure"});
                },
                _behaviour.answerSeconds);
            break;
        // No timer is started: the form stays pending until Answer is called, as its buttons do.
        case ConsentAnswerPolicy::Player:
            break;
    }
}

// Closes and remembers before calling back, so the callback already sees ConsentStatus as Obtained
// and no form showing.
void ConsentStandIn::Answer(bool consent) {
    if (!_pendingForm) {
        return;
    }
    Completion done = std::move(*_pendingForm);
    // Moving out of the optional's value does not empty the optional, so it is reset explicitly;
    // otherwise IsFormShowing would stay true and a second answer would call a moved-from
    // completion.
    _pendingForm.reset();
    CloseForm();
    Remember(consent);
    _recorder.Record(Sink, "answered", json{{"consent", consent}});
    done(std::nullopt);
}

void ConsentStandIn::Remember(bool consent) {
    // Set before any file work, so the answer holds for this run even if it cannot be written.
    _answer = consent;
    if (_answerFile.empty()) {
        return;
    }
    std::error_code error;
    // The error code is not examined: if the directory is missing, the file fails to open and the
    // stream test below reports it.
    std::filesystem::create_directories(_answerFile.parent_path(), error);
    std::ofstream out(_answerFile, std::ios::trunc);
    out << json{{"consent", consent}}.dump() << "\n";
    if (!out) {
        engine::Log::Warning("cannot write " + _answerFile.string() +
                             "; the consent form is asked again at the next launch");
    }
}

// Without a current runtime nothing is drawn, yet the form still counts as pending, so the timed
// policies work headless.
void ConsentStandIn::ShowForm() {
    if (!engine::Runtime::HasCurrent()) {
        return;
    }
    engine::GameObject& overlay = StandInScreen::Overlay(kFormName, kFormSortingOrder);
    StandInScreen::Cover(overlay, kShade);
    engine::GameObject& card =
        StandInScreen::Panel(overlay, "Card", kCentre, {0.0f, 0.0f}, {960.0f, 1100.0f}, kCard);
    StandInScreen::Label(card, "Title", "Your privacy (test form)", 64, {0.5f, 1.0f},
                         {0.0f, -60.0f}, {900.0f, 120.0f})
        .color = kInk;
    StandInScreen::Label(card, "Question",
                         "May this game and its ad partners use data from your device to show "
                         "you personalised ads?\n\nThis is the consent platform's test form; "
                         "nothing leaves this machine.",
                         40, kCentre, {0.0f, 80.0f}, {860.0f, 520.0f})
        .color = kInk;
    // The buttons are 140 high and their positions 170 apart, which leaves a gap of 30. They call
    // Accept and Decline, which go through Answer just as the timers do.
    StandInScreen::TextButton(card, "Consent", "Consent", {0.5f, 0.0f}, {0.0f, 220.0f},
                              {700.0f, 140.0f})
        .onClick.Subscribe(this, &ConsentStandIn::Accept);
    StandInScreen::TextButton(card, "Do not consent", "Do not consent", {0.5f, 0.0f}, {0.0f, 50.0f},
                              {700.0f, 140.0f})
        .onClick.Subscribe(this, &ConsentStandIn::Decline);
}

// Does nothing when no overlay is found, so it can be called for a form that was never drawn.
void ConsentStandIn::CloseForm() {
    if (!engine::Runtime::HasCurrent()) {
        return;
    }
    if (engine::GameObject* form = engine::Runtime::Current().Find(kFormName)) {
        engine::Runtime::Current().Destroy(*form);
    }
}

}  // namespace shoal::vendors
