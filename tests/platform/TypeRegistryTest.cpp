#include "platform/TypeRegistry.h"

#include <gtest/gtest.h>

#include "platform/Behaviour.h"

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

}  // namespace
}  // namespace kestrel::testing
