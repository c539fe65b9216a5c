#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include "engine/core/RingQueue.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/fishing/IPoolable.h"

namespace shoal::game {

// Recycles objects that end themselves: an object enters only by raising OnDispose after it was
// bound. Idle objects are inactive, parented under the pool case, and handed out oldest first.
template <class T>
class Pool {
    static_assert(std::is_base_of_v<IPoolable<T>, T>);

  public:
    explicit Pool(engine::Transform& poolCase) : _poolCase(&poolCase) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    bool IsContain() const { return !_prefabsPool.empty(); }
    int Count() const { return static_cast<int>(_prefabsPool.size()); }

    engine::Event<> OnPrefabReturn;

    void Bind(T& item) { item.OnDispose().Subscribe(this, &Pool::ReturnToPool); }

    T& Get(engine::Vector3 startPosition, engine::Quaternion rotation, engine::Transform* parent) {
        if (_prefabsPool.empty()) {
            throw std::invalid_argument(std::string("T not contain is Pool ") + TypeName());
        }
        T& item = *_prefabsPool.front();
        _prefabsPool.pop_front();
        // Placed before it is re-parented and activated, so that what it does on activation
        // (a fish binds itself again) happens at its new place.
        item.transform().SetPositionAndRotation(startPosition, rotation);
        item.transform().SetParent(parent, true);
        item.gameObject().SetActive(true);
        return item;
    }

  private:
    static std::string TypeName() { return std::string("Pool<") + std::string(T::ClassName) + ">"; }

    void ReturnToPool(T& item) {
        // Unbinding first means a second end of the same object is not queued twice.
        item.OnDispose().Unsubscribe(this, &Pool::ReturnToPool);
        item.gameObject().SetActive(false);
        item.transform().SetParent(_poolCase, true);
        _prefabsPool.push_back(&item);
        OnPrefabReturn.Raise();
    }

    engine::RingQueue<T*> _prefabsPool;
    engine::Transform* _poolCase;
};

}  // namespace shoal::game
