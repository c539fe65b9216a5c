/*
 * Checks the arguments of a Java call against what a method expects. The constructor verifies the
 * count, then Text and Int check each type as it is read through As; every mismatch becomes a
 * JavaException naming the member.
 */
#include "engine/java/JavaArguments.h"

namespace shoal::engine::java {

JavaArguments::JavaArguments(std::string member, const std::vector<platform::JavaValue>& values,
                             std::size_t expectedCount)
    : member_(std::move(member)), values_(values) {
    // The vector is held by reference, so the caller's arguments must outlive this object and any
    // string reference that Text returns.
    if (values_.size() != expectedCount) {
        throw platform::JavaException("java.lang.NoSuchMethodError: " + member_ + " takes " +
                                      std::to_string(expectedCount) + " arguments, got " +
                                      std::to_string(values_.size()));
    }
}

template <class T>
const T& JavaArguments::As(std::size_t index, const char* typeName) const {
    // The stored type must match exactly, with no conversion between types. An index past the end
    // throws std::out_of_range from at(), not a JavaException.
    const T* value = std::get_if<T>(&values_.at(index));
    if (value == nullptr) {
        throw platform::JavaException("java.lang.NoSuchMethodError: " + member_ + " argument " +
                                      std::to_string(index) + " must be " + typeName);
    }
    return *value;
}

const std::string& JavaArguments::Text(std::size_t index) const {
    return As<std::string>(index, "a String");
}

std::int32_t JavaArguments::Int(std::size_t index) const {
    return As<std::int32_t>(index, "an int");
}

void ThrowNoSuchMethod(const std::string& className, const std::string& method) {
    throw platform::JavaException("java.lang.NoSuchMethodError: " + className + "." + method);
}

void ThrowNoSuchField(const std::string& className, const std::string& field) {
    throw platform::JavaException("java.lang.NoSuchFieldError: " + className + "." + field);
}

}  // namespace shoal::engine::java
