#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class UiBehaviour;
class UiMeshBuilder;

// The world's user interface, in the frame's UI step (after LateUpdate and animation, before
// rendering): it steps the widgets, routes the mouse (unless the cursor is locked) and every
// touch to them, lays out every canvas and builds the frame's screen draw list. Made the first
// time a canvas is enabled.
//
// Events are hit-tested against the layout the player saw, the last frame's. The topmost
// widget under a pointer whose graphic takes touches, outside groups that let touches
// through, gets the press; its first handler (on it or a parent) that takes presses gets
// down, up and click (click only when released over the same handler), and the first that
// takes drags gets the drag. Each pointer is routed on its own, so several fingers can hold
// different widgets at once.
class UiSystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem& Of(World& world);

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  // The frame's quads, ready for the renderer.
  const ScreenDrawList& drawList() const { return drawList_; }

  // The widget a pointer at `pixels` (drawable pixels, y down) would hit, or nothing.
  Node* Raycast(Vector2 pixels) const;
  // Whether a pointer is holding a widget: the game leaves such touches alone.
  bool IsPointerOnUi(int64_t pointerId) const;

  // Lays out every canvas and builds the draw list now (the UI step does this every frame).
  void LayoutAndDraw();
  // One whole UI step; the phase hook calls it, benchmarks may too.
  void Run();

 private:
  struct Frame {
    UiRect rect;
    glm::mat3 toCanvas{1.0f};
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    ScreenClip clip;
  };
  struct HitTarget {
    Handle<Node> node;
    glm::mat3 pixelsToLocal;
    UiRect rect;
    ScreenClip clip;
    const Canvas* canvas;
  };
  struct PointerState {
    int64_t id = 0;
    Handle<Component> press;
    Handle<Component> drag;
    Vector2 pressPosition{0.0f};
    Vector2 position{0.0f};
    bool dragging = false;
    const Canvas* canvas = nullptr;
  };

  void Visit(Node& node, const Frame& parent, UiMeshBuilder& builder, const Canvas& canvas,
             const glm::mat3& canvasToPixels);
  // Which of the UI's kinds (the bits of UiKind in UiSystem.cpp) a component's type is.
  unsigned KindsOf(const Component& component);
  const HitTarget* HitAt(Vector2 pixels) const;
  Component* FindHandler(Node* node, bool wantsDrag) const;
  PointerState* FindPointer(int64_t id);
  void ReadPointers();
  void PointerDown(int64_t id, Vector2 pixels);
  void PointerMove(int64_t id, Vector2 pixels);
  void PointerUp(int64_t id, Vector2 pixels, bool cancelled);
  PointerEvent MakeEvent(const PointerState& state, Vector2 delta) const;

  World& world_;
  PhaseHookId hook_ = 0;
  std::vector<Handle<Canvas>> canvases_;
  std::vector<Handle<UiBehaviour>> behaviours_;
  std::vector<HitTarget> hits_;
  // Every node of every canvas is visited each frame: what each type is, found out once (by
  // the address of its type's description, which is quicker to look up than its name).
  std::unordered_map<const std::type_info*, unsigned> kinds_;
  std::vector<PointerState> pointers_;
  Handle<Component> selected_;  // the last handler pressed (a focused text field)
  ScreenDrawList drawList_;
  bool laidOut_ = false;
  std::vector<Node*> childScratch_;
};

}  // namespace engine
