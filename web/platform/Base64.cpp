/*
 * Turns bytes into base64 text and back, three bytes to four characters at a time, by way of a
 * 24-bit group held in an integer. Both directions rest on one alphabet: the encoder indexes it,
 * and the decoder looks characters up in a table built from it at compile time. Empty input gives
 * an empty result both ways.
 */
#include "web/platform/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace shoal::web {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> DecodingTable() {
    std::array<std::int8_t, 256> table{};
    // -1 marks a byte outside the alphabet. '=' keeps it too, so padding passes only where the
    // decoder skips the lookup.
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> kDecoding = DecodingTable();

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t b = 0; b < 3; ++b) {
            group = (group << 8) | (b < count ? static_cast<unsigned char>(bytes[i + b]) : 0u);
        }
        for (std::size_t c = 0; c < 4; ++c) {
            // A group of count bytes fills count + 1 characters. The single byte 0x4D gives group
            // 0x4D0000, indexes 19 and 16, and so "TQ==".
            text.push_back(c <= count ? kAlphabet[(group >> (18 - 6 * c)) & 0x3F] : '=');
        }
    }
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Counted in the last group only, so a '=' in an earlier one reaches the table and fails
        // the decode.
        const std::size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        std::uint32_t group = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const std::int8_t value =
                c >= 4 - padding ? 0 : kDecoding[static_cast<unsigned char>(text[i + c])];
            if (value < 0) {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        for (std::size_t b = 0; b < 3 - padding; ++b) {
            bytes.push_back(static_cast<char>((group >> (16 - 8 * b)) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace shoal::web
