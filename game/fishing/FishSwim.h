#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/fishing/FishType.h"
#include "game/fishing/IPoolable.h"

namespace shoal::engine {
class FlockAgent;
}  // namespace shoal::engine

namespace shoal::game {

class FishModel;
template <class T>
class Pool;

// A swimming fish of the lake. Between catches it waits in the respawn pool; whenever it becomes
// active it binds itself to that pool again, so its next end sends it back.
class FishSwim : public engine::Component, public IPoolable<FishSwim> {
    SHOAL_COMPONENT(FishSwim)
  public:
    static constexpr const char* SaveTypeKey = "skjnfjs";

    int _price = 0;
    // A template; it also tells fish of one kind apart.
    FishModel* _catchModel = nullptr;
    engine::FlockAgent* _agent = nullptr;
    FishType _fishType = FishType::Brown;

    int Price() const { return _price; }
    FishModel* CatchModel() const { return _catchModel; }
    engine::FlockAgent* Agent() const { return _agent; }

    engine::Event<FishSwim&>& OnDispose() override { return _onDispose; }

    // The player caught it: pays its price, then leaves the lake.
    virtual void CatchFish();
    // A boat landed it: leaves the lake without paying.
    void Dispose();

    void SaveOpenType() const;
    bool CanFishOpen() const;

  protected:
    void OnEnabled() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::string OpenTypeKey() const;

    engine::Event<FishSwim&> _onDispose;
    Pool<FishSwim>* _boundPool = nullptr;
};

}  // namespace shoal::game
