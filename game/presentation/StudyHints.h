#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace shoal::game {

class BoatMerger;
class PriceChanger;

// The tutorial's second step, after the first boat: one short hint the first time a merge is
// possible, and one each the first time the Fish and the Boost button can be paid. Each shows
// once per installation for a few seconds and takes no tap; a player whose first boat was
// bought before these hints existed never sees them.
class StudyHints : public engine::Component {
    SHOAL_COMPONENT(StudyHints)
  public:
    enum Hint { Merge, Fish, Boost, HintCount };

    // Saved once per installation: 1 offers the hints, 0 (a returning player) skips them all.
    static constexpr const char* IsStudyHintsOffered = "IsStudyHintsOffered";
    static constexpr std::array<const char*, HintCount> SeenKeys{
        "IsStudyHintMergeSeen", "IsStudyHintFishSeen", "IsStudyHintBoostSeen"};
    static constexpr double ShowSeconds = 5.0;  // real time: a fast game speed keeps it readable

    BoatMerger* _merger = nullptr;
    PriceChanger* _fishSeller = nullptr;
    PriceChanger* _boost = nullptr;
    std::array<engine::GameObject*, HintCount> _hints{};
    // The first step's own hint, when this region has it: no second hint speaks over it.
    engine::GameObject* _firstStepHint = nullptr;

    static bool IsOffered();

  protected:
    void OnStarted() override;
    void OnFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    bool IsDue(Hint hint) const;
    engine::Routine Show(Hint hint);

    bool _showing = false;
};

}  // namespace shoal::game
