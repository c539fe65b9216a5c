#pragma once

#include <stdexcept>
#include <string>

namespace shoal::platform {

// The installed implementation of a service; an app that forgot to install it learns which one.
template <class T>
T& RequireInstalled(T* service, const char* what) {
    if (service == nullptr) {
        throw std::logic_error(std::string("no ") + what + " installed");
    }
    return *service;
}

}  // namespace shoal::platform
