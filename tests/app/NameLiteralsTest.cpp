// Method names written as text in C++, checked against the type registry: a delayed call by name
// on a behaviour's own type, a message to whatever receives it.
// A misspelt or unregistered name would otherwise do nothing at run time but log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/TypeRegistry.h"

namespace kestrel::testing {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int LineOf(const std::string& text, std::size_t offset) {
  return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
}

// "Invoke", "InvokeRepeating", "CancelInvoke", "IsInvoking" on the behaviour itself name a method
// of the file's class (its bases included); the same on another object, or a message, name a
// method some registered type has.
std::string CheckCall(const std::string& owner, const std::string& call, bool onItself, const std::string& method) {
  if (call.starts_with("SendMessage") || !onItself)
    return TypeRegistry::IsKnownMethod(method) ? "" : "no registered type has a method '" + method + "'";
  const TypeInfo* type = TypeRegistry::Find(owner);
  if (!type) return call + " in a file whose class '" + owner + "' is not registered";
  return type->FindMethod(method) ? "" : owner + " has no registered method '" + method + "'";
}

TEST(NameLiterals, EveryMethodNamedInTextInTheSourcesIsRegistered) {
  const fs::path src = fs::path(KESTREL_SOURCE_DIR) / "src";
  const std::regex byName(R"re((\.|->)?\b(InvokeRepeating|Invoke|CancelInvoke|IsInvoking|SendMessageUpwards|SendMessage)\(\s*"([^"]*)")re");
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string text = Read(entry.path());
    const std::string owner = entry.path().stem().string();
    const std::string file = "src/" + fs::relative(entry.path(), src).string();
    for (std::sregex_iterator it(text.begin(), text.end(), byName), end; it != end; ++it, ++checked) {
      const std::string fault = CheckCall(owner, (*it)[2], !(*it)[1].matched, (*it)[3]);
      if (!fault.empty()) ADD_FAILURE() << file << ":" << LineOf(text, std::size_t(it->position())) << ": " << fault;
    }
  }
  EXPECT_GT(checked, 0) << "no names found: the patterns no longer match the sources";
}

}  // namespace
}  // namespace kestrel::testing
