/*
 * Shares one loop at a time between waiting threads and the caller. Run publishes the loop under
 * the mutex and raises the generation; the woken threads and the caller then claim chunks from one
 * atomic counter. Run returns once every worker has checked out, so the context may live on the
 * caller's stack. Calls to Run must not overlap, since they share the loop fields.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>

namespace shoal::engine {

WorkerPool::WorkerPool(int workers) {
    threads_.reserve(static_cast<std::size_t>(std::max(0, workers)));
    for (int i = 0; i < workers; ++i) {
        threads_.emplace_back([this] { WorkerLoop(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void WorkerPool::Run(std::size_t count, std::size_t grain, Call call, void* context) {
    if (count == 0) {
        return;
    }
    grain = std::max<std::size_t>(1, grain);
    if (threads_.empty() || count <= grain) {
        call(context, 0, count);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        call_ = call;
        context_ = context;
        count_ = count;
        grain_ = grain;
        next_.store(0, std::memory_order_relaxed);
        // Counts even workers that wake too late to get a chunk: a straggler left out could read
        // the next loop's fields while they are rewritten.
        busy_ = static_cast<int>(threads_.size());
        ++generation_;
    }
    wake_.notify_all();
    TakeChunks();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
}

void WorkerPool::WorkerLoop() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) {
                return;
            }
            seen = generation_;
        }
        TakeChunks();
        bool last = false;
        {
            std::lock_guard lock(mutex_);
            last = --busy_ == 0;
        }
        if (last) {
            finished_.notify_one();
        }
    }
}

void WorkerPool::TakeChunks() {
    for (;;) {
        // With count 600 and grain 256, claims begin at 0, 256 and 512, the last cut short at 600.
        std::size_t begin = next_.fetch_add(grain_, std::memory_order_relaxed);
        if (begin >= count_) {
            return;
        }
        call_(context_, begin, std::min(count_, begin + grain_));
    }
}

}  // namespace shoal::engine
