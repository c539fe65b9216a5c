#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "frontend/DrawList.h"
#include "frontend/LakeArt.h"

namespace shoal::frontend {

// The still part of a lake as one lit mesh in world space: the land rising from the shore
// ellipse (sand, grass, hills), its trees and rocks, reeds in the shallows and the islands.
// `centre` is the lake's middle on the water, `shoreRadii` the shore ellipse's half extents.
// The same art and lake give the same mesh.
LitMesh BuildScenery(const LakeArt& art, glm::vec3 centre, glm::vec2 shoreRadii);

}  // namespace shoal::frontend
