#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace shoal::game {

// Base of components of which only one may live: a later copy destroys its own object. T is the
// concrete subclass, which carries SHOAL_COMPONENT and overrides InitSingleton instead of
// OnCreated.
template <class T>
class Singleton : public engine::Component {
  public:
    bool persistAcrossScenes = false;

    static T* Instance() { return master; }

  protected:
    void OnCreated() final {
        if (master != nullptr) {
            runtime().Destroy(gameObject());
            return;
        }
        master = static_cast<T*>(this);
        if (persistAcrossScenes) {
            runtime().DontDestroyOnLoad(gameObject());
        }
        InitSingleton();
    }

    // A destroyed winner must not keep the place: the next instance (of a later scene or a later
    // launch) takes it.
    void OnDestroyed() override {
        if (master == this) {
            master = nullptr;
        }
    }

    virtual void InitSingleton() {}

  private:
    static inline T* master = nullptr;
};

}  // namespace shoal::game
