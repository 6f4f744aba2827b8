#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiMeshBuilder;

// A widget that draws something in its rectangle (Image, Text). It is also what the pointer
// hits: a graphic with raycastTarget off is drawn but never takes a touch.
class Graphic : public Component {
 public:
  Vector4 color{1.0f};  // sRGB, straight alpha
  bool raycastTarget = true;

  // The colour as drawn: the widget's own times the tint its selectable gives it.
  Vector4 drawnColor() const { return color * tint_; }
  // Selectables tint their target graphic for their state (normal, pressed, disabled).
  void SetTint(Vector4 tint) { tint_ = tint; }

  // Adds the widget's quads for its rectangle in its own space.
  virtual void Populate(UiMeshBuilder& builder, const UiRect& rect) const = 0;

 private:
  Vector4 tint_{1.0f};
};

}  // namespace engine
