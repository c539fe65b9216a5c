#pragma once

#include "engine/core/Runtime.h"

namespace shoal::content {

void BuildStartupScene(engine::Runtime& runtime);

}  // namespace shoal::content
