#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and switches a whole subtree: its alpha multiplies down through nested groups onto
// every widget below, blocksRaycasts false lets touches pass through to what lies under the
// subtree, and interactable false makes every selectable below ignore input.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;  // [0, 1]
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;  // start again from this group instead of multiplying
};

}  // namespace engine
