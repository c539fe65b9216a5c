// Where the development backend's token comes from, and that a named token file it cannot use
// stops the start instead of opening the backend with the public token.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/BackendToken.h"
#include "tests/support/TempFolder.h"

namespace shoal {
namespace {

using platform::kBackendTokenFileVariable;
using platform::kBackendTokenVariable;

// One combination of the two sources and its expected outcome. `fileNamed` is separate from
// `fileContents` so that a case can name a file that does not exist.
struct TokenCase {
    const char* name;
    const char* token;         // SHOAL_BACKEND_TOKEN, unset when null
    const char* fileContents;  // the named file's, no file when null
    bool fileNamed;
    std::optional<std::string> expected;  // nothing: refused
};

void PrintTo(const TokenCase& token, std::ostream* out) {
    *out << token.name;
}

class BackendTokenTest : public ::testing::TestWithParam<TokenCase> {
  protected:
    // Clears both variables so the developer's own environment cannot decide a case. Only
    // variables that were set are saved, which lets `TearDown` leave the others unset.
    void SetUp() override {
        for (const char* name : {kBackendTokenVariable, kBackendTokenFileVariable}) {
            if (const char* value = std::getenv(name)) {
                saved_.emplace_back(name, value);
            }
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        ::unsetenv(kBackendTokenVariable);
        ::unsetenv(kBackendTokenFileVariable);
        // Runs after both variables are cleared, so values set by the case do not leak into later
        // tests.
        for (const auto& [name, value] : saved_) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }

    testing::TempFolder folder_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_P(BackendTokenTest, ComesFromTheVariableOrTheFileOrIsRefused) {
    const auto& given = GetParam();
    if (given.token != nullptr) {
        ::setenv(kBackendTokenVariable, given.token, 1);
    }
    const auto file = folder_.Path() / "token";
    if (given.fileContents != nullptr) {
        // The temporary stream closes at the end of this statement, so the contents are on disk
        // before the token is resolved.
        std::ofstream(file) << given.fileContents;
    }
    if (given.fileNamed) {
        ::setenv(kBackendTokenFileVariable, file.c_str(), 1);
    }
    if (given.expected) {
        EXPECT_EQ(platform::ResolveBackendToken(), *given.expected);
    } else {
        EXPECT_THROW(platform::ResolveBackendToken(), std::runtime_error);
    }
}

// `Variable` expects trailing whitespace to be cut, and `File` expects the first line alone.
// `VariableBeforeFile` sets both sources and the variable wins. A file holding nothing but
// whitespace is refused like a missing one.
INSTANTIATE_TEST_SUITE_P(
    Sources, BackendTokenTest,
    ::testing::Values(TokenCase{"NothingSet", nullptr, nullptr, false,
                                std::string(platform::kDevelopmentBackendToken)},
                      TokenCase{"Variable", "secret-1 \n", nullptr, false, "secret-1"},
                      TokenCase{"VariableBeforeFile", "secret-1", "secret-2\n", true, "secret-1"},
                      TokenCase{"File", nullptr, "secret-2\nsecond line\n", true, "secret-2"},
                      TokenCase{"MissingFile", nullptr, nullptr, true, std::nullopt},
                      TokenCase{"EmptyFile", nullptr, "  \n", true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shoal
