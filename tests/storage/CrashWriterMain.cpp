// Child process of the crash test: writes step i as SetInt("seq", i) then SetFloat("Money", i),
// for i = 1, 2, ..., and after each step reports the step and the monotonic time it was
// acknowledged on stdout, until it is killed. It never calls Save.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/storage/CrashWriterRecord.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    shoal::engine::SqlitePreferenceStore store(argv[1]);
    // Bounded so that a child whose parent failed to kill it still ends, after a few minutes.
    for (std::int64_t step = 1; step <= shoal::engine::testing::kMaxCrashWriterSteps; ++step) {
        store.SetInt("seq", static_cast<int>(step));
        store.SetFloat("Money", static_cast<float>(step));
        const shoal::engine::testing::CrashWriterRecord record{
            step, std::chrono::steady_clock::now().time_since_epoch().count()};
        // One record is far below PIPE_BUF, so it arrives whole. A parent that went away ends the
        // child through SIGPIPE.
        if (write(STDOUT_FILENO, &record, sizeof record) != sizeof record) {
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
}
