// The game's HTTP way to the rank service: registration, the identity file, submissions kept
// while the service cannot be reached and sent once later, and the fetched entries.
#include "rankservice/HttpRankTransport.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/KestrelProcess.h"
#include "support/LoopbackRankService.h"
#include "support/LoopbackRedis.h"

namespace kestrel::testing {
namespace {

// Runs the transport against a service on the loopback address, with a temporary directory as the
// player's data. That directory is the shared state: the transport keeps its identity and any
// unsent submission in a file there, so a new transport on the same directory goes on where the
// last one stopped. The tests look at the replies, at that file and at the service's count of
// requests. Read gives an empty string for a file it cannot open.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::unique_ptr<ranks::HttpRankTransport> Transport(const std::string& url, const std::filesystem::path& dir) {
  std::string error;
  auto transport = ranks::HttpRankTransport::Create(url, dir, error);
  EXPECT_TRUE(transport) << error;
  return transport;
}

TEST(HttpRankTransport, TheFirstSubmissionRegistersAndTheTokenIsKeptForItsUserAlone) {
  TempDir dir;
  LoopbackRankService service(dir.path() / "ranks.db");
  auto transport = Transport(service.url(), dir.path());
  EXPECT_TRUE(transport->Submit({"Ava", 3, 10, 2}).ok);
  const auto file = dir.path() / ranks::HttpRankTransport::kStateFile;
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(Read(file).find("\"token\": \""), std::string::npos);
  EXPECT_TRUE(transport->Submit({"Ava", 3, 12, 2}).ok);
  EXPECT_EQ(service.Count("POST /v1/players 201"), 1);
  EXPECT_EQ(service.Count("PUT /v1/players/1 200"), 1);
  const RankReply fetched = transport->Fetch();
  ASSERT_TRUE(fetched.ok) << fetched.error;
  // The 12 replaces the 10 sent first; totals are not added up.
  EXPECT_EQ(fetched.entries, (std::vector<RankEntry>{{1, "Ava", 3, 12, 2}}));
}

TEST(HttpRankTransport, ASubmissionTheServiceDidNotGetIsKeptAndSentOnceLater) {
  TempDir dir;
  const int port = FreeLoopbackPort();
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  {
    // The transport lives only for this statement, so what the next one knows of the submission
    // comes from the state file.
    const RankReply reply = Transport(url, dir.path())->Submit({"Ava", 3, 10, 2});
    EXPECT_FALSE(reply.ok);
    EXPECT_NE(reply.error.find("no answer"), std::string::npos) << reply.error;
  }
  EXPECT_NE(Read(dir.path() / ranks::HttpRankTransport::kStateFile).find("\"pending\""), std::string::npos);
  LoopbackRankService service(dir.path() / "ranks.db", port);
  auto transport = Transport(url, dir.path());
  EXPECT_TRUE(transport->Fetch().ok);
  EXPECT_TRUE(transport->Fetch().ok);
  // One POST after two fetches shows that the kept submission is not sent again.
  EXPECT_EQ(service.Count("POST"), 1);
  EXPECT_EQ(service.Count("PUT"), 0);
  EXPECT_EQ(transport->Fetch().entries, (std::vector<RankEntry>{{1, "Ava", 3, 10, 2}}));
  EXPECT_EQ(Read(dir.path() / ranks::HttpRankTransport::kStateFile).find("\"pending\""), std::string::npos);
}

TEST(HttpRankTransport, TheEntriesComeOnceEachInTheKillsBoardsOrderAndOnlyHttpAddressesAreTaken) {
  TempDir dir;
  LoopbackRankService service(dir.path() / "ranks.db");
  for (int i = 0; i < 3; ++i) {
    // Each player needs a directory of their own; with a shared one the later submissions would
    // update the first player.
    TempDir player;
    Transport(service.url(), player.path())->Submit({"P" + std::to_string(i), 0, 10 - i, i});
  }
  const RankReply reply = Transport(service.url(), dir.path())->Fetch();
  // P0 to P2 have kills 10, 9, 8 and headshots 0, 1, 2, so the boards run opposite ways, and three
  // entries rather than six show that a player on both comes once.
  EXPECT_EQ(reply.entries.size(), 3u);
  EXPECT_EQ(reply.entries.front().name, "P0");
  std::string error;
  EXPECT_FALSE(ranks::HttpRankTransport::Create("ftp://host:1", dir.path(), error));
  EXPECT_FALSE(ranks::HttpRankTransport::Create("http://host", dir.path(), error));
  EXPECT_FALSE(ranks::HttpRankTransport::Create("http://a b:80", dir.path(), error));
}

}  // namespace
}  // namespace kestrel::testing
