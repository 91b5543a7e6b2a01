#pragma once
#include <functional>
#include <vector>

#include "platform/TypeRegistry.h"

namespace kestrel::testing {

// The types that only tests define. A test file lists each of its types once with
// KESTREL_TEST_TYPE; the test programs' main registers them after the game's own types, so a
// test type's name that clashes with a game type fails the program at start like any other.
std::vector<std::function<void()>>& TestTypeRegistrars();

template <class T>
struct TestType {
  explicit TestType(const char* name) {
    TestTypeRegistrars().push_back([name] { TypeRegistry::Register<T>(name); });
  }
};

}  // namespace kestrel::testing

#define KESTREL_TEST_TYPE(Type) \
  [[maybe_unused]] static const ::kestrel::testing::TestType<Type> kestrel_test_type_##Type { #Type }
