/*
 * Turns a captured exception into readable type and message text for crash reports. Describe
 * rethrows the exception to inspect it, and CrashlyticsExceptionOf repackages the result.
 */
#include "sdk/core/ErrorDescription.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace shoal::sdk {
namespace {

std::string Demangled(const char* mangled) {
    int status = 0;
    // The demangler allocates with malloc, so the buffer must be released with free.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // A name that cannot be demangled is returned as it came.
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace

std::string TypeName(std::type_index type) {
    return Demangled(type.name());
}

ErrorDescription Describe(std::exception_ptr error) {
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        // typeid on the reference yields the thrown object's dynamic type, not std::exception.
        return {Demangled(typeid(exception).name()), exception.what(), ""};
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return {type != nullptr ? Demangled(type->name()) : "unknown", "", ""};
    }
}

platform::CrashlyticsException CrashlyticsExceptionOf(std::exception_ptr error) {
    const ErrorDescription described = Describe(error);
    return {described.typeName, described.message, described.stackTrace, {}};
}

}  // namespace shoal::sdk
