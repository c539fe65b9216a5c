/*
 * Simulates the Firebase services from configured behaviour, writing events, crash reports and
 * function calls to a recorder instead of sending them to Firebase. FirebaseBehaviour::From turns
 * a VendorConfig into the settings the object keeps for its lifetime. The dependency check and the
 * remote-config fetch are posted to the worker and call back from there, while the logging calls
 * record on the caller's thread. A fetch runs through Fetch and ParseRemoteConfig and ends by
 * replacing _activeValues, which the mutex guards because getters may read it from another thread.
 */
#include "vendors/firebase/FirebaseStandIn.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace shoal::vendors {
namespace {

using nlohmann::json;

// Both limits are inclusive: an answer of exactly 262144 bytes or 200 keys is accepted, one of
// 262145 bytes or 201 keys is refused.
constexpr std::size_t kLargestRemoteConfig = 256 * 1024;
constexpr std::size_t kMostRemoteConfigKeys = 200;
constexpr std::int64_t kLongestDelayMs = 60000;

// Tries the listed statuses against the platform's own names, so no second table of names has to
// be kept in step. The match is exact, including case. A status added to the enum must be added to
// this list too, or its name is logged as an error and read as Available.
platform::FirebaseDependencyStatus StatusNamed(const std::string& name,
                                               const VendorConfig& config) {
    using Status = platform::FirebaseDependencyStatus;
    for (Status status : {Status::Available, Status::UnavailableDisabled,
                          Status::UnavailableInvalid, Status::UnavailableMissing,
                          Status::UnavailablePermission, Status::UnavailableUpdaterequired,
                          Status::UnavailableUpdating, Status::UnavailableOther}) {
        if (platform::FirebaseDependencyStatusName(status) == name) {
            return status;
        }
    }
    engine::Log::Error(config.Source() + ": \"dependencyStatus\" " + name +
                       " is not a dependency status; using Available");
    return Status::Available;
}

// Recurses through the causes, so the record nests as deeply as the exception does.
json ExceptionJson(const platform::CrashlyticsException& exception) {
    // Starts as an explicit array because a default json value is null: an exception without
    // causes is then written with "inner": [].
    json inner = json::array();
    for (const auto& cause : exception.inner) {
        inner.push_back(ExceptionJson(cause));
    }
    return json{{"type", exception.typeName},
                {"message", exception.message},
                {"stack_trace", exception.stackTrace},
                {"inner", inner}};
}

std::string_view ConsentTypeName(platform::FirebaseConsentType type) {
    switch (type) {
        case platform::FirebaseConsentType::AdStorage:
            return "AdStorage";
        case platform::FirebaseConsentType::AnalyticsStorage:
            return "AnalyticsStorage";
        case platform::FirebaseConsentType::AdUserData:
            return "AdUserData";
        case platform::FirebaseConsentType::AdPersonalization:
            return "AdPersonalization";
    }
    // Reached only by a value outside the enumerators above; leaving out a default case lets
    // compilers warn when a new enumerator has no name here.
    return "Unknown";
}

}  // namespace

// Reads the top-level keys first, then the "remoteConfig" and "functions" sections. Bad names are
// logged and replaced, so the caller gets a usable behaviour rather than an error.
FirebaseBehaviour FirebaseBehaviour::From(const VendorConfig& config) {
    FirebaseBehaviour behaviour;
    // Without the key the struct's own default stands and StatusNamed is not called, so nothing is
    // logged.
    if (config.Has("dependencyStatus")) {
        behaviour.dependencyStatus =
            StatusNamed(config.Text("dependencyStatus", "Available", 64), config);
    }
    behaviour.dependencyCheckDelay = std::chrono::milliseconds(
        config.Integer("dependencyCheckMilliseconds", 300, 0, kLongestDelayMs));
    behaviour.crashlyticsCollectionEnabled =
        config.Flag("crashlyticsCollectionEnabled", behaviour.crashlyticsCollectionEnabled);
    const VendorConfig remote = config.Section("remoteConfig");
    behaviour.remoteConfigSource = remote.Text("source", "backend", 16);
    // Fetch compares this text again and treats whatever is neither "none" nor "file" as the
    // backend, so a misspelt source is settled and logged here.
    if (behaviour.remoteConfigSource != "backend" && behaviour.remoteConfigSource != "file" &&
        behaviour.remoteConfigSource != "none") {
        engine::Log::Error(remote.Source() +
                           ": \"source\" must be backend, file or none; using "
                           "backend");
        behaviour.remoteConfigSource = "backend";
    }
    behaviour.remoteConfigFile = remote.Text("file", "", 4096);
    behaviour.fetchDelay =
        std::chrono::milliseconds(remote.Integer("fetchMilliseconds", 200, 0, kLongestDelayMs));
    behaviour.fetchFails = remote.Flag("fail", false);
    behaviour.functionsFail = config.Section("functions").Flag("fail", false);
    return behaviour;
}

// The recorder is held by reference and must outlive this object. The worker comes from the
// member's initializer in the header, so the platform's scheduler must be available before
// construction.
FirebaseStandIn::FirebaseStandIn(FirebaseBehaviour behaviour, SinkRecorder& recorder,
                                 FirebaseBackend backend)
    : _behaviour(std::move(behaviour)), _recorder(recorder), _backend(std::move(backend)) {}

// Returns at once; the answer is recorded and then handed to onAnswer on the worker after the
// configured delay. The task holds `this`, so it relies on the worker ending before the other
// members do.
void FirebaseStandIn::CheckAndFixDependencies(
    std::function<void(platform::FirebaseDependencyStatus)> onAnswer) {
    const auto status = _behaviour.dependencyStatus;
    _thread->Post(
        [this, status, onAnswer = std::move(onAnswer)] {
            _recorder.Record("firebase_analytics", "app.dependency_check",
                             json{{"status", platform::FirebaseDependencyStatusName(status)}});
            onAnswer(status);
        },
        _behaviour.dependencyCheckDelay);
}

void FirebaseStandIn::DefaultInstance() {}

void FirebaseStandIn::SetLogLevelDebug() {
    _recorder.Record("firebase_analytics", "app.log_level", json{{"level", "debug"}});
}

// Parameters go to the recorder one at a time, in the order of the vector, and std::visit passes
// each value in its own type, so a number is not turned into text first.
void FirebaseStandIn::LogEvent(const std::string& name,
                               const std::vector<platform::FirebaseParameter>& parameters) {
    _recorder.RecordObject("firebase_analytics", name, [&](JsonObjectText& object) {
        for (const auto& parameter : parameters) {
            std::visit([&](const auto& value) { object.Add(parameter.name, value); },
                       parameter.value);
        }
    });
}

// Writes just the consent types present in the map; a type left out is absent from the record, not
// "denied".
void FirebaseStandIn::SetConsent(const std::map<platform::FirebaseConsentType, bool>& granted) {
    json consent = json::object();
    for (const auto& [type, isGranted] : granted) {
        consent[std::string(ConsentTypeName(type))] = isGranted ? "granted" : "denied";
    }
    _recorder.Record("firebase_analytics", "set_consent", consent);
}

bool FirebaseStandIn::IsCrashlyticsCollectionEnabled() const {
    return _behaviour.crashlyticsCollectionEnabled;
}

void FirebaseStandIn::Log(const std::string& message) {
    _recorder.Record("crashlytics", "log", json{{"message", message}});
}

void FirebaseStandIn::LogException(const platform::CrashlyticsException& exception) {
    _recorder.Record("crashlytics", "exception", ExceptionJson(exception));
}

void FirebaseStandIn::SetCustomKey(const std::string& key, const std::string& value) {
    _recorder.Record("crashlytics", "custom_key", json{{"key", key}, {"value", value}});
}

// Checks run from cheap to costly: size before parsing, shape before the key count. On failure
// `problem` holds the reason, and Fetch passes it on as the error text.
bool FirebaseStandIn::ParseRemoteConfig(std::string_view text,
                                        std::map<std::string, std::string>& values,
                                        std::string& problem) {
    if (text.size() > kLargestRemoteConfig) {
        problem = "the answer is larger than " + std::to_string(kLargestRemoteConfig) + " bytes";
        return false;
    }
    // With exceptions off, malformed text gives a discarded value, which the next test catches
    // together with a wrong shape.
    const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object() || !document.contains("values") ||
        !document["values"].is_object()) {
        problem = "the answer is not an object with \"values\"";
        return false;
    }
    const json& given = document["values"];
    if (given.size() > kMostRemoteConfigKeys) {
        problem = "the answer has more than " + std::to_string(kMostRemoteConfigKeys) + " keys";
        return false;
    }
    // Built apart from `values` and moved over at the end, so the caller's map changes in one
    // step. A number 3 becomes "3", true becomes "true" and null becomes "null", while a JSON
    // string loses its quotes.
    std::map<std::string, std::string> parsed;
    for (const auto& [key, value] : given.items()) {
        // Remote config hands every value out as text; numbers and flags keep their JSON form.
        parsed[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    values = std::move(parsed);
    return true;
}

// Runs on the worker and may block it for seconds while the backend answers. The outcomes that
// return early leave _activeValues as it was, so values from an earlier fetch stay readable after
// a failure.
platform::IFirebaseRemoteConfig::FetchOutcome FirebaseStandIn::Fetch() {
    if (_behaviour.fetchFails) {
        return {true, "the fetch was configured to fail", false};
    }
    std::string text;
    // No source is not a fault: the fetch succeeds with nothing activated.
    if (_behaviour.remoteConfigSource == "none") {
        return {false, "", false};
    }
    if (_behaviour.remoteConfigSource == "file") {
        std::ifstream file(_behaviour.remoteConfigFile, std::ios::binary);
        if (!file) {
            return {true, "cannot read " + _behaviour.remoteConfigFile, false};
        }
        std::stringstream content;
        // An empty file leaves the text empty, which ParseRemoteConfig then refuses as malformed.
        content << file.rdbuf();
        text = content.str();
    } else {
        if (_backend.url.empty() || _backend.web == nullptr) {
            return {true, "no backend to fetch from", false};
        }
        platform::WebRequest request;
        request.url = _backend.url + "/firebase/remote-config";
        request.headers = {{"Authorization", "Bearer " + _backend.bearerToken}};
        request.timeout = std::chrono::milliseconds(5000);
        const auto operation = _backend.web->Send(std::move(request));
        // Waits 6000 ms against the request's own 5000 ms timeout, leaving the request a second to
        // report its timeout itself.
        if (!operation->Wait(std::chrono::milliseconds(6000)) ||
            operation->Response().result != platform::WebResult::Success) {
            return {true, "the backend did not answer: " + operation->Response().error, false};
        }
        text = operation->Response().body;
    }
    std::map<std::string, std::string> values;
    std::string problem;
    if (!ParseRemoteConfig(text, values, problem)) {
        return {true, problem, false};
    }
    // Taken only after the slow work, so getters are not held up by a read or a request. It is
    // released on return, which FetchAndActivate needs: it calls Keys afterwards, and this mutex
    // cannot be locked twice by one thread.
    std::lock_guard lock(_valuesMutex);
    // Must be compared before the move below. Fetching {"a": "1"} twice activates the first time
    // and not the second. The new map replaces the old one whole, so keys missing from the answer
    // disappear.
    const bool changed = values != _activeValues;
    _activeValues = std::move(values);
    return {false, "", changed};
}

// Records the outcome with the keys now active before calling onDone, so the record precedes
// whatever the callback does. onDone runs on the worker, for faulted fetches as well.
void FirebaseStandIn::FetchAndActivate(std::function<void(const FetchOutcome&)> onDone) {
    _thread->Post(
        [this, onDone = std::move(onDone)] {
            const FetchOutcome outcome = Fetch();
            _recorder.Record("remote_config", "fetch_and_activate",
                             json{{"faulted", outcome.faulted},
                                  {"error", outcome.error},
                                  {"activated", outcome.activated},
                                  {"keys", Keys()}});
            onDone(outcome);
        },
        _behaviour.fetchDelay);
}

// Returns a copy made under the lock, in ascending key order because the map is sorted.
std::vector<std::string> FirebaseStandIn::Keys() const {
    std::lock_guard lock(_valuesMutex);
    std::vector<std::string> keys;
    for (const auto& [key, value] : _activeValues) {
        keys.push_back(key);
    }
    return keys;
}

// An unknown key and a key stored with empty text both give an empty string; Keys tells them
// apart.
std::string FirebaseStandIn::GetString(const std::string& key) const {
    std::lock_guard lock(_valuesMutex);
    const auto found = _activeValues.find(key);
    return found == _activeValues.end() ? std::string() : found->second;
}

// Records on the caller's thread before returning. A configured failure is thrown to the caller,
// and the call is then not recorded.
void FirebaseStandIn::Call(const std::string& name, const Arguments& data) {
    if (_behaviour.functionsFail) {
        throw std::runtime_error("the callable " + name + " cannot be reached");
    }
    // Written member by member: the function receives its keys in the caller's order.
    _recorder.RecordObject("functions", name, [&data](JsonObjectText& object) {
        for (const auto& [key, value] : data) {
            object.Add(key, value);
        }
    });
}

}  // namespace shoal::vendors
