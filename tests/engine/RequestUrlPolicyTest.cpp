/*
 * Checks which addresses the network layer agrees to request: https to any of the listed hosts,
 * and plain http only to the loopback names. Each case is one URL with its expected verdict.
 */
#include "engine/net/RequestUrlPolicy.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/CaseName.h"

namespace shoal {
namespace {

struct UrlCase {
    const char* url;
    bool allowed;
};

// Lets GoogleTest print a failing case as text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const UrlCase& c) {
    return out << '"' << c.url << (c.allowed ? "\" allowed" : "\" refused");
}

class RequestUrlPolicyTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(RequestUrlPolicyTest, AllowsHttpsAndLoopbackHttpOnly) {
    const auto refusal = engine::net::RefusalReason(GetParam().url);
    // An empty result means the URL is allowed; otherwise it holds the reason, which is printed on
    // failure.
    EXPECT_EQ(!refusal.has_value(), GetParam().allowed) << refusal.value_or("allowed");
}

// Letter case does not matter, but the whole host must match: "localhost.example.com" merely
// begins like a loopback name.
INSTANTIATE_TEST_SUITE_P(
    Urls, RequestUrlPolicyTest,
    ::testing::Values(
        UrlCase{"https://config.example.com/mobile/configs/g/1", true},
        UrlCase{"HTTPS://EXAMPLE.COM/", true}, UrlCase{"http://127.0.0.1:8787/info", true},
        UrlCase{"http://localhost/info", true}, UrlCase{"http://LOCALHOST:1/", true},
        UrlCase{"http://[::1]:8787/", true}, UrlCase{"http://example.com/info", false},
        UrlCase{"http://10.0.0.1/", false}, UrlCase{"http://127.0.0.2/", false},
        UrlCase{"http://localhost.example.com/", false}, UrlCase{"http://127.0.0.1.nip.io/", false},
        UrlCase{"ftp://127.0.0.1/file", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"127.0.0.1/info", false}, UrlCase{"not a url", false}, UrlCase{"", false}),
    [](const auto& info) { return shoal::testing::CaseName(info.param.url); });

}  // namespace
}  // namespace shoal
