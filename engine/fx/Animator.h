#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace shoal::engine {

// The parameters of an animation controller that the front end plays. Parameters are made on
// first write; reading one never written gives 0.
class Animator : public Component {
    SHOAL_COMPONENT(Animator)
  public:
    // A stable id for a parameter name (32-bit FNV-1a), so hot code avoids hashing every frame.
    static int StringToHash(std::string_view name);

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    bool HasParameter(int id) const;

  private:
    std::vector<std::pair<int, float>> floats_;
};

}  // namespace shoal::engine
