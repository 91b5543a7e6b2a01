#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <glm/gtx/compatibility.hpp>

#include "platform/Behaviour.h"
#include "platform/CharacterController.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"

namespace kestrel {

namespace {

// Broadphase groups: only pairs that need contacts in the simulation meet there. Triggers
// find their overlaps with their own tests after the step, and every query filters for itself.
constexpr int kStaticGroup = 1;
constexpr int kKinematicGroup = 2;
constexpr int kDynamicGroup = 4;
constexpr int kCharacterGroup = 8;
constexpr int kTriggerGroup = 16;
constexpr int kDynamicMask = kStaticGroup | kKinematicGroup | kDynamicGroup | kCharacterGroup;

// Rays and sweeps are cut to this length so that float precision holds along them.
constexpr float kMaxQueryDistance = 10000.f;
// Bodies closer than this touch.
constexpr float kTouchDistance = 0.01f;
// A sweep ignores surfaces it slides along or moves away from.
constexpr float kLeavingDot = 1e-3f;
// Marks a Bullet object that belongs to something that moves: a rigid body (a trigger on its
// object included) or a character controller. A trigger pair needs one of those.
constexpr int kMobile = 1;

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform ToBt(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

bool Finite(const glm::vec3& v) { return glm::all(glm::isfinite(v)); }
bool Finite(const glm::quat& q) { return glm::all(glm::isfinite(glm::vec4(q.x, q.y, q.z, q.w))); }

bool Valid(const WorldPose& p) { return Finite(p.position) && Finite(p.rotation) && Finite(p.scale); }

std::unique_ptr<btConvexShape> MakeShape(const ColliderGeometry& g) {
  switch (g.kind) {
    case ShapeKind::Box: return std::make_unique<btBoxShape>(ToBt(g.halfExtents));
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(g.radius);
    case ShapeKind::Capsule: break;
  }
  const float length = 2.f * g.halfLength;
  if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, length);
  if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, length);
  return std::make_unique<btCapsuleShape>(g.radius, length);
}

GameObject* OwnerOf(const btCollisionObject& o) { return static_cast<GameObject*>(o.getUserPointer()); }

bool InTree(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Layers and the ignored tree are checked on the Bullet object before any shape test;
// triggers on the collider hit, whose flag may have changed since the last step.
bool Passes(const btCollisionObject& o, const QueryFilter& f) {
  const GameObject* owner = OwnerOf(o);
  if (!LayerMask::Contains(f.layerMask, owner->layer())) return false;
  return !(f.ignoreTree && InTree(owner, f.ignoreTree));
}

// The collider of a hit. A rigid body's compound shape names the child that was struck.
Collider* ColliderAt(const btCollisionObject& o, int child) {
  const btCollisionShape* s = o.getCollisionShape();
  if (s->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(s);
    if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
    s = compound->getChildShape(child);
  }
  return static_cast<Collider*>(s->getUserPointer());
}

bool Accepts(const Collider* c, const QueryFilter& f) { return c && (f.queryTriggers || !c->isTrigger); }

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

btVector3 WorldNormal(const btCollisionObject& o, const btVector3& normal, bool inWorldSpace) {
  btVector3 n = inWorldSpace ? normal : o.getWorldTransform().getBasis() * normal;
  return n.fuzzyZero() ? n : n.normalized();
}

struct Found {
  Collider* collider = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float fraction = 1;
};

// Ray hits that pass the filter: the nearest only, or all of them. Looking for the nearest,
// objects whose bounds the ray enters beyond the nearest hit so far are not tested.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const QueryFilter& filter, bool nearestOnly, const btVector3& from, const btVector3& to)
      : filter_(filter), nearestOnly_(nearestOnly), from_(from) {
    const btVector3 d = to - from;
    for (int i = 0; i < 3; ++i) {
      inverse_[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
      signs_[i] = inverse_[i] < 0;
    }
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!Passes(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_)) return false;
    if (!nearest) return true;
    const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
    btScalar enter = 0;
    return btRayAabb2(from_, inverse_, signs_, bounds, enter, 0, m_closestHitFraction);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = ColliderAt(*r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    if (!Accepts(c, filter_)) return m_closestHitFraction;
    Found f{c, {}, ToGlm(WorldNormal(*r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace)), r.m_hitFraction};
    if (!nearestOnly_) {
      all.push_back(f);
      return m_closestHitFraction;
    }
    nearest = f;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  std::optional<Found> nearest;
  std::vector<Found> all;

 private:
  QueryFilter filter_;
  bool nearestOnly_;
  btVector3 from_;
  btVector3 inverse_;  // of the segment, for the bounds test
  unsigned int signs_[3];
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const QueryFilter& filter, const btVector3& direction) : filter_(filter), direction_(direction) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Passes(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = WorldNormal(*r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    if (n.dot(direction_) > -kLeavingDot) return m_closestHitFraction;
    Collider* c = ColliderAt(*r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!Accepts(c, filter_)) return m_closestHitFraction;
    hit = Found{c, ToGlm(r.m_hitPointLocal), ToGlm(n), r.m_hitFraction};
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  std::optional<Found> hit;

 private:
  QueryFilter filter_;
  btVector3 direction_;
};

// The inputs of a query as bit patterns, so that a remembered query is never mistaken for
// another one (0 and -0 differ, as they may in Bullet's arithmetic). Words go in by the handful,
// with one check of the room for each; the hash, which finds a question's place, is made once
// the question is complete.
class Signature {
 public:
  void Clear() { size_ = 0; }
  // Inline each, so that a signature is made in one stretch of code.
  [[gnu::always_inline]] void Add(std::uint32_t w) { *Room(1) = w; }
  [[gnu::always_inline]] void Add(float v) { Add(std::bit_cast<std::uint32_t>(v)); }
  [[gnu::always_inline]] void Add(int v) { Add(std::uint32_t(v)); }
  [[gnu::always_inline]] void Add(const void* p) {
    const auto bits = std::uint64_t(reinterpret_cast<std::uintptr_t>(p));
    std::uint32_t* w = Room(2);
    w[0] = std::uint32_t(bits);
    w[1] = std::uint32_t(bits >> 32);
  }
  [[gnu::always_inline]] void Add(const btVector3& v) { AddFloats(&v[0]); }
  [[gnu::always_inline]] void Add(const glm::vec3& v) { AddFloats(&v.x); }
  [[gnu::always_inline]] void Add(const btTransform& t) {
    for (int row = 0; row < 3; ++row) Add(t.getBasis()[row]);
    Add(t.getOrigin());
  }
  void CopyFrom(const Signature& o) {
    words_.assign(o.words_.begin(), o.words_.begin() + std::ptrdiff_t(o.size_));
    size_ = o.size_;
  }
  bool operator==(const Signature& o) const {
    return size_ == o.size_ && std::equal(words_.begin(), words_.begin() + std::ptrdiff_t(size_), o.words_.begin());
  }
  // Two words at a time; the high bits are the best mixed.
  std::uint64_t Hash() const {
    std::uint64_t hash = 0;
    std::size_t i = 0;
    for (; i + 2 <= size_; i += 2)
      hash = (hash ^ (std::uint64_t(words_[i]) | std::uint64_t(words_[i + 1]) << 32)) * 0x9e3779b97f4a7c15u;
    if (i < size_) hash = (hash ^ words_[i]) * 0x9e3779b97f4a7c15u;
    return hash;
  }

 private:
  [[gnu::always_inline]] std::uint32_t* Room(std::size_t n) {
    if (size_ + n > words_.size()) [[unlikely]]
      Grow();
    std::uint32_t* w = words_.data() + size_;
    size_ += n;
    return w;
  }
  [[gnu::noinline]] void Grow() { words_.resize(2 * words_.size() + 64); }
  // Three floats, as their bits.
  [[gnu::always_inline]] void AddFloats(const float* v) { std::memcpy(Room(3), v, 3 * sizeof(float)); }

  std::vector<std::uint32_t> words_;
  std::size_t size_ = 0;
};

// Rays and sweeps asked again exactly as before, whose walk through the broadphase meets the
// same objects in the same order, each still as it was, have the answer they had: a character
// standing still probes the same ground every frame, a sight line between two resting points is
// looked along again. Bullet's answer depends on nothing else: it tests the objects the walk
// meets one after the other, and the order decides between equal hits. A question is
// remembered from its second asking on, so that one asked once costs no more than its inputs;
// each has one place, found by its inputs, where a newer question may take its room.
class QueryMemo {
 public:
  enum Kind { kRay, kSweep };

  // Opens a question: its inputs go into the signature returned.
  Signature& Ask(Kind kind, const QueryFilter& filter) {
    asked_.Clear();
    asked_.Add(int(kind));
    asked_.Add(filter.layerMask);
    asked_.Add(int(filter.queryTriggers));
    asked_.Add(filter.ignoreTree);
    filter_ = filter;
    open_ = true;
    seen_ = false;
    recalled_ = false;
    idle_ = false;
    askedHash_.reset();
    return asked_;
  }

  // The objects the walk of the open question met, in its order: true when the question was
  // asked of them before, as they are now. A walk that meets nothing the filter takes leaves the
  // places alone: Bullet tests nothing for it, so there is nothing worth remembering (a bullet's
  // short step through open air would push out a question that is asked again).
  bool Recall(const std::vector<btBroadphaseProxy*>& met) {
    if (!open_) return false;
    taken_.clear();
    for (const btBroadphaseProxy* proxy : met)
      if (Passes(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_)) taken_.push_back(proxy);
    idle_ = taken_.empty();
    if (idle_) return false;
    // The hash first, from a table small enough to stay near: most questions kept are not this one.
    if (placeHashes_[PlaceIndex()] != AskedHash() || !(Place().question == asked_)) return false;
    met_.Clear();
    for (const btBroadphaseProxy* proxy : taken_) {
      const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o.getCollisionShape()->isCompound()) return false;  // a body's shapes are always tested
      AddObject(met_, o, *proxy, filter_);
    }
    Kept& k = Place();
    seen_ = true;
    recalled_ = k.metKnown && k.met == met_;
    return recalled_;
  }

  // Closes the question: the answer remembered, or Bullet's, which is kept.
  std::optional<Found> Answer(const std::optional<Found>& bullet) {
    open_ = false;
    if (idle_) return bullet;
    Kept& k = Place();
    if (recalled_) return k.answer;
    if (!seen_) {
      k.question.CopyFrom(asked_);
      placeHashes_[PlaceIndex()] = AskedHash();
    }
    k.metKnown = seen_;
    if (seen_) k.met.CopyFrom(met_);
    k.answer = bullet;
    return bullet;
  }

 private:
  static constexpr int kPlaceBits = 8;
  struct Kept {
    Signature question;
    bool metKnown = false;  // the objects met when it was last asked, in met
    Signature met;
    std::optional<Found> answer;
  };

  // The place of the open question, found by its inputs.
  std::uint64_t AskedHash() {
    if (!askedHash_) askedHash_ = asked_.Hash();
    return *askedHash_;
  }
  std::size_t PlaceIndex() { return AskedHash() >> (64 - kPlaceBits); }
  Kept& Place() { return kept_[PlaceIndex()]; }

  // The object as Bullet tests it: its pose, bounds and shape, its collider and whether the
  // filter takes that collider's hits.
  static void AddObject(Signature& s, const btCollisionObject& o, const btBroadphaseProxy& proxy,
                        const QueryFilter& filter) {
    const btCollisionShape& shape = *o.getCollisionShape();
    const Collider* collider = ColliderAt(o, -1);
    s.Add(collider);
    s.Add(int(Accepts(collider, filter)));
    s.Add(o.getWorldTransform());
    s.Add(proxy.m_aabbMin);
    s.Add(proxy.m_aabbMax);
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    s.Add(shape.getShapeType());
    s.Add(min);
    s.Add(max);
    s.Add(shape.getMargin());
    s.Add(shape.getLocalScaling());
  }

  Signature asked_;
  Signature met_;
  QueryFilter filter_;
  bool open_ = false;
  bool seen_ = false;  // asked before, and the objects its walk met are in met_
  bool recalled_ = false;
  bool idle_ = false;  // its walk met nothing it takes
  std::optional<std::uint64_t> askedHash_;  // once the question is complete
  std::vector<const btBroadphaseProxy*> taken_;  // the objects met that the filter takes
  std::array<Kept, std::size_t(1) << kPlaceBits> kept_{};
  std::array<std::uint64_t, std::size_t(1) << kPlaceBits> placeHashes_{};  // of each place's question
};

// The colliders that overlap one object (a trigger, or a query's sphere).
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  using Accept = std::function<bool(const btCollisionObject&)>;
  OverlapCollector(const btCollisionObject& self, Accept accept) : self_(self), accept_(std::move(accept)) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != &self_ && accept_(*o);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0) return 0;
    const btCollisionObjectWrapper* other = a->getCollisionObject() == &self_ ? b : a;
    auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }

  std::vector<Collider*> found;

 private:
  const btCollisionObject& self_;
  Accept accept_;
};

// Bullet's broadphase, with every proxy also filed by its object's layer. Bullet's walk of a
// ray or sweep meets every proxy along it, so a query that leaves a crowd's layer out would still
// pay for each of the crowd, and a crowd's looks would cost the square of its size. When the
// layers a query leaves out hold at least as many proxies as the layers it asks for, the walk
// goes through the files of the asked layers instead and hands their proxies on in the very order
// Bullet's walk would: the hits and their order are the same either way. A file's bounds hold
// Bullet's own bounds of each of its proxies, with some room; a proxy that moves is only noted,
// and its file follows it when a walk next looks in that file, so that a layer no query asks
// for costs nothing as it moves.
class LayeredBroadphase : public btDbvtBroadphase {
 public:
  // The layers of the walk to come; a query sets them around its call into Bullet.
  int askedLayers = LayerMask::Everything;
  // When set, sees the proxies a walk met, in Bullet's order, and says whether Bullet tests them.
  std::function<bool(const std::vector<btBroadphaseProxy*>&)> screen;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override {
    btBroadphaseProxy* proxy =
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
    File(*proxy, LayerOf(*proxy));
    return proxy;
  }

  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    Unfile(*proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
  }

  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override {
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    Filed& f = filed_[SlotOf(*proxy)];
    if (f.moved) return;
    f.moved = true;
    moved_[f.layer].push_back(proxy);
  }

  // The walk gathers the proxies it meets first and hands them on after: Bullet's tests of one
  // proxy change nothing the walk looks at, so the order and the answers are the same.
  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin, const btVector3& aabbMax) override {
    met_.clear();
    if (WorthFiles()) {
      for (unsigned layers = AskedFiles(); layers; layers &= layers - 1) {
        const int layer = std::countr_zero(layers);
        FollowMoves(layer);
        Collect(files_[layer], from, callback, aabbMin, aabbMax);
      }
      InBulletOrder();
    } else {
      Gatherer gatherer(callback, met_);
      btDbvtBroadphase::rayTest(from, to, gatherer, aabbMin, aabbMax);
    }
    if (screen && !screen(met_)) return;
    for (btBroadphaseProxy* proxy : met_) callback.process(proxy);
  }

  // Files an object's proxy under the layer its object has now.
  void Refile(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy || filed_[SlotOf(*proxy)].layer == LayerOf(*proxy)) return;
    Unfile(*proxy);
    File(*proxy, LayerOf(*proxy));
  }

 private:
  static constexpr int kLayers = 32;
  static constexpr btScalar kRoom = 0.5f;
  struct Filed {
    btDbvtNode* leaf = nullptr;
    int layer = 0;
    bool moved = false;  // and listed in moved_ of its layer
  };

  // Takes down the proxies Bullet's own walk meets, in its order.
  class Gatherer : public btBroadphaseRayCallback {
   public:
    Gatherer(const btBroadphaseRayCallback& walk, std::vector<btBroadphaseProxy*>& met) : met_(met) {
      m_rayDirectionInverse = walk.m_rayDirectionInverse;
      std::copy(walk.m_signs, walk.m_signs + 3, m_signs);
      m_lambda_max = walk.m_lambda_max;
    }
    bool process(const btBroadphaseProxy* proxy) override {
      met_.push_back(const_cast<btBroadphaseProxy*>(proxy));
      return true;
    }

   private:
    std::vector<btBroadphaseProxy*>& met_;
  };

  static btCollisionObject& ObjectOf(const btBroadphaseProxy& p) {
    return *static_cast<btCollisionObject*>(p.m_clientObject);
  }
  static int LayerOf(const btBroadphaseProxy& p) { return OwnerOf(ObjectOf(p))->layer(); }
  // The proxy's place among the filed ones is kept on its Bullet object.
  static std::size_t SlotOf(const btBroadphaseProxy& p) { return std::size_t(ObjectOf(p).getUserIndex2()); }
  static const btDbvtVolume& BulletBounds(const btBroadphaseProxy& p) {
    return static_cast<const btDbvtProxy&>(p).leaf->volume;
  }

  void File(btBroadphaseProxy& proxy, int layer) {
    int slot = int(filed_.size());
    if (freeSlots_.empty()) {
      filed_.emplace_back();
    } else {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
    }
    ObjectOf(proxy).setUserIndex2(slot);
    btDbvtVolume bounds = BulletBounds(proxy);
    bounds.Expand(btVector3(kRoom, kRoom, kRoom));
    filed_[std::size_t(slot)] = Filed{files_[layer].insert(bounds, &proxy), layer};
    ++filedCount_;
    occupied_ |= 1u << layer;
  }

  void Unfile(btBroadphaseProxy& proxy) {
    const std::size_t slot = SlotOf(proxy);
    if (filed_[slot].moved) std::erase(moved_[filed_[slot].layer], &proxy);
    btDbvt& file = files_[filed_[slot].layer];
    file.remove(filed_[slot].leaf);
    if (file.empty()) occupied_ &= ~(1u << filed_[slot].layer);
    filed_[slot] = Filed{};
    freeSlots_.push_back(int(slot));
    ObjectOf(proxy).setUserIndex2(-1);
    --filedCount_;
  }

  // The file of a layer takes the bounds of its proxies that moved since it was last looked in.
  void FollowMoves(int layer) {
    for (btBroadphaseProxy* proxy : moved_[layer]) {
      Filed& f = filed_[SlotOf(*proxy)];
      f.moved = false;
      if (f.leaf->volume.Contain(BulletBounds(*proxy))) continue;
      btDbvtVolume bounds = BulletBounds(*proxy);
      bounds.Expand(btVector3(kRoom, kRoom, kRoom));
      files_[layer].update(f.leaf, bounds);
    }
    moved_[layer].clear();
  }

  // The layers asked for that hold proxies.
  unsigned AskedFiles() const { return unsigned(askedLayers) & occupied_; }

  bool WorthFiles() const {
    int asked = 0;
    for (unsigned layers = AskedFiles(); layers; layers &= layers - 1)
      asked += files_[std::countr_zero(layers)].m_leaves;
    return filedCount_ - asked >= asked && filedCount_ > asked;
  }

  // Bullet's test of a tree node against the ray (or the swept box), made the same way.
  static bool Meets(const btDbvtVolume& v, const btVector3& from, const btBroadphaseRayCallback& callback,
                    const btVector3& aabbMin, const btVector3& aabbMax) {
    const btVector3 bounds[2] = {v.Mins() - aabbMax, v.Maxs() - aabbMin};
    btScalar enter = 1;
    return btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, enter, 0, callback.m_lambda_max);
  }

  // The proxies of a file that Bullet's walk would meet: those its own bounds let through (a
  // node's bounds hold its children's, so Bullet's walk reaches every leaf that passes).
  void Collect(const btDbvt& file, const btVector3& from, const btBroadphaseRayCallback& callback,
               const btVector3& aabbMin, const btVector3& aabbMax) {
    if (!file.m_root) return;
    stack_.assign(1, file.m_root);
    while (!stack_.empty()) {
      const btDbvtNode* node = stack_.back();
      stack_.pop_back();
      if (!Meets(node->volume, from, callback, aabbMin, aabbMax)) continue;
      if (node->isinternal()) {
        stack_.push_back(node->childs[0]);
        stack_.push_back(node->childs[1]);
        continue;
      }
      auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
      if (Meets(BulletBounds(*proxy), from, callback, aabbMin, aabbMax)) met_.push_back(proxy);
    }
  }

  // Bullet's walk takes its tree of moving proxies, then its tree of resting ones, each from the
  // root down, the second child's side before the first's. A proxy's place in that walk is the
  // way down to its leaf.
  void InBulletOrder() {
    if (met_.size() < 2) return;
    ways_.clear();
    places_.clear();
    for (btBroadphaseProxy* proxy : met_) {
      const std::size_t start = ways_.size();
      const btDbvtNode* node = static_cast<btDbvtProxy*>(proxy)->leaf;
      for (; node->parent; node = node->parent) ways_.push_back(node == node->parent->childs[1] ? 0 : 1);
      ways_.push_back(node == m_sets[0].m_root ? 0 : 1);
      std::reverse(ways_.begin() + long(start), ways_.end());
      places_.push_back(Place{start, ways_.size(), proxy});
    }
    std::sort(places_.begin(), places_.end(), [this](const Place& a, const Place& b) {
      return std::lexicographical_compare(ways_.begin() + long(a.begin), ways_.begin() + long(a.end),
                                          ways_.begin() + long(b.begin), ways_.begin() + long(b.end));
    });
    for (std::size_t i = 0; i < places_.size(); ++i) met_[i] = places_[i].proxy;
  }

  struct Place {
    std::size_t begin, end;
    btBroadphaseProxy* proxy;
  };
  btDbvt files_[kLayers];
  std::vector<btBroadphaseProxy*> moved_[kLayers];
  std::vector<Filed> filed_;
  std::vector<int> freeSlots_;
  int filedCount_ = 0;
  unsigned occupied_ = 0;  // the layers that hold proxies
  std::vector<const btDbvtNode*> stack_;
  std::vector<btBroadphaseProxy*> met_;
  std::vector<unsigned char> ways_;
  std::vector<Place> places_;
};

struct Body;

// A registered collider: its own Bullet object, or a child of its rigid body's shape.
struct Entry {
  Collider* collider = nullptr;
  std::uint64_t serial = 0;  // registration order, which orders the events of a step
  bool character = false;
  bool trigger = false;
  ColliderShape shape;  // as last placed
  WorldPose pose;
  std::unique_ptr<btConvexShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // empty while part of a body or while its pose is broken
  btDbvtVolume triggerBounds;  // a trigger's: its shape's box at its object's pose
  Body* body = nullptr;
  // Level geometry (an object marked static, without a body) is read when it joins and once
  // more in the next step (its sizes are often set right after it is added), then left alone;
  // everything else is read each step, from its place in the unfixed list.
  bool fixed = false;
  bool joining = false;
  std::size_t unfixedSlot = 0;
  std::size_t joiningSlot = 0;
  std::size_t triggerSlot = 0;
  std::size_t characterSlot = 0;
  bool badLogged = false;
};

// Entries of one kind, each knowing its place, so that joining and leaving cost the same at
// any size and a step visits only its own kind.
template <std::size_t Entry::*Slot>
struct EntryList {
  std::vector<Entry*> items;

  void Add(Entry& e) {
    e.*Slot = items.size();
    items.push_back(&e);
  }
  void Remove(Entry& e) {
    Entry* last = items.back();
    items[e.*Slot] = last;
    last->*Slot = e.*Slot;
    items.pop_back();
  }
};

struct Body {
  Rigidbody* rb = nullptr;
  btEmptyShape empty;  // the shape of a body without colliders
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> object;
  std::vector<Entry*> members;
  glm::vec3 center{0.f};  // centre of mass from the object's origin, in its rotated frame
  WorldPose pose;  // as last read from or written into the transform
  glm::vec3 velocityBefore{0.f};
  bool badLogged = false;
};

// Two colliders that touch, ordered by registration.
struct Pair {
  std::uint64_t first = 0, second = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};  // towards a

  bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
  bool operator==(const Pair& o) const { return first == o.first && second == o.second; }
};

// The pairs of `from` that are not in `in`; both sorted.
std::vector<Pair> Missing(const std::vector<Pair>& from, const std::vector<Pair>& in) {
  std::vector<Pair> out;
  std::set_difference(from.begin(), from.end(), in.begin(), in.end(), std::back_inserter(out));
  return out;
}

void SortUnique(std::vector<Pair>& pairs) {
  std::stable_sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };

struct Event {
  EventKind kind;
  Ref<Collider> self;
  Ref<Collider> other;
  Collision collision;
};

int Depth(const GameObject& o) {
  int depth = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

std::string NameOf(const Component& c) { return "'" + c.gameObject().name + "'"; }

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner) : owner(owner) {
    world.setGravity(btVector3(0, 0, 0));  // each body gets its own, so useGravity can switch it
    world.setForceUpdateAllAabbs(false);
    // A moved collider's new pairs are looked for once, in the step, not at every move: an
    // immediate search per move makes a crowd cost the square of its size.
    broadphase.m_deferedcollide = true;
    broadphase.screen = [this](const std::vector<btBroadphaseProxy*>& met) { return !memo.Recall(met); };
  }
  ~Impl() {
    for (auto& e : entries) {
      e->collider->world_ = nullptr;
      e->collider->slot_ = -1;
      if (e->object) world.removeCollisionObject(e->object.get());
    }
    for (auto& b : bodies) {
      b->rb->world_ = nullptr;
      b->rb->slot_ = -1;
      if (b->object->isInWorld()) world.removeRigidBody(b->object.get());
    }
  }

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  LayeredBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  QueryMemo memo;
  std::unique_ptr<btConvexShape> castShape;
  Signature castSizes;  // of castShape
  Signature sizes;
  std::vector<std::unique_ptr<Entry>> entries;
  EntryList<&Entry::unfixedSlot> unfixed;
  EntryList<&Entry::joiningSlot> joining;
  EntryList<&Entry::triggerSlot> triggers;
  EntryList<&Entry::characterSlot> characters;
  std::vector<std::unique_ptr<Body>> bodies;
  std::vector<Body*> moving;  // the dynamic bodies awake after a step, kept for its room
  std::vector<btCollisionObject*> movers;  // what moves in this step, for the triggers
  std::vector<Pair> triggerPairs;
  std::vector<Pair> contactPairs;
  std::vector<Event> events;
  std::uint64_t nextSerial = 0;

  // --- registration

  Entry& EntryOf(const Collider& c) { return *entries[std::size_t(c.slot_)]; }

  Body* BodyOf(const GameObject& o) {
    Rigidbody* rb = o.GetComponent<Rigidbody>();
    return rb && rb->world_ == &owner ? bodies[std::size_t(rb->slot_)].get() : nullptr;
  }

  bool IsMobile(const Entry& e) { return e.character || e.body || BodyOf(e.collider->gameObject()); }

  void AddCollider(Collider& c) {
    auto e = std::make_unique<Entry>();
    e->collider = &c;
    e->serial = ++nextSerial;
    e->character = dynamic_cast<CharacterController*>(&c) != nullptr;
    e->trigger = WantsTrigger(*e);
    e->fixed = c.gameObject().isStatic && !e->character && !BodyOf(c.gameObject());
    if (!e->fixed) unfixed.Add(*e);
    e->joining = e->fixed;
    if (e->joining) joining.Add(*e);
    if (e->trigger) triggers.Add(*e);
    if (e->character) characters.Add(*e);
    c.world_ = &owner;
    c.slot_ = int(entries.size());
    entries.push_back(std::move(e));
    Place(*entries.back());
  }

  void RemoveCollider(Collider& c) {
    const std::size_t slot = std::size_t(c.slot_);
    if (c.slot_ < 0 || slot >= entries.size() || entries[slot]->collider != &c) return;
    Entry& e = *entries[slot];
    Unplace(e);
    DropPairs(e.serial);
    if (!e.fixed) unfixed.Remove(e);
    if (e.joining) joining.Remove(e);
    if (e.trigger) triggers.Remove(e);
    if (e.character) characters.Remove(e);
    if (slot + 1 != entries.size()) {
      std::swap(entries[slot], entries.back());
      entries[slot]->collider->slot_ = int(slot);
    }
    entries.pop_back();
    c.world_ = nullptr;
    c.slot_ = -1;
  }

  static bool WantsTrigger(const Entry& e) { return e.collider->isTrigger; }

  void Place(Entry& e) {
    AdoptShape(e, e.collider->shape());
    if (!e.trigger && !e.character) {
      if (Body* b = BodyOf(e.collider->gameObject())) {
        e.body = b;
        b->members.push_back(&e);
        RebuildBody(*b);
        return;
      }
    }
    WorldPose pose = e.collider->transform().pose();
    if (auto g = CheckedGeometry(e, pose)) CreateObject(e, *g, pose);
  }

  void Unplace(Entry& e) {
    if (e.object) world.removeCollisionObject(e.object.get());
    if (Body* b = e.body) {
      e.body = nullptr;
      std::erase(b->members, &e);
      RebuildBody(*b);
    }
    e.object.reset();
    e.btShape.reset();
  }

  // The geometry at a pose, or nothing (logged once) while anything in it is not a number.
  std::optional<ColliderGeometry> CheckedGeometry(Entry& e, const WorldPose& pose) {
    ColliderGeometry g = e.collider->GeometryAt(pose.position, pose.rotation, pose.scale);
    if (Valid(pose) && g.finite()) {
      e.badLogged = false;
      return g;
    }
    if (!e.badLogged)
      Log::Error("Collider on " + NameOf(*e.collider) +
                 " has a position, rotation, scale or centre that is not a number; it takes no part in physics "
                 "until that is fixed");
    e.badLogged = true;
    return std::nullopt;
  }

  // Takes a collider's shape, logging once when its sizes are bad (they are clamped when placed).
  static void AdoptShape(Entry& e, const ColliderShape& shape) {
    const std::string problem = ShapeProblem(shape);
    if (!problem.empty() && problem != ShapeProblem(e.shape))
      Log::Error("Collider on " + NameOf(*e.collider) + ": " + problem + "; clamped");
    e.shape = shape;
  }

  void NewShape(Entry& e, const ColliderGeometry& g) {
    e.btShape = MakeShape(g);
    e.btShape->setUserPointer(e.collider);
  }

  void CreateObject(Entry& e, const ColliderGeometry& g, const WorldPose& pose) {
    e.pose = pose;
    NewShape(e, g);
    e.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *e.object;
    o.setCollisionShape(e.btShape.get());
    Pose(e, g);
    o.setUserPointer(&e.collider->gameObject());
    o.setUserIndex(IsMobile(e) ? kMobile : 0);
    int group = kStaticGroup;
    int mask = kDynamicGroup;
    if (e.trigger) {
      o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      group = kTriggerGroup;
      mask = 0;
    } else if (e.character) {
      o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      group = kCharacterGroup;
    }
    // Static and trigger objects sleep: the simulation leaves them alone until they are moved here.
    o.forceActivationState(e.character ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.addCollisionObject(&o, group, mask);
  }

  // Rebuilds a collider's shape and pose from its component when they changed.
  void SyncEntry(Entry& e) {
    if (e.trigger != WantsTrigger(e)) {
      Unplace(e);
      DropPairs(e.serial);
      e.trigger = !e.trigger;
      if (e.trigger)
        triggers.Add(e);
      else
        triggers.Remove(e);
      Place(e);
      return;
    }
    const WorldPose pose = e.collider->transform().pose();
    const ColliderShape shape = e.collider->shape();
    const bool reshaped = shape != e.shape || pose.scale != e.pose.scale;
    if (e.body) {
      if (reshaped) RebuildBody(*e.body);
      return;
    }
    if (e.object && !reshaped && pose == e.pose) return;
    AdoptShape(e, shape);
    auto g = CheckedGeometry(e, pose);
    if (!g) {
      Unplace(e);
      DropPairs(e.serial);
      return;
    }
    if (!e.object) {
      CreateObject(e, *g, pose);
      return;
    }
    if (reshaped) {
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(e.object->getBroadphaseHandle(), &dispatcher);
      NewShape(e, *g);
      e.object->setCollisionShape(e.btShape.get());
    }
    e.pose = pose;
    Pose(e, *g);
    world.updateSingleAabb(e.object.get());
  }

  // Puts a collider's object where its geometry is; a trigger takes the box its overlap test
  // starts from, which changes only here.
  static void Pose(Entry& e, const ColliderGeometry& g) {
    btCollisionObject& o = *e.object;
    o.setWorldTransform(ToBt(g.center, g.rotation));
    if (!e.trigger) return;
    btVector3 min, max;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
    e.triggerBounds = btDbvtVolume::FromMM(min, max);
  }

  void Refile(const Collider& c) {
    if (Entry& e = EntryOf(c); e.object) broadphase.Refile(*e.object);
  }

  void Refile(const Rigidbody& rb) {
    btRigidBody& body = *bodies[std::size_t(rb.slot_)]->object;
    if (body.isInWorld()) broadphase.Refile(body);
  }

  void RestackObject(const GameObject& o) {
    for (Collider* c : o.GetComponents<Collider>()) {
      if (c->world_ != &owner) continue;
      Entry& e = EntryOf(*c);
      Unplace(e);
      Place(e);
    }
  }

  void AddBody(Rigidbody& rb) {
    auto b = std::make_unique<Body>();
    b->rb = &rb;
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &b->empty, btVector3(0, 0, 0));
    b->object = std::make_unique<btRigidBody>(info);
    b->object->setUserPointer(&rb.gameObject());
    b->object->setUserIndex(kMobile);
    b->object->setFlags(b->object->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.world_ = &owner;
    rb.slot_ = int(bodies.size());
    bodies.push_back(std::move(b));
    RebuildBody(*bodies.back());
    RestackObject(rb.gameObject());
  }

  void RemoveBody(Rigidbody& rb) {
    const std::size_t slot = std::size_t(rb.slot_);
    if (rb.slot_ < 0 || slot >= bodies.size() || bodies[slot]->rb != &rb) return;
    Body& b = *bodies[slot];
    for (Entry* m : b.members) m->body = nullptr;
    if (b.object->isInWorld()) world.removeRigidBody(b.object.get());
    if (slot + 1 != bodies.size()) {
      std::swap(bodies[slot], bodies.back());
      bodies[slot]->rb->slot_ = int(slot);
    }
    std::unique_ptr<Body> gone = std::move(bodies.back());
    bodies.pop_back();
    rb.world_ = nullptr;
    rb.slot_ = -1;
    RestackObject(rb.gameObject());
  }

  // Makes a body's shape from its member colliders and sets its mass, kind and pose.
  void RebuildBody(Body& b) {
    if (b.object->isInWorld()) world.removeRigidBody(b.object.get());
    const WorldPose pose = b.rb->transform().pose();
    if (Valid(pose)) b.pose = pose;
    const bool solid = BuildCompound(b);
    b.object->setCollisionShape(solid ? static_cast<btCollisionShape*>(b.compound.get()) : &b.empty);
    ConfigureBody(b, solid);
  }

  // The member shapes as children of one compound around their mean centre, which becomes
  // the centre of mass; false when no member has a usable shape.
  bool BuildCompound(Body& b) {
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::pair<btCollisionShape*, glm::vec3>> parts;
    glm::vec3 sum(0.f);
    for (Entry* m : b.members) {
      AdoptShape(*m, m->collider->shape());
      m->pose = b.pose;
      m->btShape.reset();
      auto g = CheckedGeometry(*m, WorldPose{glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), b.pose.scale});
      if (!g) continue;
      NewShape(*m, *g);
      parts.emplace_back(m->btShape.get(), g->center);
      sum += g->center;
    }
    b.center = parts.empty() ? glm::vec3(0.f) : sum / float(parts.size());
    for (auto& [shape, offset] : parts)
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset - b.center)), shape);
    b.compound = std::move(compound);
    return !parts.empty();
  }

  void ConfigureBody(Body& b, bool solid) {
    btRigidBody& body = *b.object;
    const Rigidbody& rb = *b.rb;
    const bool kinematic = rb.isKinematic_;
    const float mass = kinematic ? 0.f : rb.mass_;
    btVector3 inertia(0, 0, 0);
    if (!kinematic && solid) b.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    const int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    body.setDamping(1.f - std::exp(-rb.drag_), 1.f - std::exp(-rb.angularDrag_));
    body.setCenterOfMassTransform(ToBt(b.pose.position + b.pose.rotation * b.center, b.pose.rotation));
    body.setLinearVelocity(kinematic ? btVector3(0, 0, 0) : ToBt(rb.velocity_));
    body.setAngularVelocity(kinematic ? btVector3(0, 0, 0) : ToBt(rb.angularVelocity_));
    body.setGravity(ToBt(rb.useGravity && !kinematic ? owner.gravity_ : glm::vec3(0.f)));
    if (kinematic) {
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
    world.addRigidBody(&body, kinematic ? kKinematicGroup : kDynamicGroup, kinematic ? kDynamicGroup : kDynamicMask);
  }

  // --- the step

  // What a step reads: every collider but the level geometry that has settled, and every body.
  void SyncMoving() {
    for (std::size_t i = 0; i < joining.items.size(); ++i) SyncEntry(*joining.items[i]);
    for (Entry* e : joining.items) e->joining = false;
    joining.items.clear();
    for (std::size_t i = 0; i < unfixed.items.size(); ++i) SyncEntry(*unfixed.items[i]);
    SyncBodies();
  }

  void SyncAll() {
    for (std::size_t i = 0; i < entries.size(); ++i) SyncEntry(*entries[i]);
    SyncBodies();
  }

  void SyncBodies() {
    for (std::size_t i = 0; i < bodies.size(); ++i) SyncBodyPose(*bodies[i]);
  }

  // A kinematic body follows its transform; a dynamic one is moved only when something
  // other than the simulation changed its transform.
  void SyncBodyPose(Body& b) {
    Rigidbody& rb = *b.rb;
    if (rb.movePosition_) {
      rb.transform().SetPosition(*rb.movePosition_);
      rb.movePosition_.reset();
    }
    const WorldPose pose = rb.transform().pose();
    if (pose == b.pose) return;
    if (!Valid(pose)) {
      if (!b.badLogged) Log::Error("Rigidbody on " + NameOf(rb) + " has a pose that is not a number; it stays put");
      b.badLogged = true;
      return;
    }
    b.badLogged = false;
    if (pose.scale != b.pose.scale) {
      RebuildBody(b);
      return;
    }
    b.pose = pose;
    const btTransform t = ToBt(pose.position + pose.rotation * b.center, pose.rotation);
    if (rb.isKinematic_) {
      b.object->setWorldTransform(t);  // the step derives its velocity from the last pose
    } else {
      b.object->setCenterOfMassTransform(t);
      b.object->activate(true);
    }
    world.updateSingleAabb(b.object.get());
  }

  void ApplyPending(Body& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.object;
    if (!rb.isKinematic_) {
      const bool pushed = rb.velocitySet_ || rb.velocityChange_ != glm::vec3(0.f) || rb.force_ != glm::vec3(0.f);
      if (rb.velocitySet_) {
        body.setLinearVelocity(ToBt(rb.velocity_));
        body.setAngularVelocity(ToBt(rb.angularVelocity_));
      }
      body.setLinearVelocity(body.getLinearVelocity() + ToBt(rb.velocityChange_));
      body.applyCentralForce(ToBt(rb.force_));
      body.setGravity(ToBt(rb.useGravity ? owner.gravity_ : glm::vec3(0.f)));
      if (pushed) body.activate(true);
    }
    rb.velocitySet_ = false;
    rb.velocityChange_ = glm::vec3(0.f);
    rb.force_ = glm::vec3(0.f);
    b.velocityBefore = ToGlm(body.getLinearVelocity());
  }

  // Bullet's step walks every object it holds, level geometry included, several times, and its
  // broadphase looks for the pairs among everything that moved (a crowd of soldiers overlaps
  // itself a great deal). Without a dynamic body none of that can matter, since every group
  // meets only dynamic bodies: no pair, contact or island can arise. What is left: kinematic
  // bodies take their pose as the start of their next move, and the broadphase keeps its trees
  // as a step would (what stopped moving joins the fixed tree), without the pair search, so
  // that queries meet the same trees either way. The first step with a dynamic body finds every
  // pair there is.
  void Simulate(double dt) {
    if (std::any_of(bodies.begin(), bodies.end(), [](const auto& b) { return !b->rb->isKinematic_; })) {
      world.stepSimulation(btScalar(dt), 0);
      return;
    }
    for (auto& b : bodies) b->object->saveKinematicState(btScalar(dt));
    world.updateAabbs();  // a flag test for what is asleep; the awake ones are filed again
    broadphase.m_deferedcollide = false;  // the broadphase's own upkeep, no search
    broadphase.calculateOverlappingPairs(&dispatcher);
    broadphase.m_deferedcollide = true;
  }

  // Dynamic bodies write their poses into their transforms, parents before children.
  void WriteBack() {
    moving.clear();
    for (auto& b : bodies)
      if (!b->rb->isKinematic_ && b->object->isActive()) moving.push_back(b.get());
    if (moving.size() > 1)
      std::stable_sort(moving.begin(), moving.end(),
                       [](Body* x, Body* y) { return Depth(x->rb->gameObject()) < Depth(y->rb->gameObject()); });
    for (Body* b : moving) WriteBack(*b);
  }

  void WriteBack(Body& b) {
    btRigidBody& body = *b.object;
    Rigidbody& rb = *b.rb;
    const glm::quat rotation = ToGlm(body.getWorldTransform().getRotation());
    const glm::vec3 position = ToGlm(body.getWorldTransform().getOrigin()) - rotation * b.center;
    if (!Finite(position) || !Finite(rotation)) {
      Log::Error("Rigidbody on " + NameOf(rb) + " left the simulation's range; put back at rest");
      body.setCenterOfMassTransform(ToBt(b.pose.position + b.pose.rotation * b.center, b.pose.rotation));
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      rb.transform().SetPosition(position);
      rb.transform().SetRotation(rotation);
      b.pose = rb.transform().pose();
      rb.velocity_ = ToGlm(body.getLinearVelocity());
      rb.angularVelocity_ = ToGlm(body.getAngularVelocity());
    }
    world.updateSingleAabb(&body);  // the simulation moved it after it took the bounds
  }

  void Step(double dt) {
    SyncMoving();
    for (auto& b : bodies) ApplyPending(*b);
    Simulate(dt);
    WriteBack();
    FindTriggerPairs();
    FindContacts();
    Dispatch();
  }

  // --- events

  Pair MakePair(Collider& x, Collider& y) {
    const std::uint64_t sx = EntryOf(x).serial, sy = EntryOf(y).serial;
    return sx < sy ? Pair{sx, sy, &x, &y} : Pair{sy, sx, &y, &x};
  }

  void DropPairs(std::uint64_t serial) {
    auto involves = [serial](const Pair& p) { return p.first == serial || p.second == serial; };
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
  }

  void FindTriggerPairs() {
    std::vector<Pair> now;
    ListMovers();
    for (Entry* e : triggers.items) {
      if (!e->object) continue;
      for (Collider* other : OverlapsOf(*e)) now.push_back(MakePair(*e->collider, *other));
    }
    if (now.size() > 1) SortUnique(now);
    for (const Pair& p : Missing(triggerPairs, now)) QueueBoth(EventKind::TriggerExit, p);
    for (const Pair& p : Missing(now, triggerPairs)) QueueBoth(EventKind::TriggerEnter, p);
    triggerPairs = std::move(now);
  }

  // What moves, in the order the triggers test it: characters, triggers on bodies, bodies.
  void ListMovers() {
    movers.clear();
    for (Entry* c : characters.items)
      if (c->object) movers.push_back(c->object.get());
    for (Entry* t : triggers.items)
      if (t->object && t->object->getUserIndex() == kMobile) movers.push_back(t->object.get());
    for (auto& b : bodies)
      if (b->object->isInWorld()) movers.push_back(b->object.get());
  }

  // What overlaps a trigger. One that rests meets only what moves: characters and bodies, which
  // are few. Each of those whose bounds in the broadphase meet the trigger's, as Bullet's own
  // search would pick them, is tested on its own, with the same test; which of them overlap does
  // not depend on the order, and their pairs are sorted. That spares a walk of the broadphase
  // for every trigger in every step.
  std::vector<Collider*> OverlapsOf(Entry& e) {
    btCollisionObject& trigger = *e.object;
    const GameObject* self = &e.collider->gameObject();
    const bool mobile = trigger.getUserIndex() == kMobile;
    OverlapCollector overlaps(trigger, [self, mobile](const btCollisionObject& o) {
      return OwnerOf(o) != self && (mobile || o.getUserIndex() == kMobile);
    });
    if (mobile) {
      world.contactTest(&trigger, overlaps);
      return std::move(overlaps.found);
    }
    for (btCollisionObject* o : movers) {
      btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      if (proxy && Intersect(static_cast<btDbvtProxy*>(proxy)->leaf->volume, e.triggerBounds) &&
          overlaps.needsCollision(proxy))
        world.contactPairTest(&trigger, o, overlaps);
    }
    return std::move(overlaps.found);
  }

  void FindContacts() {
    std::vector<Pair> now;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject& a = *m.getBody0();
      const btCollisionObject& b = *m.getBody1();
      if (!a.hasContactResponse() || !b.hasContactResponse()) continue;
      if (a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject()) continue;
      int deepest = -1;
      float depth = kTouchDistance;
      for (int j = 0; j < m.getNumContacts(); ++j) {
        if (m.getContactPoint(j).getDistance() > depth) continue;
        depth = m.getContactPoint(j).getDistance();
        deepest = j;
      }
      if (deepest < 0) continue;
      const btManifoldPoint& point = m.getContactPoint(deepest);
      Collider* ca = ColliderAt(a, point.m_index0);
      Collider* cb = ColliderAt(b, point.m_index1);
      if (!ca || !cb) continue;
      Pair p = MakePair(*ca, *cb);
      p.point = ToGlm(point.getPositionWorldOnB());
      p.normal = ToGlm(point.m_normalWorldOnB) * (p.a == ca ? 1.f : -1.f);
      now.push_back(p);
    }
    SortUnique(now);
    for (const Pair& p : Missing(now, contactPairs)) QueueCollision(p);
    contactPairs = std::move(now);
  }

  void QueueBoth(EventKind kind, const Pair& p) {
    events.push_back(Event{kind, p.a, p.b, {}});
    events.push_back(Event{kind, p.b, p.a, {}});
  }

  glm::vec3 VelocityBefore(Collider& c) {
    const Entry& e = EntryOf(c);
    if (e.body)
      return e.body->rb->isKinematic_ ? ToGlm(e.body->object->getLinearVelocity()) : e.body->velocityBefore;
    if (e.character) return static_cast<CharacterController&>(c).velocity();
    return glm::vec3(0.f);
  }

  void QueueCollision(const Pair& p) {
    const glm::vec3 va = VelocityBefore(*p.a), vb = VelocityBefore(*p.b);
    events.push_back(Event{EventKind::CollisionEnter, p.a, p.b, Collision{p.b, vb - va, p.point, p.normal}});
    events.push_back(Event{EventKind::CollisionEnter, p.b, p.a, Collision{p.a, va - vb, p.point, -p.normal}});
  }

  // After the step: every behaviour of the receiving object hears of it, while both colliders
  // still take part (a handler may have deactivated or destroyed either).
  void Dispatch() {
    std::vector<Event> due;
    due.swap(events);
    for (Event& ev : due) Deliver(ev);
  }

  static void Deliver(Event& ev) {
    Collider* self = ev.self.get();
    if (!self) return;
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* b : self->gameObject().GetComponents<Behaviour>()) receivers.emplace_back(b);
    for (Ref<Behaviour>& receiver : receivers) {
      Collider* me = ev.self.get();
      Collider* other = ev.other.get();
      if (!me || !other || !me->inWorld() || !other->inWorld()) return;
      Behaviour* b = receiver.get();
      if (!b) continue;
      switch (ev.kind) {
        case EventKind::TriggerEnter: b->OnTriggerEnter(*other); break;
        case EventKind::TriggerExit: b->OnTriggerExit(*other); break;
        case EventKind::CollisionEnter: b->OnCollisionEnter(ev.collision); break;
      }
    }
  }

  // --- queries

  RaycastHit MakeHit(const Found& f, const glm::vec3& point, float distance) {
    RaycastHit hit;
    hit.collider = f.collider;
    hit.point = point;
    hit.normal = f.normal;
    hit.distance = distance;
    return hit;
  }

  // The segment a query travels, cut to the longest query; false when there is none.
  static bool Segment(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const char* query,
                      glm::vec3& unit, float& distance) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
      Log::Error(std::string("Physics: ") + query + " with a value that is not a number; no hit");
      return false;
    }
    const float length = glm::length(direction);
    if (length < 1e-9f || maxDistance <= 0) return false;
    unit = direction / length;
    distance = std::min(maxDistance, kMaxQueryDistance);
    return true;
  }

  // Runs a Bullet ray or sweep with the broadphase told the layers the filter asks for.
  template <class Query>
  void Walk(const QueryFilter& filter, Query&& query) {
    broadphase.askedLayers = filter.layerMask;
    query();
    broadphase.askedLayers = LayerMask::Everything;
  }

  RayCollector CastRay(const glm::vec3& origin, const glm::vec3& to, const QueryFilter& filter, bool nearestOnly) {
    RayCollector collector(filter, nearestOnly, ToBt(origin), ToBt(to));
    Walk(filter, [&] { world.rayTest(ToBt(origin), ToBt(to), collector); });
    return collector;
  }

  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    const QueryFilter& filter) {
    glm::vec3 unit;
    float distance = 0;
    if (!Segment(origin, direction, maxDistance, "a ray", unit, distance)) return std::nullopt;
    const glm::vec3 to = origin + unit * distance;
    Signature& question = memo.Ask(QueryMemo::kRay, filter);
    question.Add(origin);
    question.Add(to);
    const std::optional<Found> nearest = memo.Answer(CastRay(origin, to, filter, true).nearest);
    if (!nearest) return std::nullopt;
    return MakeHit(*nearest, glm::mix(origin, to, nearest->fraction), nearest->fraction * distance);
  }

  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     const QueryFilter& filter) {
    glm::vec3 unit;
    float distance = 0;
    if (!Segment(origin, direction, maxDistance, "a ray", unit, distance)) return {};
    const glm::vec3 to = origin + unit * distance;
    std::vector<RaycastHit> hits;
    for (const Found& f : CastRay(origin, to, filter, false).all)
      hits.push_back(MakeHit(f, glm::mix(origin, to, f.fraction), f.fraction * distance));
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
  }

  std::optional<RaycastHit> Sweep(const ColliderGeometry& shape, glm::vec3 direction, float maxDistance,
                                  const QueryFilter& filter) {
    glm::vec3 unit;
    float distance = 0;
    if (!shape.finite()) {
      Log::Error("Physics: a sweep of a shape that is not a number; no hit");
      return std::nullopt;
    }
    if (!Segment(shape.center, direction, maxDistance, "a sweep", unit, distance)) return std::nullopt;
    const btConvexShape& cast = CastShape(shape);
    const btTransform from = ToBt(shape.center, shape.rotation);
    const btTransform to = ToBt(shape.center + unit * distance, shape.rotation);
    Signature& question = memo.Ask(QueryMemo::kSweep, filter);
    AddSizes(question, shape);
    question.Add(from);
    question.Add(to);
    question.Add(unit);
    const std::optional<Found> hit = memo.Answer(SweepNow(cast, from, to, unit, filter));
    if (!hit) return std::nullopt;
    return MakeHit(*hit, hit->point, hit->fraction * distance);
  }

  // The shape a sweep casts, kept while sweeps cast one of the same kind and sizes (a
  // character's capsule, move after move): Bullet's sweep only reads it.
  const btConvexShape& CastShape(const ColliderGeometry& g) {
    sizes.Clear();
    AddSizes(sizes, g);
    if (!castShape || !(sizes == castSizes)) {
      castShape = MakeShape(g);
      castSizes.CopyFrom(sizes);
    }
    return *castShape;
  }

  static void AddSizes(Signature& s, const ColliderGeometry& g) {
    s.Add(int(g.kind));
    s.Add(g.halfExtents);
    s.Add(g.radius);
    s.Add(g.halfLength);
    s.Add(g.axis);
  }

  std::optional<Found> SweepNow(const btConvexShape& cast, const btTransform& from, const btTransform& to,
                                const glm::vec3& unit, const QueryFilter& filter) {
    SweepCollector collector(filter, ToBt(unit));
    Walk(filter, [&] { world.convexSweepTest(&cast, from, to, collector); });
    return collector.hit;
  }

  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, int layerMask) {
    if (!Finite(center) || std::isnan(radius)) {
      Log::Error("Physics: an overlap sphere with a value that is not a number; nothing found");
      return {};
    }
    if (radius <= 0) return {};
    btSphereShape sphere(std::min(radius, kMaxQueryDistance));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(center, glm::quat(1.f, 0.f, 0.f, 0.f)));
    const QueryFilter filter{layerMask, true, nullptr};
    OverlapCollector overlaps(probe, [&filter](const btCollisionObject& o) { return Passes(o, filter); });
    world.contactTest(&probe, overlaps);
    return overlaps.found;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(double dt) {
  if (dt > 0) impl_->Step(dt);
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  if (!glm::all(glm::isfinite(gravity))) {
    Log::Error("Physics: gravity is not a number; kept");
    return;
  }
  gravity_ = gravity;
}

void PhysicsWorld::SyncTransforms() {
  impl_->SyncAll();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                const QueryFilter& filter) {
  return impl_->Raycast(origin, direction, maxDistance, filter);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 const QueryFilter& filter) {
  return impl_->RaycastAll(origin, direction, maxDistance, filter);
}

std::optional<RaycastHit> PhysicsWorld::Sweep(const ColliderGeometry& shape, glm::vec3 direction, float maxDistance,
                                              const QueryFilter& filter) {
  return impl_->Sweep(shape, direction, maxDistance, filter);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, int layerMask) {
  return impl_->OverlapSphere(center, radius, layerMask);
}

void PhysicsWorld::LayerChanged(const GameObject& object) {
  for (const Collider* collider : object.GetComponents<Collider>())
    if (collider->world_) collider->world_->impl_->Refile(*collider);
  for (const Rigidbody* body : object.GetComponents<Rigidbody>())
    if (body->world_) body->world_->impl_->Refile(*body);
}

void PhysicsWorld::Add(Collider& collider) { impl_->AddCollider(collider); }
void PhysicsWorld::Remove(Collider& collider) { impl_->RemoveCollider(collider); }
void PhysicsWorld::Add(Rigidbody& body) { impl_->AddBody(body); }
void PhysicsWorld::Remove(Rigidbody& body) { impl_->RemoveBody(body); }

void PhysicsWorld::Reconfigure(Rigidbody& body) {
  if (body.world_ == this) impl_->RebuildBody(*impl_->bodies[std::size_t(body.slot_)]);
}

glm::vec3 PhysicsWorld::CenterOfMass(const Rigidbody& body) const {
  if (body.world_ != this) return body.transform().position();
  return ToGlm(impl_->bodies[std::size_t(body.slot_)]->object->getWorldTransform().getOrigin());
}

void PhysicsWorld::Refresh(Collider& collider) {
  if (collider.world_ == this) impl_->SyncEntry(impl_->EntryOf(collider));
}

}  // namespace kestrel
