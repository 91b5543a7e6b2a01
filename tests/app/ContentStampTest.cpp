// Remembered sound checks: what changes a content folder's stamp, what the cache keeps, and that
// a run on content edited since its last sound check still finds the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/ContentStamp.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary directory with a small content folder one level down, which
// leaves room beside it for copies and caches that must not affect the stamp.
class ContentStampTest : public ::testing::Test {
 protected:
  ContentStampTest() {
    testing::WriteFile(content() / "build.json", R"({"scenes": ["A"]})");
    testing::WriteFile(content() / "scenes/A.json", R"({"objects": []})");
    testing::WriteFile(content() / "levels/A/01.json", LongFile());
  }
  // Words of eight letters, a to z in turn, and a tail shorter than a word.
  static std::string LongFile() {
    // 100 words of 8 letters and 3 more bytes make 803, so the file does not end on a word
    // boundary. The letters repeat after 26 words: words 0 and 26 are both all "a".
    std::string text;
    for (int i = 0; i < 100; ++i) text += std::string(8, char('a' + i % 26));
    return text + "xyz";
  }
  fs::path content() const { return dir.path() / "content"; }
  std::uint64_t Stamp() const { return ContentStamp::Of(content()).value(); }

  // Initialized before the constructor's body runs, which is why content() can already be used
  // there.
  testing::TempDir dir;
};

TEST_F(ContentStampTest, AnyEditOfTheFilesChangesTheStampAndAMoveDoesNot) {
  const std::uint64_t before = Stamp();
  // Besides testing the move, this copy stays untouched and is the source from which the loop
  // below restores the content.
  fs::copy(content(), dir.path() / "moved", fs::copy_options::recursive);
  EXPECT_EQ(ContentStamp::Of(dir.path() / "moved"), before) << "the same files elsewhere";

  struct Edit {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each gets the
    // content folder as its argument.
    void (*apply)(const fs::path& content);
  };
  const Edit edits[] = {
      {"a byte changed", [](const fs::path& c) { testing::WriteFile(c / "scenes/A.json", R"({"objects": [ ]})"); }},
      {"a file renamed", [](const fs::path& c) { fs::rename(c / "scenes/A.json", c / "scenes/B.json"); }},
      {"a file added", [](const fs::path& c) { testing::WriteFile(c / "levels/A/02.json", "{}"); }},
      {"a bit of a byte inside a long file changed",
       [](const fs::path& c) {
         std::string text = LongFile();
         // Byte 413 is the sixth of word 51 (51 * 8 + 5), well away from both ends of the file.
         // Only one bit flips and the length stays the same.
         text[413] ^= 0x40;
         testing::WriteFile(c / "levels/A/01.json", text);
       }},
      {"two words of a long file swapped",
       [](const fs::path& c) {
         std::string text = LongFile();
         // Swaps word 2 (bytes 16 to 23, all "c") with word 5 (bytes 40 to 47, all "f"). The file
         // keeps the same words and length, so only a stamp that depends on their order changes.
         // The two must differ: swapping words 26 apart would change nothing.
         std::swap_ranges(text.begin() + 16, text.begin() + 24, text.begin() + 40);
         testing::WriteFile(c / "levels/A/01.json", text);
       }},
      {"the tail of a long file changed",
       [](const fs::path& c) { testing::WriteFile(c / "levels/A/01.json", LongFile() + "!"); }},
      {"an empty file added", [](const fs::path& c) { testing::WriteFile(c / "notes.txt", ""); }},
  };
  for (const Edit& edit : edits) {
    // Starts each edit from the original files, so that edits do not add up. The folder is removed
    // first because copying would leave added files in place and fails on files that already
    // exist.
    fs::remove_all(content());
    fs::copy(dir.path() / "moved", content(), fs::copy_options::recursive);
    edit.apply(content());
    EXPECT_NE(Stamp(), before) << edit.what;
  }
}

TEST_F(ContentStampTest, TheCacheKeepsTheLatestStampsAndAnUnusableOneKnowsNone) {
  const ContentStamp stamps(dir.path() / "cache");
  EXPECT_FALSE(stamps.Known(1));
  // Remembers one stamp more than is kept, so 1 drops out and 2 becomes the oldest left.
  for (std::uint64_t s = 1; s <= ContentStamp::kKept + 1; ++s) stamps.Remember(s);
  EXPECT_FALSE(stamps.Known(1)) << "the oldest is forgotten";
  EXPECT_TRUE(stamps.Known(2));
  EXPECT_TRUE(stamps.Known(ContentStamp::kKept + 1));
  // Were 5 stored a second time, it would push out the oldest stamp, 2, which the next line looks
  // for.
  stamps.Remember(5);
  EXPECT_TRUE(stamps.Known(2)) << "a known stamp is not added twice";

  // A regular file stands where the cache folder should be, so nothing can be stored beneath it.
  // Remember must put up with that, and Known then answers false.
  testing::WriteFile(dir.path() / "a-file", "x");
  const ContentStamp unusable(dir.path() / "a-file");
  unusable.Remember(7);
  EXPECT_FALSE(unusable.Known(7));
}

// The program's own runs: a sound check is remembered, and a fault made after it is still found.
TEST(ContentStampRun, ContentEditedAfterASoundCheckIsCheckedAgain) {
  testing::TempDir dir;
  const fs::path content = dir.path() / "content";
  // Works on a copy because the test later writes a fault into the content.
  fs::copy(testing::Source("tests/fixtures/app/content"), content, fs::copy_options::recursive);
  // Set before the first run so that the child processes keep their cache inside the temporary
  // directory, apart from the user's own.
  testing::ScopedEnv cache("XDG_CACHE_HOME", (dir.path() / "cache").c_str());
  const std::vector<std::string> play = {"play",       "--content", content.string(), "--data-dir",
                                         (dir.path() / "data").string(), "--script", testing::Source("tests/fixtures/app/scripts/menu.txt")};
  EXPECT_EQ(testing::RunKestrel(play).status, 0);
  EXPECT_TRUE(fs::exists(dir.path() / "cache" / "kestrel" / ContentStamp::kFileName));
  EXPECT_EQ(testing::RunKestrel(play).status, 0) << "booted on the remembered check";

  // The stamp remembered by the earlier runs no longer matches after this write, so play has to
  // check again and report the component type.
  testing::WriteFile(content / "scenes/MM.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  const testing::ProcessResult faulty = testing::RunKestrel(play);
  EXPECT_EQ(faulty.status, 3);
  EXPECT_NE(faulty.err.find("Nope"), std::string::npos) << faulty.err;
}

}  // namespace
}  // namespace kestrel
