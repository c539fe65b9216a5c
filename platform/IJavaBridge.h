#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace shoal::platform {

class IJavaObject;

using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double,
                               std::string, std::shared_ptr<IJavaObject>>;

// What a call into the Java side throws: a missing class, method or field, or an exception raised
// by the Java code itself.
class JavaException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class IJavaObject {
  public:
    virtual ~IJavaObject() = default;
    virtual JavaValue Call(const std::string& method, const std::vector<JavaValue>& args) = 0;
};

class IJavaClass {
  public:
    virtual ~IJavaClass() = default;
    virtual JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& args) = 0;
    virtual JavaValue GetStatic(const std::string& field) = 0;
};

// Static calls and fields on named Java classes. Releasing the returned class disposes it.
class IJavaBridge {
  public:
    virtual ~IJavaBridge() = default;
    // Throws JavaException when no class of that name exists.
    virtual std::shared_ptr<IJavaClass> FindClass(const std::string& name) = 0;
};

}  // namespace shoal::platform
