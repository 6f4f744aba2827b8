#pragma once

#include <string>

#include "support/WorldFixture.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

// A world with a canvas on a screen of a chosen size, and helpers that make widgets and
// press the mouse or fingers the way the platform would.
class UiTest : public WorldTest {
 protected:
  void SetScreen(int width, int height) {
    engine::Renderer::Of(world).SetScreenSize(width, height);
    engine::Input::Of(world).SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  }

  engine::Canvas& MakeCanvas(int sortingOrder = 0) {
    engine::Node& node = world.CreateNode("Canvas");
    auto& canvas = testing_support::AddAwake<engine::Canvas>(node);
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }

  // A widget node with a rectangle (fixed size at its parent's centre unless moved).
  engine::RectTransform& MakeWidget(engine::Node& parent, std::string name,
                                    engine::Vector2 position = {0.0f, 0.0f},
                                    engine::Vector2 size = {100.0f, 100.0f}) {
    engine::Node& node = world.CreateNode(std::move(name), &parent);
    auto& rect = testing_support::AddAwake<engine::RectTransform>(node);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
  }

  engine::Image& MakeImage(engine::Node& parent, std::string name, engine::Vector2 position,
                           engine::Vector2 size) {
    return testing_support::AddAwake<engine::Image>(
        MakeWidget(parent, std::move(name), position, size).node());
  }

  void Feed(engine::InputEvent event) { engine::Input::Of(world).Feed(std::move(event)); }
  void MouseDown(engine::Vector2 pixels) {
    Feed(engine::MouseButtonEvent{engine::MouseButton::Left, true, pixels});
  }
  void MouseUp(engine::Vector2 pixels) {
    Feed(engine::MouseButtonEvent{engine::MouseButton::Left, false, pixels});
  }
  void MouseMove(engine::Vector2 pixels) { Feed(engine::MouseMotionEvent{{0.0f, 0.0f}, pixels}); }
  void Finger(int64_t id, engine::FingerAction action, engine::Vector2 pixels) {
    Feed(engine::FingerEvent{id, action, pixels});
  }
  // A full click: down in one frame, up in the next.
  void Click(engine::Vector2 pixels) {
    MouseDown(pixels);
    StepFrames(1);
    MouseUp(pixels);
    StepFrames(1);
  }

  engine::UiSystem& ui() { return engine::UiSystem::Of(world); }
};

}  // namespace testing_support
