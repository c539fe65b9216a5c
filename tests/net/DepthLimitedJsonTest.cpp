// The depth-bounded parser of outside bodies: the same document as the library's own parser,
// nesting up to the bound, and a refusal past it or for a malformed text.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "engine/net/DepthLimitedJson.h"

namespace shoal {
namespace {

using engine::net::ParseDepthLimited;

std::string Nested(int levels, const std::string& inside = "") {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += i % 2 == 0 ? "[" : "{\"k\":";
    }
    text += inside.empty() ? "1" : inside;
    for (int i = levels - 1; i >= 0; --i) {
        text += i % 2 == 0 ? "]" : "}";
    }
    return text;
}

TEST(DepthLimitedJsonTest, BuildsTheSameDocumentAsTheLibrary) {
    const std::string text =
        R"({"events":[{"event_id":"a","level":3,"ok":true,"none":null,"x":-1.5e3,"s":"\u00e9"}],)"
        R"("empty":{},"list":[[],[1,2,{"b":[]}]]})";
    EXPECT_EQ(ParseDepthLimited(text, 8), nlohmann::json::parse(text));
    EXPECT_EQ(ParseDepthLimited("7", 1), nlohmann::json(7));
}

TEST(DepthLimitedJsonTest, TakesNestingUpToTheBoundAndRefusesOneLevelMore) {
    EXPECT_EQ(ParseDepthLimited(Nested(8), 8), nlohmann::json::parse(Nested(8)));
    EXPECT_THROW(ParseDepthLimited(Nested(9), 8), std::invalid_argument);
    // Depth counts open containers, not how many came before: siblings never add up.
    std::string siblings = "[";
    for (int i = 0; i < 1000; ++i) {
        siblings += (i == 0 ? "" : ",") + Nested(7);
    }
    EXPECT_NO_THROW(ParseDepthLimited(siblings + "]", 8));
}

TEST(DepthLimitedJsonTest, RefusesMalformedText) {
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "[1] 2", "\"\xff\"", "nul"}) {
        EXPECT_THROW(ParseDepthLimited(text, 8), std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace shoal
