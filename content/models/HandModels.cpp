#include "content/models/HandModels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

struct Finger {
  float height;  // metres along the held part's axis
  float radius;  // metres
  float length;  // metres from the knuckle to the tip
};
// Index to little finger.
constexpr Finger kFingers[] = {
    {0.026f, 0.0088f, 0.086f},
    {0.008f, 0.0090f, 0.092f},
    {-0.010f, 0.0086f, 0.086f},
    {-0.027f, 0.0076f, 0.068f},
};
constexpr float kPalmThickness = 0.024f;
constexpr float kKnuckleAngle = -8.0f;  // degrees round the part from +X toward +Z
constexpr float kPalmAngle = -30.0f;

// A point on the circle of `radius` round the held part's axis, `degrees` from +X toward +Z.
Vector3 Around(float radius, float degrees, float height) {
  return {radius * std::cos(degrees * kDegrees), height, radius * std::sin(degrees * kDegrees)};
}

// A round limb through points, rounded at its ends and joints.
void AddRoundChain(ModelBuilder& model, const std::vector<Vector3>& points, float radius,
                   Vector3 colour) {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 along = points[i + 1] - points[i];
    const float length = glm::length(along);
    // A little thinner toward the tip.
    const float r = radius * (1.0f - 0.06f * static_cast<float>(i));
    model.Add(engine::MakeCapsule(r, length + 2.0f * r, 8),
              {.finish = Finish::Matte,
               .colour = colour,
               .position = (points[i] + points[i + 1]) * 0.5f,
               .rotation = engine::FromToRotation(engine::kVectorUp, along)});
  }
}

// The right hand in its own frame.
Model RightHand(float radius, const HandLook& look) {
  ModelBuilder hand;
  const float palmRadius = radius + kPalmThickness * 0.5f;
  // The palm and the back of the hand: a flattened round, so the glove reads as a hand and
  // not a block.
  hand.Add(engine::MakeSphere(0.5f, 6, 10),
           {.finish = Finish::Matte,
            .colour = look.glove,
            .position = Around(palmRadius, kPalmAngle, -0.002f),
            .rotation = engine::AngleAxis(-kPalmAngle, engine::kVectorUp),
            .scale = {kPalmThickness, 0.088f, 0.078f}});
  // The back of the hand's knuckle ridge, where the fingers leave the palm.
  hand.Add(engine::MakeCapsule(0.011f, 0.075f, 8),
           {.finish = Finish::Matte,
            .colour = look.glove * 0.92f,
            .position = Around(radius + 0.009f, kKnuckleAngle, 0.0f)});
  for (const Finger& finger : kFingers) {
    const float wrap = radius + finger.radius * 0.95f;
    // As far round as the finger reaches, at most to the far side and a little past.
    const float sweep = std::min(200.0f, finger.length / wrap / kDegrees);
    std::vector<Vector3> joints;
    for (int joint = 0; joint <= 3; ++joint) {
      joints.push_back(
          Around(wrap, kKnuckleAngle + sweep * static_cast<float>(joint) / 3.0f, finger.height));
    }
    AddRoundChain(hand, joints, finger.radius, look.glove);
  }
  // The thumb from the web of the hand round the back to the far side, pointing forward.
  const float thumbWrap = radius + 0.0095f;
  AddRoundChain(hand,
                {Around(thumbWrap + 0.006f, -95.0f, 0.016f), Around(thumbWrap, -150.0f, 0.028f),
                 Around(thumbWrap, -200.0f, 0.034f)},
                0.0102f, look.glove);
  return hand.Build();
}

engine::Matrix4 HandPlacement(const HandHold& hold, bool left) {
  const engine::Matrix4 placed =
      glm::translate(engine::Matrix4(1.0f), hold.position) * glm::mat4_cast(hold.rotation);
  return left ? placed * glm::scale(engine::Matrix4(1.0f), {-1.0f, 1.0f, 1.0f}) : placed;
}

}  // namespace

void AddGlovedHand(ModelBuilder& model, const HandHold& hold, bool left, const HandLook& look) {
  model.Add(RightHand(hold.radius, look), HandPlacement(hold, left));
}

Vector3 WristOf(const HandHold& hold, bool left) {
  // Behind the held part, where the heel of the palm ends, a little below the fist's middle.
  const Vector3 wrist(0.012f + hold.radius * 0.3f, -0.022f, -(hold.radius + 0.028f));
  return Vector3(HandPlacement(hold, left) * engine::Vector4(wrist, 1.0f));
}

void AddSleevedForearm(ModelBuilder& model, Vector3 wrist, Vector3 elbow, const HandLook& look) {
  const Vector3 along = elbow - wrist;
  const float length = glm::length(along);
  const engine::Quaternion turn = engine::FromToRotation(engine::kVectorUp, along);
  // The glove's cuff, then the sleeve widening toward the elbow with a turned-back hem.
  model.Add(
      engine::MakeLathe(
          {{0.0f, -0.012f}, {0.026f, -0.006f}, {0.031f, 0.03f}, {0.033f, 0.05f}, {0.0f, 0.05f}},
          10),
      {.finish = Finish::Matte,
       .colour = look.glove,
       .position = wrist,
       .rotation = turn,
       .shading = Shading::Smooth});
  model.Add(engine::MakeLathe({{0.0f, 0.035f},
                               {0.040f, 0.035f},
                               {0.042f, 0.06f},
                               {0.037f, 0.065f},
                               {0.041f, length * 0.6f},
                               {0.046f, length},
                               {0.0f, length}},
                              12),
            {.finish = Finish::Matte,
             .colour = look.sleeve,
             .position = wrist,
             .rotation = turn,
             .shading = Shading::Smooth});
}

}  // namespace content
