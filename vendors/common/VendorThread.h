#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace shoal::vendors {

// The thread an outside SDK answers on: tasks run in the order they fall due, those due at the
// same moment in the order they were posted. Tasks still waiting when it ends are dropped, as a
// vendor's pending callbacks are when the process ends.
class VendorThread {
  public:
    explicit VendorThread(std::string name);
    ~VendorThread();
    VendorThread(const VendorThread&) = delete;
    VendorThread& operator=(const VendorThread&) = delete;

    void Post(std::function<void()> task,
              std::chrono::milliseconds delay = std::chrono::milliseconds::zero());
    // Blocks until every task due by now has run; for tests and orderly shut-down.
    void Drain();
    bool IsCurrent() const { return std::this_thread::get_id() == _thread.get_id(); }

  private:
    using Clock = std::chrono::steady_clock;
    struct Key {
        Clock::time_point due;
        std::uint64_t sequence;
        bool operator<(const Key& other) const {
            return due != other.due ? due < other.due : sequence < other.sequence;
        }
    };

    void Run();

    std::string _name;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::map<Key, std::function<void()>> _tasks;
    std::uint64_t _nextSequence = 0;
    std::uint64_t _running = 0;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace shoal::vendors
