// The component searches answer from a cache of type pairs: with more pairs than it has slots,
// every answer must still be the runtime's own.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/BoxCollider.h"
#include "platform/SphereCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kestrel {
namespace {

template <int N>
struct Kind : Behaviour {};

template <int... N>
void AddKinds(GameObject& object, std::integer_sequence<int, N...>) {
  (object.AddComponent<Kind<N>>(), ...);
}

// Every kind asked on an object holding every other: 64 × 64 pairs, four times the slots.
template <int... N>
int WrongAnswers(const GameObject& object, std::integer_sequence<int, N...>) {
  int wrong = 0;
  auto ask = [&](auto kind) {
    using K = typename decltype(kind)::type;
    for (const auto& c : object.GetComponents<Component>()) wrong += (CastComponent<K>(c) != nullptr) != (dynamic_cast<K*>(c) != nullptr);
    wrong += object.GetComponent<K>() != object.GetComponents<K>().front();
  };
  for (int round = 0; round < 2; ++round) (ask(std::type_identity<Kind<N>>{}), ...);
  return wrong;
}

TEST(CastCache, AnswersAsTheRuntimeDoesWhenPairsOutnumberItsSlots) {
  Engine engine;
  GameObject& object = engine.CreateObject("many");
  constexpr auto kinds = std::make_integer_sequence<int, 64>();
  AddKinds(object, kinds);
  object.AddComponent<BoxCollider>();
  EXPECT_EQ(WrongAnswers(object, kinds), 0);
  EXPECT_NE(object.GetComponent<Collider>(), nullptr) << "a base class";
  EXPECT_EQ(object.GetComponent<SphereCollider>(), nullptr) << "a sibling class";
  EXPECT_EQ(CastComponent<Behaviour>(nullptr), nullptr);
}

}  // namespace
}  // namespace kestrel
