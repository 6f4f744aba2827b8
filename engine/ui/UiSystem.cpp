/*
 * Runs the interface once a frame: it resets per-frame values, routes pointers, steps the widgets,
 * then lays out and draws. LayoutAndDraw walks each canvas's nodes through Visit, which fills the
 * draw list, the hit targets and the list of behaviours together. The next Run reads the last two,
 * so pointers meet the layout that was on screen. Between frames each held pointer keeps its press
 * and drag handlers in pointers_, as handles, because a callback may destroy a widget.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {
namespace {

// A press that travels this far (canvas units) turns into a drag of the parent that takes drags.
constexpr float kDragThresholdUnits = 8.0f;

// Bits that KindsOf combines and Visit tests. One type can carry several: Visit looks at
// kSelectable only inside the kBehaviour branch, so a selectable needs both.
enum UiKind : unsigned {
  kRect = 1u << 0,
  kGraphic = 1u << 1,
  kGroup = 1u << 2,
  kLayout = 1u << 3,
  kMask = 1u << 4,
  kBehaviour = 1u << 5,
  kSelectable = 1u << 6,
};

Vector2 Apply(const glm::mat3& matrix, Vector2 point) {
  const glm::vec3 moved = matrix * glm::vec3(point, 1.0f);
  return {moved.x, moved.y};
}

// A disabled outer clip means no limit, so the inner one stands alone. Otherwise the overlap is
// taken: x 0 to 100 with x 80 to 130 gives x 80, width 20. Clips that do not meet give zero size
// but stay enabled, so nothing shows instead of everything.
ScreenClip Intersect(const ScreenClip& outer, const ScreenClip& inner) {
  if (!outer.enabled) {
    return inner;
  }
  const int left = std::max(outer.x, inner.x);
  const int top = std::max(outer.y, inner.y);
  const int right = std::min(outer.x + outer.width, inner.x + inner.width);
  const int bottom = std::min(outer.y + outer.height, inner.y + inner.height);
  return ScreenClip{left, top, std::max(0, right - left), std::max(0, bottom - top), true};
}

bool ClipContains(const ScreenClip& clip, Vector2 pixels) {
  return !clip.enabled ||
         (pixels.x >= static_cast<float>(clip.x) && pixels.y >= static_cast<float>(clip.y) &&
          pixels.x <= static_cast<float>(clip.x + clip.width) &&
          pixels.y <= static_cast<float>(clip.y + clip.height));
}

}  // namespace

Vector2 PointerEvent::CanvasDelta() const {
  // Pixels run y down and canvas units y up, hence the sign: at scale 2 a move of (10, 6) pixels
  // is (5, -3) units.
  const float unitsPerPixel = canvas != nullptr ? 1.0f / canvas->scale() : 1.0f;
  return {delta.x * unitsPerPixel, -delta.y * unitsPerPixel};
}

UiSystem::UiSystem(World& world) : world_(world) {
  // The hook captures this, so the destructor has to remove it before the object goes.
  hook_ = world_.AddPhaseHook(FramePhase::UserInterface, [this] { Run(); });
}

UiSystem::~UiSystem() {
  world_.RemovePhaseHook(hook_);
  // The renderer holds a pointer to drawList_, a member of this object, so it is cleared here, but
  // only if another list has not taken its place.
  if (Renderer* renderer = world_.services().Find<Renderer>();
      renderer != nullptr && renderer->screenDrawList() == &drawList_) {
    renderer->SetScreenDrawList(nullptr);
  }
}

// Creates the system on first use and hands it to the world's services, which own it; later calls
// find the same one.
UiSystem& UiSystem::Of(World& world) {
  if (auto* existing = world.services().Find<UiSystem>()) {
    return *existing;
  }
  return world.services().Provide(std::make_unique<UiSystem>(world));
}

void UiSystem::Register(Canvas& canvas) {
  // Removing it first keeps a canvas from being listed, and so drawn, twice. Registering again
  // also moves it behind canvases of equal sortingOrder, which puts it on top of them.
  Unregister(canvas);
  canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const Handle<Canvas>& entry) {
    return !entry || entry.Get() == &canvas;
  });
}

void UiSystem::Run() {
  const auto unscaledDelta = static_cast<float>(world_.clock().unscaledDeltaTime());
  // Before the first layout there are no hit targets or behaviours, so one is made now; otherwise
  // the first frame's presses would find nothing.
  if (!laidOut_) {
    LayoutAndDraw();
  }
  // 1. Values that last one frame start afresh.
  for (const Handle<UiBehaviour>& behaviour : behaviours_) {
    // An earlier widget's callback may have destroyed or disabled this one since the layout listed
    // it, so each handle is checked when its turn comes.
    if (UiBehaviour* live = behaviour.Get(); live != nullptr && live->IsActiveAndEnabled()) {
      live->UiFrameBegin();
    }
  }
  // 2. Pointers, against what was on screen.
  ReadPointers();
  // 3. Widgets step.
  for (const Handle<UiBehaviour>& behaviour : behaviours_) {
    if (UiBehaviour* live = behaviour.Get(); live != nullptr && live->IsActiveAndEnabled()) {
      live->UiUpdate(unscaledDelta);
    }
  }
  // 4. What this frame shows.
  LayoutAndDraw();
}

// Rebuilds the draw list, hit targets and behaviours from nothing, so they describe the same walk
// over the nodes. Pointers into hits_ do not outlive this call.
void UiSystem::LayoutAndDraw() {
  laidOut_ = true;
  drawList_.Clear();
  hits_.clear();
  behaviours_.clear();
  // Dead handles have to go before the sort, whose comparison dereferences every entry.
  std::erase_if(canvases_, [](const Handle<Canvas>& canvas) { return !canvas; });
  // Lower orders are visited first, so they are drawn underneath and, as HitAt searches from the
  // back, hit last. The stable sort keeps equal canvases from swapping places between frames.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const Handle<Canvas>& a, const Handle<Canvas>& b) {
                     return a->sortingOrder < b->sortingOrder;
                   });
  Renderer& renderer = Renderer::Of(world_);
  renderer.SetScreenDrawList(&drawList_);
  const Vector2 screen{static_cast<float>(renderer.screenWidth()),
                       static_cast<float>(renderer.screenHeight())};
  const ScreenInsets fromInput = Input::Of(world_).safeAreaInsets();
  const UiPadding screenInsets{fromInput.left, fromInput.right, fromInput.top, fromInput.bottom};
  // A headless renderer never shows the atlas, so its cells are left unpainted.
  UiMeshBuilder builder(drawList_, renderer.DrawsPictures());
  for (const Handle<Canvas>& handle : canvases_) {
    Canvas& canvas = *handle;
    if (!canvas.IsActiveAndEnabled()) {
      continue;
    }
    canvas.SetScreenSize(screen);
    canvas.SetScreenInsets(screenInsets);
    const float scale = canvas.scale();
    // Maps canvas units, y up, to drawable pixels, y down from the top. With scale 2 on a screen
    // 1080 high, (100, 50) lands at (200, 1080 - 100) = (200, 980).
    glm::mat3 canvasToPixels(1.0f);
    canvasToPixels[0] = glm::vec3(scale, 0.0f, 0.0f);
    canvasToPixels[1] = glm::vec3(0.0f, -scale, 0.0f);
    canvasToPixels[2] = glm::vec3(0.0f, screen.y, 1.0f);
    Frame root;
    root.rect = canvas.rect();
    Node& canvasNode = canvas.node();
    // Visit starts at the canvas's children, so a group on the canvas node itself is applied here,
    // to the frame they inherit.
    if (auto* group = canvasNode.GetComponent<CanvasGroup>();
        group != nullptr && group->enabled()) {
      root.alpha = group->alpha;
      root.blocksRaycasts = group->blocksRaycasts;
      root.interactable = group->interactable;
    }
    for (size_t index = 0; index < canvasNode.ChildCount(); ++index) {
      Visit(canvasNode.Child(index), root, builder, canvas, canvasToPixels);
    }
  }
}

// Handles one node and then its children, depth first. The node works on a copy of the parent's
// frame, so its changes to fade, clip and space reach its descendants but not its siblings.
void UiSystem::Visit(Node& node, const Frame& parent, UiMeshBuilder& builder, const Canvas& canvas,
                     const glm::mat3& canvasToPixels) {
  if (!node.activeSelf() || node.IsBeingDestroyed()) {
    return;
  }
  Frame frame = parent;
  RectTransform* rectTransform = nullptr;
  Graphic* graphic = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  bool masks = false;
  for (const auto& component : node.components()) {
    Component* item = component.get();
    const unsigned kinds = KindsOf(*item);
    if (kinds == 0) {
      continue;
    }
    if (kinds & kRect) {
      rectTransform = dynamic_cast<RectTransform*>(item);
    } else if (kinds & kGraphic) {
      // A node draws one graphic, the last enabled one; a disabled graphic leaves an earlier
      // choice in place.
      graphic = item->enabled() ? dynamic_cast<Graphic*>(item) : graphic;
    } else if ((kinds & kGroup) && item->enabled()) {
      const auto* group = dynamic_cast<CanvasGroup*>(item);
      // Fades multiply down the tree: 0.5 inside 0.5 gives 0.25. Touches and interaction stay off
      // below a group that turns them off, until a group that ignores its parents starts afresh
      // from its own values.
      frame.alpha = group->ignoreParentGroups ? group->alpha : frame.alpha * group->alpha;
      frame.blocksRaycasts =
          group->blocksRaycasts && (group->ignoreParentGroups || frame.blocksRaycasts);
      frame.interactable = group->interactable && (group->ignoreParentGroups || frame.interactable);
    } else if ((kinds & kLayout) && item->enabled()) {
      layoutGroup = dynamic_cast<LayoutGroup*>(item);
    } else if ((kinds & kMask) && item->enabled()) {
      masks = true;
    } else if (kinds & kBehaviour) {
      // Listed even when disabled, since Run checks that just before stepping it.
      behaviours_.emplace_back(*dynamic_cast<UiBehaviour*>(item));
      if (kinds & kSelectable) {
        dynamic_cast<Selectable*>(item)->SetGroupsAllowInteraction(frame.interactable);
      }
    }
  }

  // Placement in the parent's rectangle (only its safe part for a SafeArea).
  if (rectTransform != nullptr) {
    const UiRect parentRect = node.GetComponent<SafeArea>() != nullptr
                                  ? canvas.SafePartOf(parent.rect, parent.toCanvas)
                                  : parent.rect;
    RectTransform::Placement placement = rectTransform->PlaceIn(parentRect);
    if (layoutGroup != nullptr) {
      std::vector<RectTransform*> children;
      children.reserve(node.ChildCount());
      for (size_t index = 0; index < node.ChildCount(); ++index) {
        Node& child = node.Child(index);
        if (auto* childRect = child.GetComponent<RectTransform>();
            childRect != nullptr && child.activeSelf()) {
          children.push_back(childRect);
        }
      }
      // Arranged before the children are visited below, so they are placed by this frame's
      // arrangement.
      const Vector2 fitted = layoutGroup->Arrange(placement.rect, children);
      // The size is corrected through sizeDelta and the node placed again: a 200 by 100 rectangle
      // whose contents need 200 by 160 adds (0, 60).
      if (layoutGroup->fitToContents && fitted != placement.rect.size()) {
        rectTransform->sizeDelta += fitted - placement.rect.size();
        placement = rectTransform->PlaceIn(parentRect);
      }
    }
    // A node without a RectTransform skips this and passes on its parent's rectangle and space
    // unchanged.
    frame.rect = placement.rect;
    frame.toCanvas = parent.toCanvas * placement.toParent;
  }
  const glm::mat3 toPixels = canvasToPixels * frame.toCanvas;

  if (masks) {
    // All four corners are transformed because a rotated mask's extremes can be at any of them.
    // The clip is the upright box around them, rounded outwards: 10.4 to 20.2 becomes x 10, width
    // 11.
    const Vector2 corners[4] = {Apply(toPixels, frame.rect.min()),
                                Apply(toPixels, {frame.rect.x, frame.rect.y + frame.rect.height}),
                                Apply(toPixels, frame.rect.max()),
                                Apply(toPixels, {frame.rect.x + frame.rect.width, frame.rect.y})};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
      low = glm::min(low, corner);
      high = glm::max(high, corner);
    }
    const ScreenClip own{static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(low.y)),
                         static_cast<int>(std::ceil(high.x) - std::floor(low.x)),
                         static_cast<int>(std::ceil(high.y) - std::floor(low.y)), true};
    // Set before the node's own graphic is drawn, so a mask clips that graphic as well as the
    // children.
    frame.clip = Intersect(frame.clip, own);
  }

  if (graphic != nullptr) {
    // A fully faded graphic is not drawn but can still be hit below, so an invisible touch area
    // works.
    if (frame.alpha > 0.0f) {
      // The root of the determinant is the mean scale of both axes: a node scaled 2 by 2 has
      // determinant 4, giving 2. The absolute value covers mirrored nodes, whose determinant is
      // negative.
      const float nodeScale = std::sqrt(std::abs(glm::determinant(glm::mat2(frame.toCanvas))));
      builder.Begin(toPixels, frame.clip, frame.alpha, canvas.scale() * nodeScale);
      graphic->Populate(builder, frame.rect);
    }
    if (graphic->raycastTarget && frame.blocksRaycasts) {
      // The inverse lets HitAt test the pointer in the widget's own space, so a rotated widget is
      // hit by its true shape.
      hits_.push_back(HitTarget{node, glm::inverse(toPixels), frame.rect, frame.clip, &canvas});
    }
  }

  for (size_t index = 0; index < node.ChildCount(); ++index) {
    Visit(node.Child(index), frame, builder, canvas, canvasToPixels);
  }
}

// Keyed by the component's dynamic type: the first of a type pays for seven casts, and later ones
// cost a single lookup.
unsigned UiSystem::KindsOf(const Component& component) {
  const auto [known, added] = kinds_.try_emplace(&typeid(component), 0u);
  if (added) {
    Component* item = const_cast<Component*>(&component);
    known->second = (dynamic_cast<RectTransform*>(item) != nullptr ? kRect : 0u) |
                    (dynamic_cast<Graphic*>(item) != nullptr ? kGraphic : 0u) |
                    (dynamic_cast<CanvasGroup*>(item) != nullptr ? kGroup : 0u) |
                    (dynamic_cast<LayoutGroup*>(item) != nullptr ? kLayout : 0u) |
                    (dynamic_cast<RectMask*>(item) != nullptr ? kMask : 0u) |
                    (dynamic_cast<UiBehaviour*>(item) != nullptr ? kBehaviour : 0u) |
                    (dynamic_cast<Selectable*>(item) != nullptr ? kSelectable : 0u);
  }
  return known->second;
}

const UiSystem::HitTarget* UiSystem::HitAt(Vector2 pixels) const {
  // Targets were added in drawing order, so going backwards meets the topmost first. A node
  // destroyed since the layout is passed over, letting what lies under it be hit.
  for (auto target = hits_.rbegin(); target != hits_.rend(); ++target) {
    if (!target->node || !ClipContains(target->clip, pixels)) {
      continue;
    }
    if (target->rect.Contains(Apply(target->pixelsToLocal, pixels))) {
      return &*target;
    }
  }
  return nullptr;
}

Node* UiSystem::Raycast(Vector2 pixels) const {
  const HitTarget* hit = HitAt(pixels);
  return hit != nullptr ? hit->node.Get() : nullptr;
}

// Counts only a pointer whose press or drag handler is still alive; one that landed on a graphic
// without handlers is left to the game.
bool UiSystem::IsPointerOnUi(int64_t pointerId) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [pointerId](const PointerState& state) {
    return state.id == pointerId && (state.press || state.drag);
  });
}

// Climbs from the hit node up to and including the canvas's node. Press and drag are looked up
// separately, so a button in a scrolling list can take the press while the list takes the drag.
Component* UiSystem::FindHandler(Node* node, bool wantsDrag) const {
  for (Node* at = node; at != nullptr; at = at->parent()) {
    for (const auto& component : at->components()) {
      auto* handler = dynamic_cast<PointerHandler*>(component.get());
      if (handler != nullptr && component->enabled() &&
          (wantsDrag ? handler->TakesDrag() : handler->TakesPress())) {
        return component.get();
      }
    }
    if (at->GetComponent<Canvas>() != nullptr) {
      break;
    }
  }
  return nullptr;
}

UiSystem::PointerState* UiSystem::FindPointer(int64_t id) {
  for (PointerState& state : pointers_) {
    if (state.id == id) {
      return &state;
    }
  }
  return nullptr;
}

PointerEvent UiSystem::MakeEvent(const PointerState& state, Vector2 delta) const {
  return PointerEvent{state.id, state.position, delta, state.pressPosition, state.canvas};
}

void UiSystem::ReadPointers() {
  const Input& input = Input::Of(world_);
  Renderer& renderer = Renderer::Of(world_);
  // Input positions are window pixels; the canvases are laid out in drawable pixels.
  const Vector2 window = glm::max(input.screenSize(), Vector2(1.0f));
  // In an 800-pixel-wide window with 1600 drawable pixels the factor is 2. Holding the window size
  // to at least 1 avoids a division by zero.
  const Vector2 toDrawable = Vector2(static_cast<float>(renderer.screenWidth()),
                                     static_cast<float>(renderer.screenHeight())) /
                             window;

  const Vector2 mouse = input.mousePosition() * toDrawable;
  if (input.cursorLockMode() == CursorLockMode::Locked) {
    // A locked cursor turns the view and points at nothing: its clicks are the game's (fire),
    // not the widgets' under wherever it sits, and a press it held when locked is let go.
    PointerUp(kMousePointerId, mouse, true);
  } else {
    // Down and up are tested separately, so a press and release within one frame still makes a
    // whole click.
    if (input.GetMouseButtonDown(MouseButton::Left)) {
      PointerDown(kMousePointerId, mouse);
    } else if (input.GetMouseButton(MouseButton::Left)) {
      PointerMove(kMousePointerId, mouse);
    }
    if (input.GetMouseButtonUp(MouseButton::Left)) {
      PointerUp(kMousePointerId, mouse, false);
    }
  }

  for (const Touch& touch : input.touches()) {
    const Vector2 position = touch.position * toDrawable;
    switch (touch.phase) {
      case TouchPhase::Began:
        PointerDown(touch.fingerId, position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        PointerMove(touch.fingerId, position);
        break;
      case TouchPhase::Ended:
        PointerUp(touch.fingerId, position, false);
        break;
      case TouchPhase::Canceled:
        PointerUp(touch.fingerId, position, true);
        break;
    }
  }
}

void UiSystem::PointerDown(int64_t id, Vector2 pixels) {
  // A pointer pressed again without a release has its old press cancelled, which keeps one state
  // per id in pointers_.
  if (FindPointer(id) != nullptr) {
    PointerUp(id, pixels, true);
  }
  const HitTarget* hit = HitAt(pixels);
  PointerState state;
  state.id = id;
  state.pressPosition = state.position = pixels;
  if (hit != nullptr) {
    state.press = FindHandler(hit->node.Get(), false);
    state.drag = FindHandler(hit->node.Get(), true);
    state.canvas = hit->canvas;
  }
  // A press anywhere else takes the focus from a text field.
  if (Component* previous = selected_.Get(); previous != nullptr && previous != state.press.Get()) {
    if (auto* handler = dynamic_cast<PointerHandler*>(previous)) {
      handler->OnDeselect();
    }
  }
  selected_ = state.press;
  // Stored before the callback, so a handler that asks IsPointerOnUi already sees the pointer as
  // held.
  pointers_.push_back(state);
  if (Component* press = state.press.Get()) {
    dynamic_cast<PointerHandler*>(press)->OnPointerDown(MakeEvent(state, Vector2(0.0f)));
  }
}

void UiSystem::PointerMove(int64_t id, Vector2 pixels) {
  PointerState* state = FindPointer(id);
  if (state == nullptr || pixels == state->position) {
    return;
  }
  const Vector2 delta = pixels - state->position;
  state->position = pixels;
  Component* drag = state->drag.Get();
  if (drag == nullptr) {
    return;
  }
  auto* dragHandler = dynamic_cast<PointerHandler*>(drag);
  if (!state->dragging) {
    Component* press = state->press.Get();
    const float scale = state->canvas != nullptr ? state->canvas->scale() : 1.0f;
    // The threshold is in canvas units and the positions in pixels: at scale 2 the pointer has to
    // travel more than 16 pixels.
    const bool travelled = glm::length(pixels - state->pressPosition) > kDragThresholdUnits * scale;
    // Waiting matters only when two widgets compete. If one handler takes both, or nothing took
    // the press, the drag begins with the first movement.
    if (press != nullptr && press != drag && !travelled) {
      return;
    }
    // The drag belongs to a parent now: the pressed widget lets go without a click.
    if (press != nullptr && press != drag) {
      dynamic_cast<PointerHandler*>(press)->OnPointerUp(MakeEvent(*state, Vector2(0.0f)));
      // With the press forgotten, PointerUp sends no second up and no click.
      state->press.Reset();
    }
    state->dragging = true;
    dragHandler->OnBeginDrag(MakeEvent(*state, Vector2(0.0f)));
    // The begin event may have ended the handler's life.
    if (!state->drag) {
      return;
    }
  }
  dragHandler->OnDrag(MakeEvent(*state, delta));
}

void UiSystem::PointerUp(int64_t id, Vector2 pixels, bool cancelled) {
  PointerState* found = FindPointer(id);
  if (found == nullptr) {
    return;
  }
  // Delivers the last movement first, so a drag reaches the release position before it ends.
  PointerMove(id, pixels);
  // Copied and removed before the release callbacks, so handlers see the pointer as already let go
  // and the state stays valid if pointers_ changes.
  const PointerState state = *found;
  std::erase_if(pointers_, [id](const PointerState& entry) { return entry.id == id; });
  const PointerEvent event = MakeEvent(state, Vector2(0.0f));
  if (Component* press = state.press.Get()) {
    dynamic_cast<PointerHandler*>(press)->OnPointerUp(event);
    // Checked again because OnPointerUp may have destroyed the widget.
    if (!cancelled && state.press) {
      const HitTarget* hit = HitAt(pixels);
      // Compares handlers and not nodes, so pressing a button's label and releasing on its
      // background still clicks.
      if (hit != nullptr && FindHandler(hit->node.Get(), false) == state.press.Get()) {
        dynamic_cast<PointerHandler*>(press)->OnPointerClick(event);
      }
    }
  }
  // Sent for cancelled pointers too, so a drag that began is closed as long as its handler lives.
  if (Component* drag = state.drag.Get(); drag != nullptr && state.dragging) {
    dynamic_cast<PointerHandler*>(drag)->OnEndDrag(event);
  }
}

}  // namespace engine
