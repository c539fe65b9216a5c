#pragma once

#include <memory>
#include <vector>

namespace shoal::sdk {

class IDisposable {
  public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class ILifecycleManager {
  public:
    virtual ~ILifecycleManager() = default;
    virtual void AddDisposable(std::shared_ptr<IDisposable> disposable) = 0;
    virtual void Dispose() = 0;
};

// Releases the services that hold timers or vendor listeners when the SDK object goes away.
class LifecycleManager final : public ILifecycleManager {
  public:
    void AddDisposable(std::shared_ptr<IDisposable> disposable) override;
    // In registration order. A failing entry stops the loop and propagates; the list is then
    // kept, so nothing after it is silently forgotten.
    void Dispose() override;

  private:
    std::vector<std::shared_ptr<IDisposable>> _disposables;
};

}  // namespace shoal::sdk
