#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/IJavaBridge.h"

namespace shoal::engine::java {

// Reads the arguments of one call the way the JVM would check them: a wrong count or type throws
// the JavaException that a real bridge would raise for a missing method signature.
class JavaArguments {
  public:
    JavaArguments(std::string member, const std::vector<platform::JavaValue>& values,
                  std::size_t expectedCount);

    const std::string& Text(std::size_t index) const;
    std::int32_t Int(std::size_t index) const;

  private:
    template <class T>
    const T& As(std::size_t index, const char* typeName) const;

    std::string member_;
    const std::vector<platform::JavaValue>& values_;
};

[[noreturn]] void ThrowNoSuchMethod(const std::string& className, const std::string& method);
[[noreturn]] void ThrowNoSuchField(const std::string& className, const std::string& field);

}  // namespace shoal::engine::java
