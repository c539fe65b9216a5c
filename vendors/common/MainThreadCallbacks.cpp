#include "vendors/common/MainThreadCallbacks.h"

#include "engine/core/Runtime.h"

namespace shoal::vendors {
namespace {

double EngineNow() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().time().realtimeSinceStartup
                                         : 0.0;
}

}  // namespace

MainThreadCallbacks::MainThreadCallbacks() = default;

MainThreadCallbacks::~MainThreadCallbacks() {
    Cancel();
}

void MainThreadCallbacks::Post(std::function<void()> task, double delaySeconds) {
    {
        std::lock_guard lock(_queue->mutex);
        _queue->tasks.emplace(std::make_pair(EngineNow() + delaySeconds, _queue->nextSequence++),
                              std::move(task));
    }
    EnsureExecutor();
}

void MainThreadCallbacks::Cancel() {
    std::lock_guard lock(_queue->mutex);
    _queue->tasks.clear();
}

std::size_t MainThreadCallbacks::Waiting() const {
    std::lock_guard lock(_queue->mutex);
    return _queue->tasks.size();
}

void MainThreadCallbacks::EnsureExecutor() {
    if (!engine::Runtime::HasCurrent()) {
        return;
    }
    engine::Runtime& runtime = engine::Runtime::Current();
    // Looked for rather than remembered: a test's next runtime may live at the same address.
    for (const auto* executor : runtime.FindObjectsOfType<MainThreadCallbackExecutor>()) {
        if (executor->queue.lock() == _queue) {
            return;
        }
    }
    engine::GameObject& object = runtime.CreateObject("Vendor callback executor");
    object.AddComponent<MainThreadCallbackExecutor>().queue = _queue;
    runtime.DontDestroyOnLoad(object);
}

void MainThreadCallbacks::Queue::RunDue(double now) {
    while (true) {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex);
            if (tasks.empty() || tasks.begin()->first.first > now) {
                return;
            }
            task = std::move(tasks.begin()->second);
            tasks.erase(tasks.begin());
        }
        task();
    }
}

void MainThreadCallbackExecutor::OnFrame() {
    if (auto shared = queue.lock()) {
        shared->RunDue(runtime().time().realtimeSinceStartup);
    }
}

}  // namespace shoal::vendors
