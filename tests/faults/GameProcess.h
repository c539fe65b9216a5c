#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "sdk/support/SdkHarness.h"

namespace shoal::faults {

// A data folder of its own for one test, removed afterwards (made writable again first, for the
// tests that take the rights away).
class DataFolder {
  public:
    DataFolder() {
        static std::mt19937_64 unique{std::random_device{}()};
        path =
            std::filesystem::temp_directory_path() / ("shoal-faults-" + std::to_string(unique()));
        std::filesystem::create_directories(path);
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    std::filesystem::path path;
};

using sdk::testing::ReadText;
using sdk::testing::WriteText;

// One headless launch of the game as a separate process, with what it printed and how long it
// took.
struct GameRun {
    int exitCode = -1;
    std::chrono::duration<double> took{};
    std::string output;  // standard output and standard error together

    // `shellPrefix` runs before the game in the same shell (a ulimit, for instance).
    static GameRun Play(const std::filesystem::path& dataFolder, const std::string& arguments,
                        const std::string& shellPrefix = {}) {
        const auto log = dataFolder.parent_path() / (dataFolder.filename().string() + ".out");
        const std::string command = shellPrefix + " exec " + SHOAL_PLAY + " --headless " +
                                    arguments + " --data-dir '" + dataFolder.string() + "' >'" +
                                    log.string() + "' 2>&1";
        GameRun run;
        const auto started = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        run.took = std::chrono::steady_clock::now() - started;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.output = ReadText(log);
        std::filesystem::remove(log);
        return run;
    }
};

// A headless launch running beside the test, ended by a signal.
class RunningGame {
  public:
    RunningGame(const std::filesystem::path& dataFolder, const std::string& arguments) {
        const std::string command = std::string("exec ") + SHOAL_PLAY + " --headless " + arguments +
                                    " --data-dir '" + dataFolder.string() + "' >/dev/null 2>&1";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    ~RunningGame() {
        if (pid_ > 0) {
            Kill();
        }
    }

    // SIGKILL, and how the process ended: "killed" when it was still running, else what it did.
    std::string Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            return "killed";
        }
        return WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                                 : "ended by signal " + std::to_string(WTERMSIG(status));
    }

  private:
    pid_t pid_ = -1;
};

}  // namespace shoal::faults
