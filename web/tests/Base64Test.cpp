/*
 * Checks EncodeBase64 and DecodeBase64 against known pairs, a round trip of all 256 byte values,
 * and malformed texts the decoder must refuse.
 */
#include "web/platform/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace shoal::web {
namespace {

TEST(Base64Test, KnownTextsOfEveryLengthModuloThree) {
    // Lengths 0 to 6 meet each remainder at least twice: one byte left over ends in "==", two in
    // "=", none without padding.
    const std::pair<std::string, std::string> known[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : known) {
        EXPECT_EQ(EncodeBase64(bytes), text);
        EXPECT_EQ(DecodeBase64(text), bytes);
    }
}

TEST(Base64Test, EveryByteValueComesBack) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.push_back(static_cast<char>(value));
    }
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
}

TEST(Base64Test, TextThatIsNotBase64IsRefused) {
    // These have a length that is no multiple of four, misplaced or excess padding, or a character
    // outside the alphabet.
    for (const char* text : {"Zg=", "Zg", "Z===", "=Zg=", "Zg==Zm8=", "Zm9*", "Zm 9v", "Zg=a"}) {
        EXPECT_FALSE(DecodeBase64(text)) << text;
    }
}

}  // namespace
}  // namespace shoal::web
