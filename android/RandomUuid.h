#pragma once

#include <string>
#include <string_view>

namespace shoal::android {

// A random (version 4) UUID in its 36-character text form, drawn from a generator seeded by the
// operating system's entropy source.
std::string NewRandomUuid();

bool IsUuidText(std::string_view text);

}  // namespace shoal::android
