/*
 * Starts the game, registers the test types after it, and exits with 3 on a registration fault
 * before running tests.
 */
#include <iostream>

#include <gtest/gtest.h>

#include "app/GameStartup.h"
#include "support/TestTypes.h"

namespace kestrel::testing {

std::vector<std::function<void()>>& TestTypeRegistrars() {
  // Created on first use, so static TestType objects can add to it whatever the order of
  // initialisation.
  static std::vector<std::function<void()>> registrars;
  return registrars;
}

}  // namespace kestrel::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  kestrel::StartUpGame();
  for (const auto& registrar : kestrel::testing::TestTypeRegistrars()) registrar();
  if (!kestrel::TypeRegistry::Faults().empty()) {
    for (const std::string& fault : kestrel::TypeRegistry::Faults()) std::cerr << fault << "\n";
    return 3;
  }
  return RUN_ALL_TESTS();
}
