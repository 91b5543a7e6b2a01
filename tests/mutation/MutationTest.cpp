// Seeded mutations of the shipped content, playtest scripts and recordings, each checked and
// played by the program: whatever the damage, no crash, no hang, no sanitizer report, and every
// fault line names its file. Each group runs for a bounded time; a failure names its seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Json = nlohmann::json;
using testing::KestrelRun;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// A sanitizer report ends the program with a status of its own, apart from the program's.
constexpr int kSanitizerStatus = 86;
// The 86 in both strings matches kSanitizerStatus and is in none of the status lists the tests
// accept, so a report fails the run. UBSan carries on after most reports unless halt_on_error is
// set.
const std::vector<std::string> kEnv = {
    "ASAN_OPTIONS=detect_leaks=1:exitcode=86",
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86",
};
// Checked between mutants, so a group can overrun by the one in progress.
constexpr auto kBudget = 25s;     // per group of mutants
constexpr auto kProcessLimit = 60s;  // a run that takes longer hangs

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome RunProgram(const std::vector<std::string>& args) {
  KestrelRun run(args, kEnv);
  Outcome outcome;
  outcome.status = run.Wait(kProcessLimit);
  for (const std::string& line : run.lines()) outcome.out += line + "\n";
  outcome.err = run.err();
  return outcome;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// --- mutations ---------------------------------------------------------------------------------

using Random = std::mt19937;

// Takes raw generator output modulo the count: the standard fixes the numbers of mt19937 but not
// those of the distributions, so a seed names one mutant on any platform. An empty range gives 0
// without drawing, so a caller that indexes with the result must have something to index.
std::size_t Pick(Random& random, std::size_t count) { return count == 0 ? 0 : random() % count; }

// Flips one to eight single bits. The same bit can come up twice and cancel out, so a mutant may
// equal the original.
std::string FlipBytes(std::string text, Random& random) {
  for (int i = 0, n = 1 + int(random() % 8); i < n && !text.empty(); ++i)
    text[Pick(random, text.size())] ^= char(1 << (random() % 8));
  return text;
}

std::string Truncate(const std::string& text, Random& random) { return text.substr(0, Pick(random, text.size())); }

// Every value of a document, for a mutation to choose from.
void Collect(Json& node, std::vector<Json*>& values) {
  // The node itself comes first, so the root can be chosen too. The pointers hold until a
  // container among them is changed.
  values.push_back(&node);
  if (node.is_structured())
    for (Json& child : node) Collect(child, values);
}

// Gathers the values afresh on each call, as a change to the document can leave older pointers
// stale. Null means that nothing fits, and the callers then leave the document as it was.
Json* PickValue(Json& document, Random& random, const std::function<bool(const Json&)>& fits) {
  std::vector<Json*> values, fitting;
  Collect(document, values);
  for (Json* v : values)
    if (fits(*v)) fitting.push_back(v);
  return fitting.empty() ? nullptr : fitting[Pick(random, fitting.size())];
}

// One value for each JSON kind, from null to object. SwapType draws below a literal 7, which has
// to follow the length of this list.
const Json kOthers[] = {nullptr, true, -1, 1e30, "text", Json::array({1, "a"}), Json::object({{"ref", "x"}})};

void SwapType(Json& document, Random& random) {
  if (Json* v = PickValue(document, random, [](const Json&) { return true; })) *v = kOthers[Pick(random, 7)];
}

void NestDeep(Json& document, Random& random) {
  Json* v = PickValue(document, random, [](const Json&) { return true; });
  if (!v) return;
  Json deep = Json::array();
  Json* inner = &deep;
  // Walks down as it builds, since emplace_back returns the new child. The innermost array is then
  // replaced by a copy of the chosen value, which ends up inside 300 arrays; the copy has to be
  // made before the nest overwrites the value.
  for (int i = 0; i < 300; ++i) inner = &inner->emplace_back(Json::array());
  *inner = *v;
  *v = std::move(deep);
}

// Turns to a target only when no object has a ref; a document with neither is left unchanged.
void Dangle(Json& document, Random& random) {
  if (Json* v = PickValue(document, random, [](const Json& j) { return j.is_object() && j.contains("ref"); }))
    (*v)["ref"] = "ghost";
  else if (Json* t = PickValue(document, random, [](const Json& j) { return j.is_object() && j.contains("target"); }))
    (*t)["target"] = "ghost";
}

// A template that uses itself, or one that uses a missing one.
void CycleTemplates(Json& document, Random& random, const std::string& self) {
  if (Json* v = PickValue(document, random, [](const Json& j) { return j.is_object() && j.contains("template"); }))
    (*v)["template"] = self.empty() ? "Missing" : self;
}

// Not all of these are valid UTF-8, which matters when MutateContent writes the document out.
// BadName and MutateLines draw below a literal 8, the length of this list.
const char* const kBadNames[] = {"", "a\nb", "../../build", "\x01\x02\xff", "Canvas/", "\xc3\x28", " ", "null"};

void BadName(Json& document, Random& random) {
  static const char* const keys[] = {"name", "type", "method", "component", "id", "template", "ref"};
  const std::string key = keys[Pick(random, 7)];
  if (Json* v = PickValue(document, random, [&](const Json& j) { return j.is_object() && j.contains(key); }))
    (*v)[key] = kBadNames[Pick(random, 8)];
}

void LongString(Json& document, Random& random) {
  if (Json* v = PickValue(document, random, [](const Json& j) { return j.is_string(); }))
    *v = std::string(1 << 20, char('a' + random() % 26));
}

// One mutant of a content file, by a kind chosen from the seed.
std::string MutateContent(const std::string& text, const std::string& templateName, Random& random) {
  const int kind = int(random() % 8);
  // Kinds 0 and 1 work on the raw bytes and return before the parse, so their result need not be
  // JSON. The other six need text that parses, because parse throws on anything else.
  if (kind == 0) return FlipBytes(text, random);
  if (kind == 1) return Truncate(text, random);
  Json document = Json::parse(text);
  switch (kind) {
    case 2: SwapType(document, random); break;
    case 3: NestDeep(document, random); break;
    case 4: Dangle(document, random); break;
    case 5: CycleTemplates(document, random, templateName); break;
    case 6: BadName(document, random); break;
    default: LongString(document, random); break;
  }
  // The default handler makes dump throw on a string that is not valid UTF-8, as some of kBadNames
  // are; this one writes the replacement character instead.
  return document.dump(1, ' ', false, Json::error_handler_t::replace);
}

std::string MutateLines(const std::string& text, Random& random) {
  std::vector<std::string> lines = Lines(text);
  switch (random() % 5) {
    case 0: return FlipBytes(text, random);
    case 1: return Truncate(text, random);
    case 2:
      if (!lines.empty()) lines[Pick(random, lines.size())] += " " + std::string(kBadNames[Pick(random, 8)]);
      break;
    case 3:
      if (!lines.empty()) lines[Pick(random, lines.size())] = "wait 1e300";
      break;
    // Goes in before a chosen line, or at the start when there are no lines, where Pick gives 0.
    default: lines.insert(lines.begin() + long(Pick(random, lines.size())), std::string(1 << 16, 'x')); break;
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// --- the checks --------------------------------------------------------------------------------

bool Ended(const Outcome& run, std::initializer_list<int> allowed) {
  return std::find(allowed.begin(), allowed.end(), run.status) != allowed.end();
}

// Runs mutants until the budget is spent; each one is a seed.
void ForMutants(const std::function<void(unsigned seed)>& each) {
  const auto end = std::chrono::steady_clock::now() + kBudget;
  unsigned seed = 1;
  // Stops after the first failing mutant, so the trace printed is that of its seed. How many seeds
  // fit depends on the machine, but they start at 1 each time.
  for (; std::chrono::steady_clock::now() < end && !::testing::Test::HasFailure(); ++seed) each(seed);
  std::cout << "mutants run: " << seed - 1 << "\n";
}

class MutationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(testing::Source("content"), content_, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(content_))
      if (entry.path().extension() == ".json") files_.push_back(entry.path());
    // Directory order is unspecified; once sorted, a seed picks the same file on each run.
    std::sort(files_.begin(), files_.end());
    WriteFile(script_, "wait 0.2\ntap Canvas/ConsentDialog/YesButton\nwait 3\nquit\n");
  }

  std::vector<std::string> Play(const fs::path& script) const {
    return {"play", "--content", content_.string(), "--data-dir", (dir_.path() / "data").string(), "--fresh",
            "--script", script.string()};
  }

  // Has to stay ahead of content_ and script_, whose initialisers use it.
  TempDir dir_;
  fs::path content_ = dir_.path() / "content";
  fs::path script_ = dir_.path() / "short.txt";
  std::vector<fs::path> files_;
};

TEST_F(MutationTest, DamagedContentIsCheckedAndPlayedWithoutCrashOrHang) {
  ForMutants([&](unsigned seed) {
    Random random(seed);
    const fs::path file = files_[Pick(random, files_.size())];
    const std::string original = ReadFile(file);
    // Only a file in a templates folder has a name that a template can refer back to; for the
    // others CycleTemplates points at a missing template.
    const std::string templateName = file.parent_path().filename() == "templates" ? file.stem().string() : "";
    WriteFile(file, MutateContent(original, templateName, random));
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + fs::relative(file, content_).string());

    Outcome check = RunProgram({"check", "--content", content_.string()});
    EXPECT_TRUE(Ended(check, {0, 1})) << "status " << check.status << "\n" << check.err.substr(0, 4000);
    for (const std::string& line : Lines(check.err)) {
      // The search for " fault" matches both "1 fault in" and "3 faults in" followed by the
      // content folder, a closing line that names no file. The remaining lines must begin with a
      // content path.
      const bool summary = line.find(" fault") != std::string::npos && line.ends_with(" in " + content_.string());
      const bool namesFile = line.starts_with("content/") || line.starts_with(content_.string() + "/");
      EXPECT_TRUE(summary || namesFile) << "a fault line that names no file: " << line;
    }

    Outcome played = RunProgram(Play(script_));
    EXPECT_TRUE(Ended(played, {0, 1, 3})) << "status " << played.status << "\n" << played.err.substr(0, 4000);
    // Put back before the next seed, so that damage does not pile up and a failure comes from one
    // mutation. The checks above are EXPECTs, which do not leave the function, so this is reached
    // after a failed one too.
    WriteFile(file, original);
  });
}

TEST_F(MutationTest, DamagedScriptsAndRecordingsAreRefusedOrRunWithoutCrashOrHang) {
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(content_ / "playtests")) scripts.push_back(entry.path());
  std::sort(scripts.begin(), scripts.end());
  const fs::path recording = dir_.path() / "boot.rec";
  // Makes the recording that the odd seeds damage. Without it there is nothing to mutate, hence
  // the assert.
  ASSERT_EQ(RunProgram({"play", "--content", content_.string(), "--data-dir", (dir_.path() / "data").string(), "--fresh",
                 "--script", (content_ / "playtests" / "boot.txt").string(), "--record", recording.string()})
                .status,
            0);
  const std::string recorded = ReadFile(recording);
  const fs::path mutant = dir_.path() / "mutant";

  ForMutants([&](unsigned seed) {
    Random random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    if (seed % 2 == 0) {
      WriteFile(mutant, MutateLines(ReadFile(scripts[Pick(random, scripts.size())]), random));
      Outcome played = RunProgram(Play(mutant));
      EXPECT_TRUE(Ended(played, {0, 1, 2})) << "status " << played.status << "\n" << played.err.substr(0, 4000);
    } else {
      // Half of the odd seeds flip bytes outright and the rest go through MutateContent, which
      // flips bytes in one of its eight kinds: about 9 in 16 in all.
      WriteFile(mutant, random() % 2 ? FlipBytes(recorded, random) : MutateContent(recorded, "", random));
      Outcome replayed = RunProgram({"replay", mutant.string(), "--content", content_.string()});
      EXPECT_TRUE(Ended(replayed, {0, 1, 2})) << "status " << replayed.status << "\n"
                                              << replayed.err.substr(0, 4000);
    }
  });
}

}  // namespace
}  // namespace kestrel
