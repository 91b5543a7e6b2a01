#include "platform/TypeRegistry.h"

#include <gtest/gtest.h>

#include "platform/Behaviour.h"
#include "platform/Binding.h"
#include "platform/GameObject.h"

namespace kestrel::testing {

class FirstClaimant : public Behaviour {
 public:
  static void describe(TypeBuilder<FirstClaimant>& t) { t.Base<Behaviour>(); }
};

class SecondClaimant : public Behaviour {
 public:
  static void describe(TypeBuilder<SecondClaimant>& t) { t.Base<Behaviour>(); }
};

class LateBase : public Behaviour {
 public:
  static void describe(TypeBuilder<LateBase>& t) {
    t.Base<Behaviour>();
    t.Field("reach", &LateBase::reach);
  }
  float reach = 0;
};

class EarlyDerived : public LateBase {
 public:
  static void describe(TypeBuilder<EarlyDerived>& t) {
    t.Base<LateBase>();
    t.Field("speed", &EarlyDerived::speed);
  }
  float speed = 0;
};

class Mixed : public Behaviour {
 public:
  static void describe(TypeBuilder<Mixed>& t) {
    t.Base<Behaviour>();
    t.Field("speed", &Mixed::speed);
    t.Field("label", &Mixed::label);
    t.Field("path", &Mixed::path);
    t.Field("clip", &Mixed::clip);
    t.Field("target", &Mixed::target);
    t.Field("targets", &Mixed::targets);
    t.Field("onHit", &Mixed::onHit);
  }
  float speed = 0;
  std::string label;
  std::vector<glm::vec3> path;
  ClipRef clip;
  Ref<GameObject> target;
  std::vector<Ref<GameObject>> targets;
  Binding onHit;
};

namespace {

std::vector<std::string> FieldNames(const TypeInfo& type) {
  std::vector<std::string> names;
  for (const FieldInfo* f : type.AllFields()) names.push_back(f->name);
  return names;
}

// A type's fields are kept once listed, but not while its base is still missing: the list then
// lacks the base's fields, which it gains once the base is registered.
TEST(TypeRegistry, ATypeListsItsBasesFieldsOnceTheBaseIsRegistered) {
  ASSERT_TRUE(TypeRegistry::Register<EarlyDerived>("EarlyDerived"));
  const TypeInfo& derived = *TypeRegistry::Find("EarlyDerived");
  EXPECT_EQ(FieldNames(derived), (std::vector<std::string>{"speed"}));
  ASSERT_TRUE(TypeRegistry::Register<LateBase>("LateBase"));
  EXPECT_EQ(FieldNames(derived), (std::vector<std::string>{"enabled", "reach", "speed"}));
}

// A name taken twice keeps the first type and is a fault naming both, so start-up can refuse it.
TEST(TypeRegistry, ASecondTypeUnderATakenNameIsRefusedNamingBoth) {
  const std::size_t faultsBefore = TypeRegistry::Faults().size();
  ASSERT_TRUE(TypeRegistry::Register<FirstClaimant>("ContestedName"));
  EXPECT_FALSE(TypeRegistry::Register<SecondClaimant>("ContestedName"));

  const TypeInfo* kept = TypeRegistry::Find("ContestedName");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->type, std::type_index(typeid(FirstClaimant)));
  EXPECT_EQ(TypeRegistry::Find(std::type_index(typeid(SecondClaimant))), nullptr);
  ASSERT_EQ(TypeRegistry::Faults().size(), faultsBefore + 1);
  const std::string& fault = TypeRegistry::Faults().back();
  EXPECT_NE(fault.find("'ContestedName' is registered twice"), std::string::npos) << fault;
  EXPECT_NE(fault.find("kestrel::testing::FirstClaimant"), std::string::npos) << fault;
  EXPECT_NE(fault.find("kestrel::testing::SecondClaimant"), std::string::npos) << fault;
}

// A walk after references among objects passes by the fields that cannot hold one; a field that
// can must never be passed by.
TEST(TypeRegistry, OnlyFieldsThatCanHoldAReferenceAreMarkedSo) {
  ASSERT_TRUE(TypeRegistry::Register<Mixed>("MixedFields"));
  const TypeInfo& type = *TypeRegistry::Find("MixedFields");
  const std::vector<std::pair<std::string, bool>> expected = {
      {"speed", false}, {"label", false}, {"path", false},    {"clip", false},
      {"target", true}, {"targets", true}, {"onHit", true}};
  for (const auto& [name, refers] : expected) {
    const FieldInfo* field = type.FindField(name);
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->refers, refers) << name;
  }
}

}  // namespace
}  // namespace kestrel::testing
