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

namespace {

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
