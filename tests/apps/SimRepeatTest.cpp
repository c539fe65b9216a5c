#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/backend/support/TestBackend.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so callers that need content must check
// for it.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under `folder`, by its path inside it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // A missing folder counts as an empty one; the iterator would throw on it. The check that home
    // stays untouched needs this, since no test creates home before its first run.
    if (!fs::exists(folder)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = ReadText(entry.path());
        }
    }
    return files;
}

struct SimRun {
    // Stays -1 unless the command ended by a normal exit.
    int status = -1;
    std::string summary;
    std::string errors;
    std::string csv;
};

// The simulator with the SDK: `arguments`, in `home` as the user's home and data folder.
SimRun Simulate(const std::string& arguments, const fs::path& home, const fs::path& work) {
    // The variables are set for the child alone, so the test's own environment stays as it is. The
    // single quotes keep paths with spaces whole, while `arguments` goes in bare so that it can
    // hold several options; a caller quotes the paths in it. `work` must exist already, because
    // the shell opens the redirected files there.
    const std::string command =
        "HOME='" + home.string() + "' XDG_DATA_HOME='" + (home / "data").string() + "' " +
        SHOAL_SIM + " " + arguments + " --csv '" + (work / "rows.csv").string() + "' >'" +
        (work / "summary.txt").string() + "' 2>'" + (work / "errors.txt").string() + "'";
    const int status = std::system(command.c_str());
    SimRun run;
    // std::system returns a wait status, not the exit code, so it has to be unpacked first.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.summary = ReadText(work / "summary.txt");
    run.errors = ReadText(work / "errors.txt");
    run.csv = ReadText(work / "rows.csv");
    return run;
}

class SimRepeatTest : public ::testing::Test {
  protected:
    shoal::testing::TempFolder temp;
    // Initialised from `temp`, which therefore has to be declared before it.
    const fs::path home = temp.Path() / "home";
    fs::path Work(const std::string& name) {
        fs::create_directories(temp.Path() / name);
        return temp.Path() / name;
    }
};

// Every later answer comes in game time and nothing from outside the run steers it, so two runs
// write the same bytes however the machine is loaded. This is what a balance report over many
// seeds, run side by side, relies on.
TEST_F(SimRepeatTest, TheSameSeedWritesTheSameCsvSummaryAndSinkRecords) {
    const fs::path first = Work("first");
    const fs::path second = Work("second");
    const std::string arguments = "--minutes 3 --seed 5 --data-dir ";
    const SimRun a = Simulate(arguments + "'" + (first / "data").string() + "'", home, first);
    const SimRun b = Simulate(arguments + "'" + (second / "data").string() + "'", home, second);
    ASSERT_EQ(a.status, 0) << a.errors;
    ASSERT_EQ(b.status, 0) << b.errors;
    EXPECT_EQ(a.summary, b.summary);
    EXPECT_EQ(a.csv, b.csv);
    const auto sinksA = Files(first / "data" / "sinks");
    const auto sinksB = Files(second / "data" / "sinks");
    // Two empty folders would compare equal, so a minimum number of sink files is required first.
    ASSERT_GE(sinksA.size(), 5u);
    // With equal sizes, finding every name of the first run in the second proves that the sets of
    // names match. A missing name makes `at` throw, which fails the test.
    ASSERT_EQ(sinksA.size(), sinksB.size());
    for (const auto& [name, text] : sinksA) {
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_EQ(text, sinksB.at(name)) << name << " differs";
    }
    EXPECT_NE(a.summary.find("Lake1 entered"), std::string::npos) << a.summary;
}

TEST_F(SimRepeatTest, WithoutADataFolderTheUsersOneIsNeitherReadNorWritten) {
    // This run must come before the planting below: it shows that home stays empty and gives the
    // results the second run is compared with.
    const SimRun untouched = Simulate("--minutes 1 --seed 2", home, Work("clean"));
    ASSERT_EQ(untouched.status, 0) << untouched.errors;
    EXPECT_TRUE(Files(home).empty()) << "the simulator wrote into the user's folders";

    // A user's folder left by window sessions: a consent form that answers late and an answer.
    const fs::path vendors = home / "data" / "shoal" / "vendors";
    fs::create_directories(vendors);
    std::ofstream(vendors / "consent.json") << R"({"updateSeconds": 120})";
    std::ofstream(vendors / "consent-answer.json") << R"({"consent": false})";
    // Taken after planting, so the last check catches a changed or deleted file as well as a new
    // one.
    const auto before = Files(home);
    const SimRun planted = Simulate("--minutes 1 --seed 2", home, Work("planted"));
    ASSERT_EQ(planted.status, 0) << planted.errors;
    EXPECT_EQ(planted.summary, untouched.summary);
    EXPECT_EQ(planted.csv, untouched.csv);
    EXPECT_EQ(Files(home), before);
}

TEST_F(SimRepeatTest, APlayAgainstABackendSaysItMayNotRepeat) {
    const std::string backend =
        "http://127.0.0.1:" + std::to_string(shoal::testing::UnusedLoopbackPort());
    // The play still has to exit with 0 although the backend address is an unused port; the
    // summary only adds the warning.
    const SimRun run = Simulate("--minutes 0.5 --backend " + backend, home, Work("backend"));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.summary.find("played against " + backend +
                               ": its answers came in real time, so another run may differ"),
              std::string::npos)
        << run.summary;
}

TEST_F(SimRepeatTest, APlayThatNeverLeavesTheStartUpSceneFailsWithOneLine) {
    // 0.002 minutes is 0.12 seconds, too short to get past the first scene.
    const SimRun run = Simulate("--minutes 0.002", home, Work("short"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("the game never left the start-up scene\n"), std::string::npos)
        << run.errors;
}

}  // namespace
