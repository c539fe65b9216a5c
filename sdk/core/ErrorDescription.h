#pragma once

#include <exception>
#include <string>
#include <typeindex>

#include "platform/IFirebase.h"

namespace shoal::sdk {

// The readable full name of a type ("shoal::sdk::GameStartEvent").
std::string TypeName(std::type_index type);

// What the crash reporter and analytics read of an error: its type's full name, its message and
// the stack text it carries, if any.
struct ErrorDescription {
    std::string typeName;
    std::string message;
    std::string stackTrace;
};

ErrorDescription Describe(std::exception_ptr error);
platform::CrashlyticsException CrashlyticsExceptionOf(std::exception_ptr error);

}  // namespace shoal::sdk
