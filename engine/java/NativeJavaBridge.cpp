/*
 * Keeps registered objects in a map by name and, in a second list, those with background work,
 * which the destructor stops. One mutex guards registration and lookup.
 */
#include "engine/java/NativeJavaBridge.h"

#include <utility>

namespace shoal::engine::java {

NativeJavaBridge::~NativeJavaBridge() {
    for (const auto& javaClass : background_) {
        javaClass->StopBackgroundWork();
    }
}

void NativeJavaBridge::Register(const std::string& name,
                                std::shared_ptr<platform::IJavaClass> javaClass) {
    std::lock_guard lock(mutex_);
    // The cast shares ownership and must come before the move below empties javaClass. Registering
    // a name again replaces the map entry, but an earlier background class stays listed and is
    // still stopped.
    if (auto background = std::dynamic_pointer_cast<BackgroundJavaClass>(javaClass)) {
        background_.push_back(std::move(background));
    }
    classes_[name] = std::move(javaClass);
}

std::shared_ptr<platform::IJavaClass> NativeJavaBridge::FindClass(const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto found = classes_.find(name);
    if (found == classes_.end()) {
        throw platform::JavaException("java.lang.ClassNotFoundException: " + name);
    }
    return found->second;
}

}  // namespace shoal::engine::java
