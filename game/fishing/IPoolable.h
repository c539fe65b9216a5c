#pragma once

#include "engine/core/Event.h"

namespace shoal::game {

// An object that announces the end of its active life, so a Pool can take it back.
template <class T>
class IPoolable {
  public:
    virtual ~IPoolable() = default;
    virtual engine::Event<T&>& OnDispose() = 0;
};

}  // namespace shoal::game
