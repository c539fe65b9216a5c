/*
 * Answers static Java calls for one class natively: the single method it knows returns the
 * process's age in milliseconds, and any other method or field name throws as a missing member.
 */
#include "engine/java/CorvaneUtilsNative.h"

#include <stdexcept>

#include "engine/java/JavaArguments.h"
#include "engine/java/ProcessClock.h"

namespace shoal::engine::java {

platform::JavaValue CorvaneUtilsNative::CallStatic(const std::string& method,
                                                   const std::vector<platform::JavaValue>& args) {
    if (method != "getMillisecondsSinceProcessStarted") {
        ThrowNoSuchMethod(kClassName, method);
    }
    // The temporary exists only for its constructor's check that no arguments were passed.
    JavaArguments(method, args, 0);
    try {
        return MillisecondsSinceProcessStarted();
    } catch (const std::runtime_error& error) {
        // Callers of the bridge get a JavaException here, with the original message kept after the
        // Java class name.
        throw platform::JavaException(std::string("java.lang.IllegalStateException: ") +
                                      error.what());
    }
}

platform::JavaValue CorvaneUtilsNative::GetStatic(const std::string& field) {
    ThrowNoSuchField(kClassName, field);
}

}  // namespace shoal::engine::java
