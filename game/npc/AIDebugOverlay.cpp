/*
 * Draws what each active NPC is doing, in two parts with different lifetimes. Text is issued anew
 * every frame, while the path and aim strips stay in a mesh that is rebuilt only on a timer.
 * LateUpdate drives both: it first discards entries whose NPC is gone or disabled, then visits the
 * world's AI components. The drawn_ list ties an NPC to the node holding its mesh, and that node
 * is created at the NPC's first redraw.
 */
#include "game/npc/AIDebugOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/npc/AI.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector4;

constexpr float kPathWidth = 0.12f;  // metres
constexpr float kPathLift = 0.06f;   // metres above the ground, clear of it
constexpr float kAimWidth = 0.03f;
constexpr float kLineSpacing = 12.0f;  // pixels between the small lines

const Vector4 kPathColour{0.3f, 0.8f, 1.0f, 1.0f};
const Vector4 kSeesColour{0.2f, 1.0f, 0.3f, 1.0f};
const Vector4 kBlindColour{1.0f, 0.25f, 0.2f, 1.0f};

Vector4 SideColour(int faction) {
  switch (faction) {
    case 1:
      return {0.45f, 1.0f, 0.45f, 1.0f};
    case 2:
      return {1.0f, 0.45f, 0.4f, 1.0f};
    default:
      return {1.0f, 0.7f, 0.3f, 1.0f};
  }
}

std::string TargetName(const AI& ai) {
  const engine::Node* target = ai.target.Get();
  if (target == nullptr) {
    return "-";
  }
  // Tested before the node name because the player counts as the target in two forms, its body and
  // its leaning body.
  if (ai.TargetIsPlayer()) {
    return ai.pursueTarget ? "player (leaning)" : "player";
  }
  return target->name();
}

// A flat strip from a to b, `width` across `side`, in one colour.
void AddStrip(engine::Mesh& mesh, Vector3 a, Vector3 b, Vector3 side, float width, Vector4 colour) {
  const Vector3 half = side * (width * 0.5f);
  const auto first = static_cast<uint32_t>(mesh.positions.size());
  // With a path strip's side vector this cross product points up from the ground.
  const Vector3 normal = engine::Normalized(glm::cross(b - a, side));
  for (const Vector3& corner : {a - half, a + half, b + half, b - half}) {
    mesh.positions.push_back(corner);
    mesh.normals.push_back(normal);
    mesh.colours.push_back(colour);
  }
  // Two triangles share corners 0 and 2. The offset lets many strips live in one mesh: the second
  // strip starts at 4 and adds 4, 5, 6, 4, 6, 7.
  for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
    mesh.indices.push_back(first + index);
  }
}

}  // namespace

AIDebugOverlay& AIDebugOverlay::Install(engine::World& world) {
  if (auto* existing = world.FindComponent<AIDebugOverlay>(true)) {
    return *existing;
  }
  engine::World::BuildScope scope(world);
  engine::Node& node = world.CreateNode("AI Debug Overlay");
  world.KeepAcrossLoads(node);
  return node.AddComponent<AIDebugOverlay>();
}

std::vector<std::string> AIDebugOverlay::LinesFor(const AI& ai) {
  std::vector<std::string> lines;
  lines.push_back(std::string(AIModeName(ai.mode())) + " -> " + TargetName(ai));
  const AIReasonLog& log = ai.reasonLog();
  const double now = ai.world().clock().time();
  for (size_t i = 0; i < log.size() && i < static_cast<size_t>(kReasonsShown); ++i) {
    const AIReasonLog::Entry& entry = log.Recent(i);
    // Rounding to whole tenths first keeps the carry right: an age of 1.96 s becomes 20 tenths and
    // prints as "2.0s".
    const int tenths = static_cast<int>(std::lround((now - entry.time) * 10.0));
    lines.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "s " +
                    AIModeName(entry.mode) + ": " + entry.reason);
  }
  return lines;
}

engine::Node* AIDebugOverlay::PathNodeOf(const AI& ai) const {
  for (const Drawn& drawn : drawn_) {
    if (drawn.ai.Get() == &ai) {
      return drawn.path.Get();
    }
  }
  return nullptr;
}

void AIDebugOverlay::LateUpdate() {
  ForgetGone();
  const double now = world().clock().unscaledTime();
  // Decided once per frame, so all NPCs redraw together. The next time counts from now, so a long
  // frame causes no burst of catching up.
  const bool redraw = now >= redrawAt_;
  if (redraw) {
    redrawAt_ = now + kRedrawSeconds;
  }
  for (AI* ai : world().FindComponents<AI>()) {
    if (!ai->IsActiveAndEnabled()) {
      continue;
    }
    DrawText(*ai);
    if (redraw) {
      RedrawPath(DrawnFor(*ai));
    }
  }
}

void AIDebugOverlay::DrawText(const AI& ai) {
  const engine::Camera* camera = engine::Camera::Main(world());
  if (camera == nullptr) {
    return;
  }
  const Vector3 head = ai.node().transform().position() + ai.upVec * (ai.eyeHeight + kHeadroom);
  const Vector3 onScreen = camera->WorldToScreenPoint(head);
  if (onScreen.z <= 0.0f) {
    return;  // behind the camera
  }
  engine::Renderer& renderer = engine::Renderer::Of(world());
  const std::vector<std::string> lines = LinesFor(ai);
  // Screen points count from the bottom; text is placed from the top.
  float top = static_cast<float>(renderer.screenHeight()) - onScreen.y - kLineSpacing * 2.0f;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool title = i == 0;
    const Vector4 colour = title ? SideColour(ai.factionNum) : Vector4(0.9f, 0.9f, 0.9f, 1.0f);
    renderer.DrawOverlayText(lines[i], {onScreen.x - 40.0f, top}, colour, title ? 2 : 1);
    // With a screen height of 1080 and onScreen.y at 700, the title sits at 356 and the reasons at
    // 375.2, 387.2 and 399.2.
    top += title ? kLineSpacing * 1.6f : kLineSpacing;
  }
}

// The reference points into drawn_, and adding another NPC may move its elements, so use it before
// the next call.
AIDebugOverlay::Drawn& AIDebugOverlay::DrawnFor(AI& ai) {
  for (Drawn& drawn : drawn_) {
    if (drawn.ai.Get() == &ai) {
      return drawn;
    }
  }
  engine::World::BuildScope scope(world());
  engine::Node& path = world().CreateNode("AI Path", &node());
  auto& renderer = path.AddComponent<engine::MeshRenderer>();
  auto material = std::make_shared<engine::Material>();
  material->lit = false;
  // The strips have no thickness, and the upright aim strip can be viewed from either side.
  material->doubleSided = true;
  renderer.material = material;
  renderer.castShadows = false;
  renderer.receiveShadows = false;
  drawn_.push_back(Drawn{&ai, &path});
  return drawn_.back();
}

// The planned path along the ground and the aim line, as one mesh in world space.
void AIDebugOverlay::RedrawPath(Drawn& drawn) {
  AI* ai = drawn.ai.Get();
  engine::Node* path = drawn.path.Get();
  if (ai == nullptr || path == nullptr) {
    return;
  }
  // Starting from an empty mesh clears old strips when the NPC has lost its path or target.
  auto mesh = std::make_shared<engine::Mesh>();
  const engine::NavAgent* agent = ai->agent.Get();
  if (agent != nullptr && agent->hasPath()) {
    std::vector<Vector3> corners;
    if (engine::NavMesh::Of(world()).CalculatePath(ai->node().transform().position(),
                                                   agent->destination(), corners)) {
      // Each strip joins a corner to the one before it, so four corners give three strips and a
      // single corner gives none.
      for (size_t i = 1; i < corners.size(); ++i) {
        const Vector3 lift = engine::kVectorUp * kPathLift;
        const Vector3 along = corners[i] - corners[i - 1];
        const Vector3 side = engine::Normalized(glm::cross(engine::kVectorUp, along));
        AddStrip(*mesh, corners[i - 1] + lift, corners[i] + lift, side, kPathWidth, kPathColour);
      }
    }
  }
  if (ai->target) {
    const Vector3 eye = ai->node().transform().position() + ai->upVec * ai->eyeHeight;
    // Ends at the stored position, which can differ from where the target stands now.
    AddStrip(*mesh, eye, ai->lastVisibleTargetPosition, engine::kVectorUp, kAimWidth,
             ai->targetVisible ? kSeesColour : kBlindColour);
  }
  mesh->RecalculateBounds();
  // The vertices are already in world space, so any offset or rotation of the node would shift
  // them a second time.
  path->transform().SetPositionAndRotation(engine::kVectorZero, engine::kQuaternionIdentity);
  path->GetComponent<engine::MeshRenderer>()->mesh = std::move(mesh);
}

void AIDebugOverlay::ForgetGone() {
  std::erase_if(drawn_, [this](const Drawn& drawn) {
    const AI* ai = drawn.ai.Live();
    if (ai != nullptr && ai->IsActiveAndEnabled()) {
      return false;
    }
    // The node must go before its entry does, since the entry holds the handle used to find it. An
    // NPC enabled again gets a new node at the next redraw.
    if (engine::Node* path = drawn.path.Get()) {
      world().Destroy(*path);
    }
    return true;
  });
}

}  // namespace game
