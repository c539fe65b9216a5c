/*
 * Pairs a two-part panel with the trigger that opens it on contact. The trigger only calls Open,
 * so hiding the panel again takes a separate call to Close.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerHandler.h"

namespace shoal::game {

// A panel with its background, shown when something touches the suitcase.
class SuitcasePanel : public engine::Component {
    SHOAL_COMPONENT(SuitcasePanel)
  public:
    engine::GameObject* bkg = nullptr;
    engine::GameObject* panel = nullptr;

    void Open();
    void Close();

  private:
    void SetShown(bool shown);
};

class SuitcaseTrigger : public engine::Component, public engine::ITriggerHandler {
    SHOAL_COMPONENT(SuitcaseTrigger)
  public:
    // While this is unset, a touch does nothing.
    SuitcasePanel* suitcasePanel = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace shoal::game
