#pragma once

#include <string>

namespace shoal::sdk {

// Where the backend client finds the publisher's backend, and the bearer token it presents. Hosts
// are base URLs ("https://config.example.com", "http://127.0.0.1:8787"); the build supplies
// defaults and an app may point them elsewhere (for example at a local development backend)
// before the SDK starts.
struct BackendSettings {
    std::string configHost = SHOAL_BACKEND_CONFIG_HOST;
    std::string infoHost = SHOAL_BACKEND_INFO_HOST;

    static BackendSettings& Current() {
        static BackendSettings settings;
        return settings;
    }

    // The build's token (see sdk/cmake/BackendToken.cmake). A secret: never log or store it.
    static std::string BuiltInToken();
};

}  // namespace shoal::sdk
