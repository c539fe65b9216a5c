#include "vendors/common/VendorThread.h"

#include <exception>

#include "engine/core/Log.h"

namespace shoal::vendors {

VendorThread::VendorThread(std::string name) : _name(std::move(name)), _thread([this] { Run(); }) {}

VendorThread::~VendorThread() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void VendorThread::Post(std::function<void()> task, std::chrono::milliseconds delay) {
    bool first = false;
    {
        std::lock_guard lock(_mutex);
        const auto placed =
            _tasks.emplace(Key{Clock::now() + delay, _nextSequence++}, std::move(task)).first;
        first = placed == _tasks.begin();
    }
    // The thread sleeps until its earliest task is due; only a new earliest one moves that.
    if (first) {
        _changed.notify_all();
    }
}

void VendorThread::Drain() {
    const auto now = Clock::now();
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] {
        return _stopping || (_running == 0 && (_tasks.empty() || _tasks.begin()->first.due > now));
    });
}

void VendorThread::Run() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_tasks.empty()) {
            _changed.wait(lock);
            continue;
        }
        const auto first = _tasks.begin();
        if (first->first.due > Clock::now()) {
            _changed.wait_until(lock, first->first.due);
            continue;
        }
        auto task = std::move(first->second);
        _tasks.erase(first);
        ++_running;
        lock.unlock();
        try {
            task();
        } catch (const std::exception& error) {
            // A callback that throws must not take the vendor's thread down with it.
            engine::Log::Error(_name + ": a callback failed: " + error.what());
        } catch (...) {
            engine::Log::Error(_name + ": a callback failed");
        }
        lock.lock();
        --_running;
        _changed.notify_all();
    }
}

}  // namespace shoal::vendors
