/*
 * Mirrors the node tree's colliders and rigidbodies into a Bullet dynamics world and carries the
 * results back. A collider becomes either a collision object of its own or a child of its
 * rigidbody's compound shape, and its entry keeps copies of the values it was built from, so that
 * a sync can tell what game code changed. In a frame with steps due, node changes are taken in
 * first, then the steps run, then dynamic bodies write their poses back and triggers are compared.
 * Trigger events are gathered in a local list and dispatched last, because listeners may add or
 * remove colliders.
 */
#include "engine/physics/bullet/BulletScene.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine::physics_internal {
namespace {

// Fixed steps are counted with this slack (seconds), so that sixty frames of
// 1/60 s make sixty steps whatever the rounding.
constexpr double kStepSlack = 1e-6;
// Widened from float, this is about 0.0166666675, a hair more than 1/60. Without the slack, a
// frame of exactly 1/60 s would fall short of a step.
constexpr double kFixedStep = PhysicsWorld::kFixedStep;
constexpr float kMinScale = 1e-6f;  // a flattened node still gets a usable rotation
constexpr float kMinMass = 1e-3f;   // kilograms: a dynamic body of no mass would be static
constexpr float kRadiansPerDegree = 0.017453292519943295f;

// The length of a basis column is the scale along that axis, whatever the rotation.
Vector3 ScaleOf(const Matrix4& matrix) {
  return {glm::length(Vector3(matrix[0])), glm::length(Vector3(matrix[1])),
          glm::length(Vector3(matrix[2]))};
}

// Scales read back from an animated chain of bones wobble in their last bits from frame to
// frame; only a real change (more than a hundredth of a percent) rebuilds the shape, which
// would otherwise take the object out of the broadphase and put it back every step.
constexpr float kScaleTolerance = 1e-4f;

bool SameScale(Vector3 scale, Vector3 built) {
  const Vector3 difference = glm::abs(scale - built);
  const Vector3 allowed = kScaleTolerance * glm::max(glm::abs(built), Vector3(kMinScale));
  return glm::all(glm::lessThanEqual(difference, allowed));
}

Quaternion RotationOf(const Matrix4& matrix) {
  // Scale has to come out of the columns before the quaternion is read, since quat_cast expects
  // unit axes; the floor avoids dividing by zero.
  const Vector3 scale = glm::max(ScaleOf(matrix), Vector3(kMinScale));
  const glm::mat3 basis(Vector3(matrix[0]) / scale.x, Vector3(matrix[1]) / scale.y,
                        Vector3(matrix[2]) / scale.z);
  return glm::normalize(glm::quat_cast(basis));
}

// Where a shape goes: the collider's centre through the node's matrix, turned
// with the node unless the shape stays upright.
btTransform PlacementOf(const Matrix4& matrix, Vector3 center, bool upright) {
  // The w of 1 lets the matrix's translation apply, so the centre is moved, turned and scaled with
  // the node.
  const Vector3 origin(matrix * Vector4(center, 1.0f));
  return ToBullet(origin, upright ? kQuaternionIdentity : RotationOf(matrix));
}

// Scale applies first, then rotation, then translation, so a node's scale does not stretch its own
// position.
Matrix4 LocalMatrix(const Node& node) {
  const Transform& transform = node.transform();
  Matrix4 matrix = glm::translate(Matrix4(1.0f), transform.localPosition());
  matrix *= glm::mat4_cast(transform.localRotation());
  return glm::scale(matrix, transform.localScale());
}

// A part's node in its body's unscaled frame, built from local matrices only,
// so it stays bit-for-bit the same while just the body moves.
Matrix4 PartMatrix(const Node& part, const Node& bodyNode, Vector3 bodyScale) {
  Matrix4 chain(1.0f);
  // Walks from the part up to the body's node and puts each parent's matrix in front. The body's
  // own matrix is left out, so a collider on the body's node itself gets the identity here.
  for (const Node* node = &part; node != nullptr && node != &bodyNode; node = node->parent()) {
    chain = LocalMatrix(*node) * chain;
  }
  // Bullet's body transform carries no scale, so the body's scale is put into its parts instead.
  // With a body scaled by 2, a child at local x = 1 lands at x = 2.
  return glm::scale(Matrix4(1.0f), bodyScale) * chain;
}

// Bullet damps by (1 - d)^dt; a drag divides the speed by (1 + drag * dt) per step.
float DampingFor(float drag) {
  if (drag <= 0.0f) {
    return 0.0f;
  }
  // For a drag of 6, one step keeps 1 / 1.1 = 0.909 of the speed. Raised to the 60th power that
  // leaves about 0.0033 after a second, so the damping is about 0.9967, and Bullet's (1 -
  // d)^(1/60) gives 0.909 again.
  const double perStep = 1.0 / (1.0 + drag * kFixedStep);
  return static_cast<float>(std::clamp(1.0 - std::pow(perStep, 1.0 / kFixedStep), 0.0, 1.0));
}

// A bouncy ball bounces off a dead floor: the livelier surface wins.
btScalar CombineRestitution(const btCollisionObject* body0, const btCollisionObject* body1) {
  return std::max(body0->getRestitution(), body1->getRestitution());
}

// Averages the two surfaces, where Bullet by default multiplies them: 0.6 on 0.2 gives 0.4.
btScalar CombineFriction(const btCollisionObject* body0, const btCollisionObject* body1) {
  return (body0->getFriction() + body1->getFriction()) * 0.5f;
}

int GroupOf(int layer) {
  return static_cast<int>(LayerBit(layer));
}

// Removes in constant time by moving the last entry into the gap: taking slot 1 out of four puts
// the entry of slot 3 there and renumbers it. The order of the vector is not kept. The local
// pointer holds the removed entry alive until the return; after that the caller's reference
// dangles.
template <typename Entry>
void SwapRemove(std::vector<std::unique_ptr<Entry>>& entries, Entry& entry) {
  const size_t slot = entry.slot;
  std::unique_ptr<Entry> removed = std::move(entries[slot]);
  if (slot + 1 != entries.size()) {
    entries[slot] = std::move(entries.back());
    entries[slot]->slot = slot;
  }
  entries.pop_back();
}

}  // namespace

BulletScene::BulletScene(World& world) : world_(world) {
  ghostPairs_ = std::make_unique<btGhostPairCallback>();
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  // Ghost objects, which triggers use, collect their overlaps through this callback; without it
  // their lists would stay empty.
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostPairs_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                        solver_.get(), configuration_.get());
  dynamics_->setGravity(ToBullet(PhysicsWorld::kDefaultGravity));
  // Static colliders sleep; SyncFromNodes refreshes the bounds of what it moves.
  dynamics_->setForceUpdateAllAabbs(false);
  // These two hooks are globals of Bullet, so they apply to every dynamics world in the process,
  // not just this one.
  gCalculateCombinedRestitutionCallback = &CombineRestitution;
  gCalculateCombinedFrictionCallback = &CombineFriction;
}

BulletScene::~BulletScene() {
  // Colliders and rigidbodies can outlive the scene, so their entry pointers are cleared along the
  // way. No exit events are sent and no velocities are saved here.
  for (auto& body : bodies_) {
    if (body->body && body->body->isInWorld()) {
      dynamics_->removeRigidBody(body->body.get());
    }
    body->rigidbody->entry_ = nullptr;
  }
  for (auto& entry : colliders_) {
    if (entry->object) {
      dynamics_->removeCollisionObject(entry->object.get());
    }
    entry->collider->entry_ = nullptr;
  }
  // Bodies go first, because their compounds point at child shapes held through the collider
  // entries.
  bodies_.clear();
  colliders_.clear();
}

ColliderEntry* BulletScene::EntryOf(const Collider& collider) {
  return collider.entry_;
}

BodyEntry* BulletScene::EntryOf(const Rigidbody& rigidbody) {
  return rigidbody.entry_;
}

// ---- Colliders entering and leaving -------------------------------------------

void BulletScene::Add(Collider& collider) {
  // Adding a collider twice does nothing. The entry is linked and stored even if Bind finds no
  // usable shape, so that a later sync can try again.
  if (collider.entry_ != nullptr) {
    return;
  }
  auto entry = std::make_unique<ColliderEntry>(collider);
  entry->slot = colliders_.size();
  collider.entry_ = entry.get();
  colliders_.push_back(std::move(entry));
  Bind(*collider.entry_);
}

void BulletScene::Remove(Collider& collider) {
  ColliderEntry* entry = collider.entry_;
  if (entry == nullptr) {
    return;
  }
  // Events are collected while the entry still exists and dispatched only after it is gone, so a
  // listener that adds or removes colliders meets a consistent list. The entry pointer must not be
  // used after SwapRemove.
  std::vector<TriggerEvent> events;
  Unbind(*entry, events);
  triggers_.ColliderLeft(collider, events);
  collider.entry_ = nullptr;
  SwapRemove(colliders_, *entry);
  Dispatch(events);
}

void BulletScene::Forget(Collider& collider) {
  filter_.Forget(collider);
}

void BulletScene::RebindBelow(Node& root) {
  std::vector<TriggerEvent> events;
  for (Collider* collider : root.GetComponentsInChildren<Collider>(true)) {
    ColliderEntry* entry = collider->entry_;
    // Characters and triggers are passed over, since RoleFor settles their role without looking
    // for a rigidbody.
    if (entry == nullptr ||
        (entry->role != ColliderRole::Static && entry->role != ColliderRole::BodyPart)) {
      continue;
    }
    Rigidbody* owner = nullptr;
    RoleFor(*collider, owner);
    const Rigidbody* current = entry->body != nullptr ? entry->body->rigidbody : nullptr;
    // Colliders whose nearest rigidbody stays the same are left alone, such as those below a
    // nested rigidbody when an outer one comes or goes.
    if (owner != current) {
      Unbind(*entry, events);
      Bind(*entry);
    }
  }
  Dispatch(events);
}

// Takes one collider's changes at once instead of at the next physics phase; a collider outside
// the scene is ignored.
void BulletScene::RefreshShape(Collider& collider) {
  if (collider.entry_ == nullptr) {
    return;
  }
  std::vector<TriggerEvent> events;
  SyncCollider(*collider.entry_, events);
  Dispatch(events);
}

// The order of the tests decides. A character stays one even with isTrigger set, a trigger never
// joins a body, and a mesh stays static even below a rigidbody. What remains belongs to the
// nearest rigidbody, starting at the collider's own node, or is static; owner is non-null for a
// body part and null otherwise.
ColliderRole BulletScene::RoleFor(const Collider& collider, Rigidbody*& owner) {
  owner = nullptr;
  if (dynamic_cast<const CharacterController*>(&collider) != nullptr) {
    return ColliderRole::Character;
  }
  if (collider.isTrigger) {
    return ColliderRole::Trigger;
  }
  if (collider.Shape().kind == ColliderShape::Kind::Mesh) {
    return ColliderRole::Static;
  }
  for (const Node* node = &collider.node(); node != nullptr; node = node->parent()) {
    // Passing over a leaving rigidbody lets the walk go on, so its colliders can join one higher
    // up.
    if (auto* rigidbody = node->GetComponent<Rigidbody>(); rigidbody && !rigidbody->leaving_) {
      owner = rigidbody;
      return ColliderRole::BodyPart;
    }
  }
  return ColliderRole::Static;
}

// Records the values that SyncCollider later compares against, then builds the Bullet side. The
// entry must be unbound at this point. For a body part, AddPart fills in the pose and scale keys,
// as they are relative to the body.
void BulletScene::Bind(ColliderEntry& entry) {
  Collider& collider = *entry.collider;
  Rigidbody* owner = nullptr;
  entry.role = RoleFor(collider, owner);
  entry.shapeKey = collider.Shape();
  entry.centerKey = collider.center;
  entry.triggerKey = collider.isTrigger;
  entry.layer = collider.node().layer();
  if (entry.role == ColliderRole::BodyPart) {
    AddPart(entry, *owner);
    return;
  }
  const Matrix4 world = collider.node().transform().LocalToWorldMatrix();
  entry.poseKey = world;
  entry.scaleKey = ScaleOf(world);
  entry.shape = shapes_.Build(entry.shapeKey, entry.scaleKey);
  if (entry.shape.shape == nullptr) {
    return;  // an empty mesh stays out until it gets triangles
  }
  AddStandalone(entry, PlacementOf(world, collider.center, entry.role == ColliderRole::Character));
  if (entry.role == ColliderRole::Trigger) {
    triggers_.Track(entry);
  }
}

// Takes apart whatever Bind made and copes with an entry that has neither object nor body. The
// entry itself stays in the list, ready for another Bind. Removing a body's last part destroys the
// body too, so references to it must not be used afterwards.
void BulletScene::Unbind(ColliderEntry& entry, std::vector<TriggerEvent>& events) {
  if (entry.role == ColliderRole::Trigger) {
    triggers_.Untrack(entry, events);
  }
  if (entry.object) {
    dynamics_->removeCollisionObject(entry.object.get());
    entry.object.reset();
  }
  if (entry.body != nullptr) {
    RemovePart(entry);
  }
  // Dropped last, since until here the object or the compound still pointed at the shape.
  entry.shape = {};
}

void BulletScene::AddStandalone(ColliderEntry& entry, const btTransform& pose) {
  const Collider& collider = *entry.collider;
  int flags = 0;
  int activation = DISABLE_DEACTIVATION;
  switch (entry.role) {
    case ColliderRole::Trigger:
      // A ghost object gathers what overlaps it, and the flag keeps it from pushing anything.
      entry.object = std::make_unique<btGhostObject>();
      flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
      break;
    case ColliderRole::Character:
      // Kinematic, so Bullet never moves the character itself; with deactivation disabled it stays
      // awake.
      entry.object = std::make_unique<btCollisionObject>();
      flags = btCollisionObject::CF_KINEMATIC_OBJECT;
      break;
    default:
      // Sleeping statics keep Bullet from testing them against each other.
      entry.object = std::make_unique<btCollisionObject>();
      flags = btCollisionObject::CF_STATIC_OBJECT;
      activation = ISLAND_SLEEPING;
      break;
  }
  btCollisionObject& object = *entry.object;
  object.setCollisionShape(entry.shape.shape);
  object.setWorldTransform(pose);
  object.setCollisionFlags(flags);
  object.forceActivationState(activation);
  // The pointer is stored as void*, so it has to be converted to ObjectOwner* first: reading it
  // back as that type then gives the right address for collider and body entries alike.
  object.setUserPointer(static_cast<ObjectOwner*>(&entry));
  object.setFriction(collider.friction);
  object.setRestitution(collider.bounciness);
  dynamics_->addCollisionObject(&object, GroupOf(entry.layer), filter_.CollidesWith(entry.layer));
}

// ---- Rigidbodies -----------------------------------------------------------------

BodyEntry& BulletScene::BodyFor(Rigidbody& rigidbody) {
  if (rigidbody.entry_ != nullptr) {
    return *rigidbody.entry_;
  }
  // Makes just the entry and an empty compound. The Bullet body waits for RefreshBody, when there
  // are parts to work out its inertia from. The scale must be known by then, because PartMatrix
  // multiplies it into each part.
  auto body = std::make_unique<BodyEntry>(rigidbody);
  body->slot = bodies_.size();
  body->compound = std::make_unique<btCompoundShape>(true);
  const Matrix4 world = rigidbody.node().transform().LocalToWorldMatrix();
  body->poseKey = world;
  body->scale = ScaleOf(world);
  rigidbody.entry_ = body.get();
  bodies_.push_back(std::move(body));
  return *rigidbody.entry_;
}

void BulletScene::AddPart(ColliderEntry& entry, Rigidbody& rigidbody) {
  BodyEntry& body = BodyFor(rigidbody);
  const Collider& collider = *entry.collider;
  const Matrix4 part = PartMatrix(collider.node(), rigidbody.node(), body.scale);
  entry.poseKey = part;
  entry.scaleKey = ScaleOf(part);
  entry.shape = shapes_.Build(entry.shapeKey, entry.scaleKey);
  if (entry.shape.shape == nullptr) {
    if (body.parts.empty()) {
      DestroyBody(body);
    }
    return;
  }
  // The body leaves the world before its compound changes, as contacts and pairs refer to the old
  // children; RefreshBody puts it back.
  if (body.body && body.body->isInWorld()) {
    dynamics_->removeRigidBody(body.body.get());
  }
  body.compound->addChildShape(PlacementOf(part, collider.center, false), entry.shape.shape);
  entry.body = &body;
  // A part's index is the same in the list and in the compound, so both must grow and shrink
  // together. The third part gets index 2 in each.
  entry.partIndex = static_cast<int>(body.parts.size());
  body.parts.push_back(&entry);
  RefreshBody(body);
}

void BulletScene::RemovePart(ColliderEntry& entry) {
  BodyEntry& body = *entry.body;
  const int index = entry.partIndex;
  if (body.body && body.body->isInWorld()) {
    dynamics_->removeRigidBody(body.body.get());
  }
  // Bullet moves the last child into the freed slot; the list follows suit.
  body.compound->removeChildShapeByIndex(index);
  // Removing A from A, B, C leaves C, B, with C renumbered to 0. If the removed part is the last
  // one, it is assigned to itself, which is why its own index is reset to -1 only afterwards.
  body.parts[index] = body.parts.back();
  body.parts[index]->partIndex = index;
  body.parts.pop_back();
  entry.body = nullptr;
  entry.partIndex = -1;
  if (body.parts.empty()) {
    DestroyBody(body);
  } else {
    RefreshBody(body);
  }
}

// Copies the rigidbody's settings and rebuilds what depends on them or on the parts, making the
// Bullet body on the first call. The body is taken out and added again because Bullet reads its
// filter, gravity and static or dynamic kind on entry.
void BulletScene::RefreshBody(BodyEntry& body) {
  Rigidbody& rigidbody = *body.rigidbody;
  if (body.body && body.body->isInWorld()) {
    dynamics_->removeRigidBody(body.body.get());
  }
  body.mass = rigidbody.mass;
  body.kinematic = rigidbody.isKinematic;
  body.useGravity = rigidbody.useGravity;
  body.freezeRotation = rigidbody.freezeRotation;
  body.drag = rigidbody.drag;
  body.angularDrag = rigidbody.angularDrag;
  body.layer = rigidbody.node().layer();

  // Bullet treats a mass of zero as immovable, which suits a kinematic body; a dynamic one is kept
  // at a gram or more.
  const float mass = body.kinematic ? 0.0f : std::max(body.mass, kMinMass);
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (!body.kinematic) {
    body.compound->calculateLocalInertia(mass, inertia);
  }
  if (!body.body) {
    const Transform& transform = rigidbody.node().transform();
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.compound.get(), inertia);
    info.m_startWorldTransform = PlacementOf(body.poseKey, kVectorZero, false);
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(static_cast<ObjectOwner*>(&body));
    // Velocities set before the body existed, or saved by DestroyBody, take effect here.
    body.body->setLinearVelocity(ToBullet(rigidbody.pendingVelocity_));
    body.body->setAngularVelocity(ToBullet(rigidbody.pendingAngularVelocity_ * kRadiansPerDegree));
    // Without these keys the next SyncBody would take the node's unchanged pose for a teleport.
    body.localPositionKey = transform.localPosition();
    body.localRotationKey = transform.localRotation();
  } else {
    body.body->setCollisionShape(body.compound.get());
    body.body->setMassProps(mass, inertia);
  }

  btRigidBody& rigid = *body.body;
  // Read after the mass is set, because setting the mass itself switches the static flag on or
  // off.
  int flags = rigid.getCollisionFlags();
  flags = body.kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                         : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  rigid.setCollisionFlags(flags);
  rigid.updateInertiaTensor();
  rigid.setDamping(DampingFor(body.drag), DampingFor(body.angularDrag));
  rigid.setAngularFactor(body.freezeRotation ? 0.0f : 1.0f);
  // Has to come before addRigidBody, which hands the world's gravity to dynamic bodies without
  // this flag.
  rigid.setFlags(body.useGravity ? (rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                                 : (rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY));
  // Clears what an earlier stay in the world with gravity on left behind, since addRigidBody will
  // not touch it.
  if (!body.useGravity) {
    rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }

  // A Bullet body has a single surface, so the highest value among its parts counts: parts with
  // friction 0.2 and 0.6 make a body of 0.6.
  float friction = 0.0f;
  float bounciness = 0.0f;
  for (const ColliderEntry* part : body.parts) {
    friction = std::max(friction, part->collider->friction);
    bounciness = std::max(bounciness, part->collider->bounciness);
  }
  rigid.setFriction(friction);
  rigid.setRestitution(bounciness);

  // Small fast bodies (grenades) would pass through thin walls in one step:
  // sweep a ball inside the body whenever it moves more than its own size.
  btVector3 low;
  btVector3 high;
  body.compound->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 half = (high - low) * 0.5f;
  // Half the thinnest side: bounds of 1 x 0.2 x 0.5 give a threshold of 0.1 and a ball of radius
  // 0.09. A threshold of zero turns the sweep off.
  const float smallest = std::max(0.0f, std::min({half.x(), half.y(), half.z()}));
  rigid.setCcdMotionThreshold(smallest);
  rigid.setCcdSweptSphereRadius(smallest * 0.9f);

  // Forced, because the plain setter cannot leave DISABLE_DEACTIVATION, and a body switched from
  // kinematic to dynamic must be able to sleep again.
  rigid.forceActivationState(body.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  rigid.setDeactivationTime(0.0f);
  dynamics_->addRigidBody(&rigid, GroupOf(body.layer), filter_.CollidesWith(body.layer));
  body.partsChanged = false;
}

void BulletScene::DestroyBody(BodyEntry& body) {
  Rigidbody& rigidbody = *body.rigidbody;
  if (body.body) {
    if (body.body->isInWorld()) {
      dynamics_->removeRigidBody(body.body.get());
    }
    // Saved so that a body built again later, say after its only collider was swapped, goes on at
    // the same speed.
    rigidbody.pendingVelocity_ = ToEngine(body.body->getLinearVelocity());
    rigidbody.pendingAngularVelocity_ =
        ToEngine(body.body->getAngularVelocity()) / kRadiansPerDegree;
  }
  rigidbody.entry_ = nullptr;
  // Frees the entry, so callers must not touch body after this returns.
  SwapRemove(bodies_, body);
}

// ---- The frame -------------------------------------------------------------------

void BulletScene::OnPhysicsPhase() {
  const Clock& clock = world_.clock();
  const double delta = clock.deltaTime();
  // Paused time adds nothing to the accumulator and leaves nodes, bodies and triggers as they are.
  if (clock.timeScale() <= 0.0 || delta <= 0.0) {
    return;
  }
  accumulator_ += delta;
  int steps = 0;
  // A frame of 0.05 s gives three steps. The third is allowed by the slack and leaves the
  // accumulator a few billionths below zero, which the clamp further down sets back to zero.
  while (accumulator_ + kStepSlack >= kFixedStep && steps < PhysicsWorld::kMaxSubsteps) {
    accumulator_ -= kFixedStep;
    ++steps;
  }
  // A frame of 0.1 s is due six steps but gets four; the two left over are dropped. A remainder
  // shorter than one step is kept for the next frame.
  if (accumulator_ + kStepSlack >= kFixedStep) {
    accumulator_ = 0.0;  // the frame was too long: drop what the cap left over
  }
  accumulator_ = std::max(accumulator_, 0.0);
  // Frames shorter than a step can end here, so node changes wait for the next frame that steps,
  // or for an explicit sync.
  if (steps == 0) {
    return;
  }

  // Take what game code moved, step, give dynamic bodies' poses back.
  SyncFromNodes();
  for (int i = 0; i < steps; ++i) {
    // With zero substeps Bullet takes exactly one step of the given length and leaves its own time
    // accumulator and interpolation out of it.
    dynamics_->stepSimulation(PhysicsWorld::kFixedStep, 0, PhysicsWorld::kFixedStep);
    ++stepCount_;
  }
  WriteBackBodies();

  // Report what triggers gained and lost.
  std::vector<TriggerEvent> events;
  triggers_.Update(*dynamics_, events);
  Dispatch(events);
}

void BulletScene::SyncFromNodes() {
  std::vector<TriggerEvent> events;
  // Bodies come first: SyncBody refreshes the scale that their parts are measured with in the loop
  // below.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    SyncBody(*bodies_[i]);
  }
  // Entries stay in place while syncing; rebinding changes only their insides. Most colliders
  // have not changed, and the time goes in fetching them: the next ones are asked for early.
  constexpr size_t kEntriesAhead = 8;
  // The entry is asked for eight places ahead and its collider four, so the entry has time to
  // arrive before its collider pointer is read. These are hints and do not affect the result.
  constexpr size_t kCollidersAhead = 4;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    if (i + kEntriesAhead < colliders_.size()) {
      __builtin_prefetch(colliders_[i + kEntriesAhead].get());
    }
    if (i + kCollidersAhead < colliders_.size()) {
      const ColliderEntry& ahead = *colliders_[i + kCollidersAhead];
      __builtin_prefetch(ahead.collider);
      __builtin_prefetch(&ahead.poseKey);
    }
    SyncCollider(*colliders_[i], events);
  }
  // A body's bounds are updated once, after all of its parts have moved, instead of once for each
  // part.
  for (auto& body : bodies_) {
    if (body->partsChanged && body->body) {
      dynamics_->updateSingleAabb(body->body.get());
      body->partsChanged = false;
    }
  }
  // Waits until the loops are done, as a listener could change the lists they run over.
  Dispatch(events);
}

void BulletScene::SyncBody(BodyEntry& body) {
  const Rigidbody& rigidbody = *body.rigidbody;
  const Node& node = rigidbody.node();
  if (!body.body) {
    return;
  }
  // The settings are public fields that game code writes directly, so a change shows only by
  // comparing them with the copies from the last refresh.
  if (rigidbody.mass != body.mass || rigidbody.isKinematic != body.kinematic ||
      rigidbody.useGravity != body.useGravity || rigidbody.freezeRotation != body.freezeRotation ||
      rigidbody.drag != body.drag || rigidbody.angularDrag != body.angularDrag ||
      node.layer() != body.layer) {
    RefreshBody(body);
  }
  const Transform& transform = node.transform();
  const Matrix4 world = transform.LocalToWorldMatrix();
  body.scale = ScaleOf(world);
  btRigidBody& rigid = *body.body;
  if (body.kinematic) {
    // Compared in world space, so a kinematic body also follows a moving parent.
    if (world != body.poseKey) {
      body.poseKey = world;
      // Sets just the world transform: Bullet works out a kinematic body's velocity from the step
      // since its previous pose, and pushes dynamic bodies with it.
      rigid.setWorldTransform(PlacementOf(world, kVectorZero, false));
      dynamics_->updateSingleAabb(&rigid);
    }
    return;
  }
  // A dynamic body's node only changes under game code: that is a teleport.
  if (transform.localPosition() != body.localPositionKey ||
      transform.localRotation() != body.localRotationKey) {
    body.localPositionKey = transform.localPosition();
    body.localRotationKey = transform.localRotation();
    const btTransform placed = PlacementOf(world, kVectorZero, false);
    rigid.setWorldTransform(placed);
    rigid.setInterpolationWorldTransform(placed);
    rigid.activate(true);
    dynamics_->updateSingleAabb(&rigid);
  }
}

void BulletScene::SyncCollider(ColliderEntry& entry, std::vector<TriggerEvent>& events) {
  Collider& collider = *entry.collider;
  // A character keeps its role whatever isTrigger says, and its shape stays upright when its node
  // turns.
  const bool fixedRole = entry.role == ColliderRole::Character;
  if (!fixedRole && collider.isTrigger != entry.triggerKey) {
    // A changed trigger flag means another role and another kind of Bullet object, so everything
    // is rebuilt.
    Unbind(entry, events);
    Bind(entry);
    return;
  }
  const ColliderShape shape = collider.Shape();

  if (entry.role == ColliderRole::BodyPart) {
    BodyEntry& body = *entry.body;
    // Relative to the body, so a part that merely rides along compares equal and costs nothing
    // more.
    const Matrix4 part = PartMatrix(collider.node(), body.rigidbody->node(), body.scale);
    if (shape != entry.shapeKey || !SameScale(ScaleOf(part), entry.scaleKey)) {
      // Unbinding may destroy the body along with its last part; the reference above is dead from
      // here on, hence the immediate return.
      Unbind(entry, events);
      Bind(entry);
      return;
    }
    if (part != entry.poseKey || collider.center != entry.centerKey) {
      entry.poseKey = part;
      entry.centerKey = collider.center;
      // Moves the child inside the compound without a rebuild. The flag leaves the broadphase
      // update to SyncFromNodes.
      body.compound->updateChildTransform(entry.partIndex,
                                          PlacementOf(part, collider.center, false), true);
      body.partsChanged = true;
    }
    return;
  }

  // The last shape came out empty, so there is nothing to move until the collider describes
  // another one.
  if (!entry.object) {
    if (shape != entry.shapeKey) {
      Unbind(entry, events);
      Bind(entry);
    }
    return;
  }
  btCollisionObject& object = *entry.object;
  const Matrix4 world = collider.node().transform().LocalToWorldMatrix();
  // The pose's scale was the shape's (within the tolerance) when it was taken: most colliders
  // have not moved since, and need no scale read back.
  const bool moved = world != entry.poseKey;
  if (shape != entry.shapeKey || (moved && !SameScale(ScaleOf(world), entry.scaleKey))) {
    const Vector3 scale = ScaleOf(world);
    BuiltShape built = shapes_.Build(shape, scale);
    // The collider has lost its geometry: rebinding takes its object out of the world and keeps
    // the entry waiting.
    if (built.shape == nullptr) {
      Unbind(entry, events);
      Bind(entry);
      return;
    }
    // A new shape invalidates the pair algorithms Bullet keeps for the old one.
    dynamics_->removeCollisionObject(&object);
    // Replacing the held shape while the object still points at the old one is possible here
    // because the object is out of the world.
    entry.shape = std::move(built);
    entry.shapeKey = shape;
    entry.scaleKey = scale;
    object.setCollisionShape(entry.shape.shape);
    dynamics_->addCollisionObject(&object, GroupOf(entry.layer), filter_.CollidesWith(entry.layer));
  }
  // A character is placed upright here, as it was in Bind, so turning its node moves the centre
  // but not the shape.
  if (moved || collider.center != entry.centerKey) {
    entry.poseKey = world;
    entry.centerKey = collider.center;
    object.setWorldTransform(PlacementOf(world, collider.center, fixedRole));
    dynamics_->updateSingleAabb(&object);
  }
  if (collider.node().layer() != entry.layer) {
    entry.layer = collider.node().layer();
    UpdateFilter(object, entry.layer);
  }
  object.setFriction(collider.friction);
  object.setRestitution(collider.bounciness);
}

void BulletScene::WriteBackBodies() {
  for (auto& body : bodies_) {
    // A kinematic body takes its pose from the node, and a sleeping one has not moved, so neither
    // is written back.
    if (body->kinematic || !body->body || !body->body->isActive()) {
      continue;
    }
    const btTransform& placed = body->body->getWorldTransform();
    Transform& transform = body->rigidbody->node().transform();
    transform.SetPositionAndRotation(ToEngine(placed.getOrigin()), ToEngine(placed.getRotation()));
    // Read back from the transform instead of copied from Bullet: the conversion to the parent's
    // space rounds, and SyncBody would take the difference for a teleport.
    body->localPositionKey = transform.localPosition();
    body->localRotationKey = transform.localRotation();
  }
}

// ---- Settings ----------------------------------------------------------------------

Vector3 BulletScene::gravity() const {
  return ToEngine(dynamics_->getGravity());
}

void BulletScene::SetGravity(Vector3 gravity) {
  dynamics_->setGravity(ToBullet(gravity));
  // Bullet only tells bodies that are awake; sleeping ones learn it here.
  for (auto& body : bodies_) {
    if (body->body && !body->kinematic && body->useGravity) {
      body->body->setGravity(ToBullet(gravity));
      // A body at rest would otherwise hang in place under the new gravity until something woke
      // it.
      body->body->activate(true);
    }
  }
}

void BulletScene::UpdateFilter(btCollisionObject& object, int layer) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  // An object outside the broadphase has no proxy; it gets its filter when it is added.
  if (proxy == nullptr) {
    return;
  }
  // Written before the refresh, which carries group and mask over from the old proxy to the new
  // one.
  proxy->m_collisionFilterGroup = GroupOf(layer);
  proxy->m_collisionFilterMask = static_cast<int>(filter_.CollidesWith(layer));
  // A new proxy drops the old pairs; the next step finds the allowed ones.
  dynamics_->refreshBroadphaseProxy(&object);
}

// Proxies hold copies of the layer masks, so a change to the matrix has to be pushed to them. Body
// parts have no object of their own and are covered by their body, which uses the layer of the
// rigidbody's node.
void BulletScene::RefreshLayerFilters() {
  for (auto& entry : colliders_) {
    if (entry->object) {
      UpdateFilter(*entry->object, entry->layer);
    }
  }
  for (auto& body : bodies_) {
    if (body->body && body->body->isInWorld()) {
      UpdateFilter(*body->body, body->layer);
    }
  }
}

// Pairs are filtered when they form, so those already formed must be dropped for a changed rule to
// apply. For a body part, the proxy of the whole body is refreshed.
void BulletScene::RefreshPairs(const Collider& collider) {
  const ColliderEntry* entry = collider.entry_;
  if (entry == nullptr) {
    return;
  }
  btCollisionObject* object = entry->object            ? entry->object.get()
                              : entry->body != nullptr ? entry->body->body.get()
                                                       : nullptr;
  if (object != nullptr && object->getBroadphaseHandle() != nullptr) {
    dynamics_->refreshBroadphaseProxy(object);
  }
}

void BulletScene::PlaceCharacter(ColliderEntry& entry, Vector3 center) {
  if (!entry.object) {
    return;
  }
  // The object goes straight to the given centre. The keys are then read from the node, so the
  // node must already be in its new place; the next sync then sees no move to repeat.
  entry.object->setWorldTransform(ToBullet(center, kQuaternionIdentity));
  dynamics_->updateSingleAabb(entry.object.get());
  entry.poseKey = entry.collider->node().transform().LocalToWorldMatrix();
  entry.centerKey = entry.collider->center;
}

// ---- Trigger events -----------------------------------------------------------------

namespace {

void Deliver(Node& node, Collider& other, bool enter) {
  if (node.IsBeingDestroyed()) {
    return;
  }
  // A listener may add or remove components; hear from those present now.
  std::vector<Handle<Component>> listeners;
  listeners.reserve(node.components().size());
  for (const auto& component : node.components()) {
    listeners.emplace_back(component.get());
  }
  const Handle<Collider> otherHandle(other);
  for (const Handle<Component>& handle : listeners) {
    Component* listener = handle.Get();
    // Checked again for each listener, because an earlier one may have destroyed or disabled it,
    // or destroyed the other collider.
    if (listener == nullptr || !listener->IsActiveAndEnabled() || !otherHandle) {
      continue;
    }
    if (enter) {
      listener->OnTriggerEnter(other);
    } else {
      listener->OnTriggerExit(other);
    }
  }
}

}  // namespace

// Events hold handles, so a pair that lost either collider since it was recorded is skipped. Enter
// events must also still hold in the tracker; exit events are passed on without that test.
void BulletScene::Dispatch(const std::vector<TriggerEvent>& events) {
  for (const TriggerEvent& event : events) {
    Collider* trigger = event.trigger.Get();
    Collider* other = event.other.Get();
    if (trigger == nullptr || other == nullptr) {
      continue;
    }
    // An earlier listener may have taken the pair apart again.
    if (event.enter &&
        (trigger->entry_ == nullptr || !TriggerTracker::Holds(*trigger->entry_, *other))) {
      continue;
    }
    Deliver(trigger->node(), *other, event.enter);
    // The other side hears the same event with the trigger as its argument.
    if (event.toOther) {
      Deliver(other->node(), *trigger, event.enter);
    }
  }
}

}  // namespace engine::physics_internal
