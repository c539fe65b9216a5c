#pragma once

#include "engine/core/RingQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace shoal::game {

// Hands out copies of one template, making a new copy whenever none is idle. Users give objects
// back with Return; idle ones are inactive under the pool case and reused oldest first.
template <class T>
class PoolComponent {
  public:
    PoolComponent(const T& prefab, engine::Transform& poolCase)
        : _prefab(&prefab), _poolCase(&poolCase) {}
    PoolComponent(const PoolComponent&) = delete;
    PoolComponent& operator=(const PoolComponent&) = delete;

    T& Get(engine::Vector3 startPosition, engine::Quaternion rotation, engine::Transform* parent) {
        if (_prefabsPool.empty()) {
            return engine::Runtime::Current().Instantiate(*_prefab, startPosition, rotation,
                                                          parent);
        }
        T& item = *_prefabsPool.front();
        _prefabsPool.pop_front();
        item.transform().SetPositionAndRotation(startPosition, rotation);
        item.transform().SetParent(parent, true);
        item.gameObject().SetActive(true);
        return item;
    }

    void Return(T& item) {
        item.gameObject().SetActive(false);
        item.transform().SetParent(_poolCase, true);
        _prefabsPool.push_back(&item);
    }

    int Count() const { return static_cast<int>(_prefabsPool.size()); }

  private:
    engine::RingQueue<T*> _prefabsPool;
    const T* _prefab;
    engine::Transform* _poolCase;
};

}  // namespace shoal::game
