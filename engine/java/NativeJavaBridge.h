#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/IJavaBridge.h"

namespace shoal::engine::java {

// The Java bridge of the desktop build: each "Java class" is a C++ object registered under the
// class's full name. A class found here lives as long as the bridge or its last user.
class NativeJavaBridge final : public platform::IJavaBridge {
  public:
    void Register(const std::string& name, std::shared_ptr<platform::IJavaClass> javaClass);
    std::shared_ptr<platform::IJavaClass> FindClass(const std::string& name) override;

  private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<platform::IJavaClass>> classes_;
};

}  // namespace shoal::engine::java
