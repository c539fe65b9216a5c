#include "engine/java/NativeJavaBridge.h"

#include <utility>

namespace shoal::engine::java {

void NativeJavaBridge::Register(const std::string& name,
                                std::shared_ptr<platform::IJavaClass> javaClass) {
    std::lock_guard lock(mutex_);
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
