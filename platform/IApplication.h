#pragma once

#include <optional>
#include <string>

namespace shoal::platform {

// How the device reaches the internet, as the engine names it.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

inline const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            break;
    }
    return "ReachableViaLocalAreaNetwork";
}

// Facts about the running application and the device, and the resources packaged with it.
class IApplication {
  public:
    virtual ~IApplication() = default;

    virtual std::string Version() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual std::string DeviceUniqueIdentifier() const = 0;
    // English name of the system language ("English", "Hindi", ...), "Unknown" when unknown.
    virtual std::string SystemLanguage() const = 0;
    // Folder for files that outlive the process; exists once the application runs.
    virtual std::string PersistentDataPath() const = 0;

    // A text resource packaged with the application, looked up by name without extension.
    virtual std::optional<std::string> LoadTextResource(const std::string& name) const = 0;
    // Hands a URL (a store page) to the system; false when nothing could open it.
    virtual bool OpenUrl(const std::string& url) = 0;
    // A desktop machine reaches the internet through its local network, if at all.
    virtual NetworkReachability InternetReachability() const {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
};

}  // namespace shoal::platform
