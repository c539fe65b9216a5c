#include "sdk/backend/UnicodeCase.h"

#include <unicode/ustring.h>

#include <climits>
#include <stdexcept>
#include <vector>

namespace shoal::sdk {
namespace {

using CaseMapping = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

constexpr UChar32 kReplacement = 0xFFFD;

std::u16string FromUtf8(std::string_view utf8) {
    if (utf8.size() > INT32_MAX / 2) {
        throw std::length_error("text too long for case mapping");
    }
    std::u16string wide(utf8.size(), u'\0');  // UTF-16 never needs more units than UTF-8 bytes
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(wide.data()), static_cast<int32_t>(wide.size()),
                         &length, utf8.data(), static_cast<int32_t>(utf8.size()), kReplacement,
                         nullptr, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("UTF-8 text could not be read: ") +
                                 u_errorName(status));
    }
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

std::string ToUtf8(const std::u16string& wide) {
    std::string utf8(wide.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &length,
                       reinterpret_cast<const UChar*>(wide.data()),
                       static_cast<int32_t>(wide.size()), kReplacement, nullptr, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("text could not be written as UTF-8: ") +
                                 u_errorName(status));
    }
    utf8.resize(static_cast<std::size_t>(length));
    return utf8;
}

std::string Map(std::string_view utf8, CaseMapping mapping) {
    const std::u16string source = FromUtf8(utf8);
    // A full mapping may lengthen the text (one "ß" gives "SS"): the first call measures.
    std::u16string mapped(source.size(), u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            mapping(reinterpret_cast<UChar*>(mapped.data()), static_cast<int32_t>(mapped.size()),
                    reinterpret_cast<const UChar*>(source.data()),
                    static_cast<int32_t>(source.size()), "", &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            mapped.resize(static_cast<std::size_t>(length));
            continue;
        }
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("case mapping failed: ") + u_errorName(status));
        }
        mapped.resize(static_cast<std::size_t>(length));
        return ToUtf8(mapped);
    }
    throw std::runtime_error("case mapping did not settle");
}

}  // namespace

std::string ToUpperText(std::string_view utf8) {
    return Map(utf8, &u_strToUpper);
}

std::string ToLowerText(std::string_view utf8) {
    return Map(utf8, &u_strToLower);
}

}  // namespace shoal::sdk
