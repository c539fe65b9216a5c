#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerClickHandler.h"

namespace shoal::game {

class StudyBoatSeller;

// A second tap target of the tutorial's purchase hint.
class StudyButton : public engine::Component, public engine::IPointerClickHandler {
    SHOAL_COMPONENT(StudyButton)
  public:
    StudyBoatSeller* _studyBoatSeller = nullptr;

    void OnPointerClick() override;

  protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace shoal::game
