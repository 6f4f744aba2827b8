#pragma once

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The root of a screen-space widget tree. Widgets are laid out in canvas units on a canvas
// scaled from the reference resolution so that the whole reference area always fits: a wider
// screen (19.5:9) gives a canvas wider than 1280, a squarer one (4:3) a taller one than 720,
// and widgets anchored to the edges follow them. Canvas space has its origin at the lower-left
// corner and y up; pointer positions are drawable pixels with y down.
class Canvas : public Component {
 public:
  static constexpr Vector2 kReferenceResolution{1280.0f, 720.0f};

  Vector2 referenceResolution = kReferenceResolution;  // canvas units
  int sortingOrder = 0;  // canvases with higher orders draw later, on top, and take input first
  // Parts of the screen that notches and rounded corners hide, drawable pixels; children with a
  // SafeArea component keep clear of them. The user interface sets the screen's own insets
  // every frame (Input::safeAreaInsets); the safe area keeps clear of the larger of the two on
  // each side, so a canvas may ask for more room than the screen does.
  UiPadding safeAreaInsets;
  void SetScreenInsets(const UiPadding& insets) { screenInsets_ = insets; }

  // The user interface sets these from the renderer every frame; tests may set them directly.
  void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }
  Vector2 screenSize() const { return screenSize_; }  // drawable pixels

  float scale() const;   // drawable pixels per canvas unit
  Vector2 size() const;  // canvas units
  UiRect rect() const { return UiRect{0.0f, 0.0f, size().x, size().y}; }
  UiRect safeRect() const;  // canvas units
  // The part of a widget's rectangle (its own units, `toCanvas` taking them to canvas units)
  // that lies in the safe area, in the widget's units.
  UiRect SafePartOf(const UiRect& rect, const glm::mat3& toCanvas) const;

  Vector2 ScreenToCanvas(Vector2 pixels) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 screenSize_ = kReferenceResolution;
  UiPadding screenInsets_;
};

// Places its node's rectangle in the part of its parent's rectangle that the canvas's safe area
// covers: on a direct child of the canvas, the safe area itself. Deeper down it lets a screen
// or a menu keep its dim layer over the whole screen and its content clear of the notch.
class SafeArea : public Component {};

}  // namespace engine
