#include "android/CorvaneUtilsNative.h"

#include <stdexcept>
#include <utility>

#include "engine/java/JavaArguments.h"

namespace shoal::android {

using engine::java::JavaArguments;
using engine::java::ThrowNoSuchField;
using engine::java::ThrowNoSuchMethod;

CorvaneUtilsNative::CorvaneUtilsNative(std::function<std::int64_t()> processMilliseconds)
    : processMilliseconds_(std::move(processMilliseconds)) {}

platform::JavaValue CorvaneUtilsNative::CallStatic(const std::string& method,
                                                   const std::vector<platform::JavaValue>& args) {
    if (method != "getMillisecondsSinceProcessStarted") {
        ThrowNoSuchMethod(kClassName, method);
    }
    JavaArguments(method, args, 0);
    try {
        return processMilliseconds_();
    } catch (const std::runtime_error& error) {
        throw platform::JavaException(std::string("java.lang.IllegalStateException: ") +
                                      error.what());
    }
}

platform::JavaValue CorvaneUtilsNative::GetStatic(const std::string& field) {
    ThrowNoSuchField(kClassName, field);
}

}  // namespace shoal::android
