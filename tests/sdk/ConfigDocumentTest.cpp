/*
 * Starts the SDK on configuration documents that are too deep, too large, cut short or stored in a
 * cache that resists deletion, and checks which document ends up applied. A test first sets the
 * backend's answer through sdk.web and, where needed, the cache file, then calls Start and steps
 * frames until the SDK is initialized. The fixture registers a packaged document beforehand, so
 * the version "packaged" means that both the backend and the cache were passed over. The recorded
 * error lines then tell which path refused the document, and how often.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "sdk/backend/ConfigDocumentCheck.h"
#include "sdk/backend/VelloraRemoteConfig.h"
#include "support/SdkHarness.h"

namespace shoal::sdk {
namespace {

using engine::net::testing::FakeWebRequests;
using testing::ConfigDocument;
using testing::SdkHarness;

constexpr const char* PackagedName = "GameConfig_shoal-dev_1.0.0";

// A valid document whose "game_config" holds `levels` nested arrays.
std::string DeepDocument(int levels) {
    // The arrays sit inside two objects, the document and "game_config", so the text nests levels
    // + 2 deep. DeepDocument(3) gives [[[]]] at depths 3 to 5.
    return R"({"version": "deep", "game_config": {"nested": )" + std::string(levels, '[') +
           std::string(levels, ']') + "}}";
}

// A valid document just over the size limit.
std::string HugeDocument() {
    // The filler alone is MaxBytes long, so the text around it is what takes the total past the
    // limit. The JSON stays well formed and shallow, which leaves size as the one reason to refuse
    // it.
    return R"({"version": "huge", "game_settings": {"facebook_name": ")" +
           std::string(ConfigDocumentLimits::MaxBytes, 'x') + R"("}})";
}

class ConfigDocumentLoad : public ::testing::Test {
  protected:
    ConfigDocumentLoad() { sdk.app.resources[PackagedName] = ConfigDocument("packaged", 4); }

    // Matches by prefix because the messages go on with details that vary, and counts so that a
    // test can ask for exactly one report.
    long ErrorsStartingWith(const std::string& start) const {
        return std::count_if(sdk.log->lines.begin(), sdk.log->lines.end(), [&](const auto& line) {
            return line.level == "error" && line.message.starts_with(start);
        });
    }

    SdkHarness sdk;
};

struct RefusedCase {
    const char* name;
    std::string document;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name for a failing case
// instead of the bytes of the struct.
void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.name;
}

class RefusedDocument : public ConfigDocumentLoad,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDocument, FromTheBackendIsNeitherAppliedNorCached) {
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(GetParam().document));
    sdk.Start();
    // ASSERT ends the test here, because the state read below means nothing until the start-up has
    // finished.
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    EXPECT_EQ(VelloraRemoteConfig::Static().version, "packaged");
    EXPECT_FALSE(std::filesystem::exists(sdk.CachePath()));
    EXPECT_TRUE(
        sdk.log->Contains("error", "[VelloraRemoteConfig] Failed to download remote config"));
}

TEST_P(RefusedDocument, FromTheCacheGivesWayToThePackagedOne) {
    testing::WriteText(sdk.CachePath(), GetParam().document);
    // With the backend out of reach, the cache and the packaged document are the two sources left.
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Unreachable());
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    EXPECT_EQ(VelloraRemoteConfig::Static().version, "packaged");
    EXPECT_FALSE(std::filesystem::exists(sdk.CachePath()));
    // The words after the colon tie the count to a refused document; an exception with another
    // text there would not be counted. One line means the refused cache was not read and reported
    // again.
    EXPECT_EQ(ErrorsStartingWith("[VelloraRemoteConfig] LoadLocalGameConfig Resources exception: "
                                 "configuration document"),
              1);
}

// JustTooDeep puts MaxDepth arrays inside the two outer objects, which makes MaxDepth + 2 levels.
INSTANTIATE_TEST_SUITE_P(
    Limits, RefusedDocument,
    ::testing::Values(RefusedCase{"TooDeep", DeepDocument(50000)},
                      RefusedCase{"JustTooDeep", DeepDocument(ConfigDocumentLimits::MaxDepth)},
                      RefusedCase{"TooLarge", HugeDocument()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigDocumentLoad, AnAnswerFarPastTheDocumentLimitIsAFailedRequest) {
    // Four times MaxBytes is meant to pass the larger limit on the answer itself, MaxBytes plus
    // the headroom. The request then fails with its own "Error:" line, unlike HugeDocument, which
    // arrives and is refused as a document.
    sdk.web.Respond(SdkHarness::ConfigUrl,
                    FakeWebRequests::Ok(std::string(4 * ConfigDocumentLimits::MaxBytes, ' ')));
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    EXPECT_EQ(VelloraRemoteConfig::Static().version, "packaged");
    const std::size_t largest =
        ConfigDocumentLimits::MaxBytes + VelloraRemoteConfig::LargestAnswerHeadroom;
    EXPECT_TRUE(sdk.log->Contains("error",
                                  "[VelloraRemoteConfig] Error: the answer is larger "
                                  "than " +
                                      std::to_string(largest) +
                                      " bytes, the most this request takes"));
}

TEST_F(ConfigDocumentLoad, ADocumentWithinTheLimitsIsApplied) {
    // MaxDepth - 2 arrays plus the two outer objects nest exactly MaxDepth deep, the deepest
    // document that has to pass.
    const std::string document = DeepDocument(ConfigDocumentLimits::MaxDepth - 2);
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Ok(document));
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    EXPECT_EQ(VelloraRemoteConfig::Static().version, "deep");
    // The cache holds the received text byte for byte, not a document written out again from the
    // parsed record.
    EXPECT_EQ(testing::ReadText(sdk.CachePath()), document);
}

// Makes `file` impossible to delete: immutable for a privileged user, in a read-only folder for
// any other. False when neither is possible here.
bool MakeUndeletable(const std::filesystem::path& file, bool undo = false) {
    // Deleting a file takes write permission on its folder, not on the file. Root is not held back
    // by permission bits, hence the immutable flag further down.
    if (geteuid() != 0) {
        const auto folder = file.parent_path();
        std::filesystem::permissions(
            folder, std::filesystem::perms::owner_write,
            undo ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove);
        return true;
    }
    // Reading is enough for both ioctl calls, and the undo depends on it: an immutable file cannot
    // be opened for writing.
    const int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    // FS_IOC_SETFLAGS replaces the whole set of flags, so the present ones are read first and one
    // bit is changed. If the read fails, done is false and the short circuit below skips the
    // write.
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = undo ? (flags & ~FS_IMMUTABLE_FL) : (flags | FS_IMMUTABLE_FL);
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

TEST_F(ConfigDocumentLoad, ADamagedCacheThatCannotBeDeletedIsTriedOnceAndPassedOver) {
    testing::WriteText(sdk.CachePath(), "{\"version\": \"cached\", \"game_config\": ");
    if (!MakeUndeletable(sdk.CachePath())) {
        GTEST_SKIP() << "no way to make a file undeletable here";
    }
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Unreachable());
    sdk.Start();
    const int frames = sdk.StepUntilInitialized();
    // Undone before the ASSERT below, which would leave the test on failure and keep a file that
    // cannot be cleaned up.
    MakeUndeletable(sdk.CachePath(), true);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(VelloraRemoteConfig::Static().version, "packaged");
    // One failed read and, below, one failed deletion: the file that stays in place is not tried
    // again.
    EXPECT_EQ(ErrorsStartingWith("[VelloraRemoteConfig] LoadLocalGameConfig Resources exception: "),
              1);
    EXPECT_EQ(ErrorsStartingWith("[VelloraRemoteConfig] LoadLocalGameConfig exception: cannot "
                                 "delete "),
              1);
}

TEST_F(ConfigDocumentLoad, ACacheThatIsAFolderIsReportedAndThePackagedOneApplies) {
    // The cache path itself becomes a folder, and "inside" keeps it from being empty, so it can be
    // neither read as a file nor taken away by a plain remove.
    std::filesystem::create_directories(sdk.CachePath() / "inside");
    sdk.web.Respond(SdkHarness::ConfigUrl, FakeWebRequests::Unreachable());
    sdk.Start();
    ASSERT_GT(sdk.StepUntilInitialized(), 0);
    EXPECT_EQ(VelloraRemoteConfig::Static().version, "packaged");
    EXPECT_EQ(ErrorsStartingWith("[VelloraRemoteConfig] LoadLocalGameConfig exception: "), 1);
}

}  // namespace
}  // namespace shoal::sdk
