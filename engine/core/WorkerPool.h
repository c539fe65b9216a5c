#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace shoal::engine {

// Threads that share out the iterations of a loop whose iterations do not depend on each other.
// The calling thread takes part, so a pool with N workers runs the loop on N + 1 threads. Which
// thread runs which chunk varies from call to call: a loop gives the same result every time only
// if each iteration writes nothing another one reads, which is what it is for.
class WorkerPool {
  public:
    explicit WorkerPool(int workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int workers() const { return static_cast<int>(threads_.size()); }

    // Calls work(begin, end) for ranges covering [0, count) and returns once all are done. The
    // ranges are chunks of at most `grain` iterations when the loop is shared out; with no
    // workers, or no more than one chunk of work, the caller runs it in one piece.
    template <class Work>
    void ParallelFor(std::size_t count, std::size_t grain, Work&& work) {
        auto call = [](void* context, std::size_t begin, std::size_t end) {
            (*static_cast<std::remove_reference_t<Work>*>(context))(begin, end);
        };
        Run(count, grain, call, &work);
    }

  private:
    using Call = void (*)(void*, std::size_t, std::size_t);

    void Run(std::size_t count, std::size_t grain, Call call, void* context);
    void WorkerLoop();
    void TakeChunks();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::uint64_t generation_ = 0;  // one per loop, so a worker joins each loop once
    int busy_ = 0;                  // workers still inside the current loop
    bool stopping_ = false;

    // The current loop, written before it is announced under the mutex.
    Call call_ = nullptr;
    void* context_ = nullptr;
    std::size_t count_ = 0;
    std::size_t grain_ = 1;
    std::atomic<std::size_t> next_{0};
};

}  // namespace shoal::engine
