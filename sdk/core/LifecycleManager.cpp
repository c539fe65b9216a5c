/*
 * Keeps shared ownership of registered services until Dispose has run through them; after a
 * complete pass, a second Dispose finds nothing.
 */
#include "sdk/core/LifecycleManager.h"

#include <utility>

namespace shoal::sdk {

void LifecycleManager::AddDisposable(std::shared_ptr<IDisposable> disposable) {
    _disposables.push_back(std::move(disposable));
}

void LifecycleManager::Dispose() {
    for (const auto& disposable : _disposables) {
        disposable->Dispose();
    }
    _disposables.clear();
}

}  // namespace shoal::sdk
