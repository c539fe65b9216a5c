#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/IJavaBridge.h"

namespace shoal::engine::java {

// A class whose work goes on in threads of its own. That work uses what the bridge's owner handed
// in (the web requests, the runtime's frame counter), which ends with the bridge; so the bridge
// stops the work when it ends, even while a caller still holds the class.
class BackgroundJavaClass : public platform::IJavaClass {
  public:
    // Ends the background work and waits for it; later calls find it stopped.
    virtual void StopBackgroundWork() = 0;
};

// The Java bridge of the desktop build: each "Java class" is a C++ object registered under the
// class's full name. A class found here lives as long as the bridge or its last user.
class NativeJavaBridge final : public platform::IJavaBridge {
  public:
    NativeJavaBridge() = default;
    ~NativeJavaBridge() override;
    NativeJavaBridge(const NativeJavaBridge&) = delete;
    NativeJavaBridge& operator=(const NativeJavaBridge&) = delete;

    void Register(const std::string& name, std::shared_ptr<platform::IJavaClass> javaClass);
    std::shared_ptr<platform::IJavaClass> FindClass(const std::string& name) override;

  private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<platform::IJavaClass>> classes_;
    std::vector<std::shared_ptr<BackgroundJavaClass>> background_;
};

}  // namespace shoal::engine::java
