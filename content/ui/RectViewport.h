#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "kit/UpdateOrder.h"

namespace content {

// Keeps a camera's viewport on a widget's rectangle, so that a 3D picture drawn over the
// interface (a model on a stand) sits in its panel on every screen shape.
class RectViewport : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  engine::Handle<engine::Camera> camera;
  engine::Handle<engine::RectTransform> rect;

  // The rectangle as viewport fractions of the screen: x, y (bottom-left), width, height.
  engine::Vector4 Viewport() const;

 protected:
  void LateUpdate() override;
};

}  // namespace content
