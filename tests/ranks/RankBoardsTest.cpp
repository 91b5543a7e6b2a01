// The ranking screen of the real main menu: both boards from one list of entries, the medals,
// the player's own places and panels, the refresh and the error panel.
#include "ranks/RankSystemHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/GameplayStatistic.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ContentLibrary.h"
#include "platform/PlayerPrefs.h"
#include "platform/RankSource.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "teammatch/PlayerStatsSetterScript.h"

namespace kestrel::testing {
namespace {

// Drives the ranking screen of the main menu scene frame by frame. SetUp stores the player's name,
// flag and totals before the scene opens and leaves the screen closed; a test then queues replies
// in RankSource, or connects a transport, and activates the screen, which starts the refresh. The
// fetched entries end up as sorted boards, rows, medals, panels and stored places, which the
// helpers read back. Steps are a sixtieth of a second, so the two and five second waits pass in
// game time.
constexpr const char* kMe = "Me";
constexpr int kMyFlag = 4;

std::vector<RankEntry> Entries(int count) {
  std::vector<RankEntry> entries;
  // Kills and headshots both fall by one per entry, so both boards keep the list's order: entry 0
  // is P1 with 1000 and 500, entry 119 is P120 with 881 and 381.
  for (int i = 0; i < count; ++i) entries.push_back({i + 1, "P" + std::to_string(i + 1), 1, 1000 - i, 500 - i});
  return entries;
}

// A service whose every answer takes a while and then fails as a timeout would.
class SlowTransport : public RankTransport {
 public:
  RankReply Submit(const RankTotals&) override { return Wait(); }
  RankReply Fetch() override { return Wait(); }

 private:
  static RankReply Wait() {
    // Three times the 100 ms a frame may take in the timeout test, so a request answered on the
    // frame's own thread would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return RankReply{RankRequestKind::Fetch, false, "timed out", {}};
  }
};

class RankBoards : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    engine.CreateObject("Statistics").AddComponent<GameplayStatistic>();
    PlayerPrefs::SetString("PlayerName", kMe);
    PlayerPrefs::SetInt("SelectedFlagID", kMyFlag);
    PlayerPrefs::SetInt("PlayerKills", 77);
    PlayerPrefs::SetInt("PlayerHeadshots", 33);
    // Places the short lists cannot produce, so a place still at 100 shows that the refresh stored
    // nothing.
    PlayerPrefs::SetInt("PlayerKillRank", 100);
    PlayerPrefs::SetInt("PlayerHeadshotRank", 100);
    ASSERT_TRUE(engine.OpenScene("MM"));
    engine.Step();
    GameObject* canvas = engine.activeScene().FindRoot("Canvas");
    screen = canvas ? canvas->FindChild("Ranks") : nullptr;
    // The screen must still be closed, because activating it starts the refresh, and the replies
    // have to be queued before that.
    ASSERT_TRUE(screen && !screen->activeSelf());
    ranks = screen->GetComponent<RankSystemHandler>();
    ASSERT_TRUE(ranks);
  }
  // Opens the screen online, the service answering the refresh's submission and then its fetch
  // with `entries` (as a replayed run does: no thread, replies at the next frame).
  void OpenWith(std::vector<RankEntry> entries) {
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalArea);
    // Replies are keyed by frame number, so both are due at the first step after the screen opens.
    const long next = engine.clock().frameCount + 1;
    RankSource::Current().Replay({{next, {RankRequestKind::Submit, true, "", {}}},
                                  {next, {RankRequestKind::Fetch, true, "", std::move(entries)}}});
    screen->SetActive(true);
    Frames(3);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60);
  }
  GameObject* Content(const char* board) {
    return std::string(board) == "KillsBoard" ? ranks->scrollContentKillsRank.get()
                                              : ranks->scrollContentHeadshotRank.get();
  }
  std::vector<std::string> RowNames(const char* board) {
    std::vector<std::string> names;
    Transform& rows = Content(board)->transform();
    for (int i = 0; i < rows.childCount(); ++i) names.push_back(rows.GetChild(i)->gameObject().name);
    return names;
  }
  // Places count from 1 here, and the row must exist, since the lookup's result is dereferenced at
  // once.
  PlayerStatsSetterScript& Row(const char* board, int place) {
    return *Content(board)->FindChild("Rank_" + std::to_string(place))->GetComponent<PlayerStatsSetterScript>();
  }
  static std::vector<bool> Shown(const std::vector<Ref<GameObject>>& objects) {
    std::vector<bool> shown;
    for (const auto& o : objects) shown.push_back(o->activeSelf());
    return shown;
  }
  static bool IsShown(const Ref<GameObject>& object) { return object->activeSelf(); }
  std::string ErrorText() { return ranks->errorPanelText->text(); }
  bool RefreshInteractable() { return ranks->btnRefresh->interactable; }

  Engine engine;
  GameObject* screen = nullptr;
  RankSystemHandler* ranks = nullptr;
};

TEST_F(RankBoards, A150EntryListGives100RowsAndTheOwnKillPlaceBeyondThemButNotTheHeadshotPlace) {
  auto entries = Entries(150);
  // Same totals as the entry it replaces, 881 and 381, so the player stands at place 120 on both
  // boards, past the last row.
  entries[119] = {120, kMe, kMyFlag, 1000 - 119, 500 - 119};
  PlayerPrefs::SetInt("PlayerHeadshotRank", 7);
  OpenWith(entries);
  for (const char* board : {"KillsBoard", "HeadshotBoard"}) {
    const auto names = RowNames(board);
    ASSERT_EQ(names.size(), 100u) << board;
    EXPECT_EQ(names.front(), "Rank_1");
    EXPECT_EQ(names.back(), "Rank_100");
  }
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKillRank"), 120);
  // The two boards differ here: the kill place is stored although no row shows it, while the
  // headshot place keeps the 7 set above.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerHeadshotRank"), 7);
  EXPECT_EQ(ranks->killRankID->text(), "120");
  EXPECT_EQ(ranks->rankID->text(), "7");
  EXPECT_EQ(ranks->killsCount->text(), "77");
  EXPECT_EQ(ranks->headshotCount->text(), "33");
  EXPECT_TRUE(IsShown(ranks->killPlayerDataHolder) && IsShown(ranks->headshotPlayerDataHolder));
  EXPECT_FALSE(IsShown(ranks->networkUnAvailablePanel) || IsShown(ranks->loadingKill) || IsShown(ranks->loadingHeadshot));
}

TEST_F(RankBoards, EqualTotalsKeepTheFetchedOrderOnEachBoard) {
  // Kills 5, 9, 5, 5 put B first and leave A, C, D as fetched; headshots 1, 1, 2, 1 put C first
  // and leave A, B, D.
  OpenWith({{1, "A", 0, 5, 1}, {2, "B", 0, 9, 1}, {3, "C", 0, 5, 2}, {4, "D", 0, 5, 1}});
  auto names = [&](const char* board) {
    std::vector<std::string> out;
    for (int place = 1; place <= 4; ++place) out.push_back(Row(board, place).playerNameText->text());
    return out;
  };
  EXPECT_EQ(names("KillsBoard"), (std::vector<std::string>{"B", "A", "C", "D"}));
  EXPECT_EQ(names("HeadshotBoard"), (std::vector<std::string>{"C", "A", "B", "D"}));
  EXPECT_EQ(ranks->PlayerKillsRank.front().playerName, "B");
}

// The boards' medals differ: the headshots board's second place wears the third frame.
TEST_F(RankBoards, TheOwnSecondPlaceShowsItsBadgeAndFrameAndRowsWearTheirMedals) {
  // By kills the order is A 9, Me 8, C 7, D 6; by headshots it is Me 9, C 3, A 1, D 0, so the
  // player is second on one board and first on the other.
  OpenWith({{1, "A", 0, 9, 1}, {2, kMe, kMyFlag, 8, 9}, {3, "C", 0, 7, 3}, {4, "D", 0, 6, 0}});
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKillRank"), 2);
  EXPECT_EQ(Shown(ranks->killRanks), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(ranks->killFlair->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerHeadshotRank"), 1);
  EXPECT_EQ(Shown(ranks->headshotRanks), (std::vector<bool>{true, false, false}));
  struct Case {
    const char* board;
    int place;
    std::vector<bool> icons, flairs;
  } cases[] = {
      {"KillsBoard", 1, {true, false, false}, {true, false, false}},
      {"KillsBoard", 2, {false, true, false}, {false, true, false}},
      {"KillsBoard", 3, {false, false, true}, {false, false, true}},
      {"KillsBoard", 4, {false, false, false}, {false, false, false}},
      {"HeadshotBoard", 1, {true, false, false}, {true, false, false}},
      {"HeadshotBoard", 2, {false, true, false}, {false, false, true}},
      {"HeadshotBoard", 3, {false, false, true}, {false, false, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(Row(c.board, c.place).icons), c.icons) << c.board << " " << c.place;
    EXPECT_EQ(Shown(Row(c.board, c.place).flairs), c.flairs) << c.board << " " << c.place;
  }
}

TEST_F(RankBoards, TheOwnNameWithAnotherFlagIsNotThePlayer) {
  // This entry leads both boards, so a match by name alone would store place 1 instead of leaving
  // 100.
  OpenWith({{1, kMe, kMyFlag + 1, 9, 9}, {2, "B", 0, 8, 8}, {3, "C", 0, 7, 7}});
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKillRank"), 100);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerHeadshotRank"), 100);
  EXPECT_FALSE(ranks->killFlair->activeSelf());
}

TEST_F(RankBoards, FewerThanThreeKillRowsShowMessageOneInsteadOfTheOwnPanels) {
  OpenWith({{1, "A", 0, 9, 9}, {2, "B", 0, 8, 8}});
  EXPECT_TRUE(IsShown(ranks->networkUnAvailablePanel));
  EXPECT_EQ(ErrorText(), ranks->errorMessages[1]);
  EXPECT_FALSE(IsShown(ranks->killPlayerDataHolder) || IsShown(ranks->headshotPlayerDataHolder));
}

TEST_F(RankBoards, OfflineTheErrorPanelComesAfterTwoSecondsWithMessageZero) {
  std::vector<std::string> log;
  // Listens before the screen opens, since the line is logged during activation, ahead of any
  // further step.
  engine.log().Add([&log](const LogLine& line) { log.push_back(line.text); });
  screen->SetActive(true);
  EXPECT_EQ(ErrorText(), ranks->errorMessages[0]);
  EXPECT_TRUE(RefreshInteractable());
  EXPECT_NE(std::find(log.begin(), log.end(), "Error. Check internet connection!"), log.end());
  // 110 frames are 1.83 s and the 15 after them make 2.08 s, so the two checks close in on the two
  // seconds from both sides.
  Frames(110);
  EXPECT_FALSE(IsShown(ranks->networkUnAvailablePanel));
  Frames(15);
  EXPECT_TRUE(IsShown(ranks->networkUnAvailablePanel));
  EXPECT_FALSE(IsShown(ranks->killsRankHolder) || IsShown(ranks->HeadshotRankHolder));
}

TEST_F(RankBoards, ARefreshEmptiesTheBoardsLocksTheButtonAndTheKillsBoardUnlocksIt) {
  OpenWith(Entries(5));
  ASSERT_EQ(RowNames("KillsBoard").size(), 5u);
  // Replies 30 frames off leave time to see the emptied, locked state before the new entries come.
  const long next = engine.clock().frameCount + 30;
  RankSource::Current().Replay({{next, {RankRequestKind::Submit, true, "", {}}},
                                {next, {RankRequestKind::Fetch, true, "", Entries(4)}}});
  ranks->BtnRefreshUserRanks();
  EXPECT_FALSE(RefreshInteractable());
  EXPECT_TRUE(ranks->PlayerKillsRank.empty() && ranks->PlayerHeadshotRank.empty());
  EXPECT_TRUE(IsShown(ranks->loadingKill) && IsShown(ranks->loadingHeadshot));
  EXPECT_FALSE(IsShown(ranks->killsRankHolder) || IsShown(ranks->killPlayerDataHolder) || ranks->killFlair->activeSelf());
  // The lists empty within the call; the row objects get one step to leave the content.
  Frames(1);
  EXPECT_TRUE(RowNames("KillsBoard").empty());
  // 33 frames since the refresh are past the replies at 30 but make only 0.55 s, so the boards
  // unlock the button and not the timer.
  Frames(32);
  EXPECT_TRUE(RefreshInteractable());  // well before the 5 seconds
  EXPECT_EQ(RowNames("KillsBoard").size(), 4u);
  EXPECT_EQ(RowNames("HeadshotBoard").size(), 4u);
}

TEST_F(RankBoards, ARefreshWithoutAnswerUnlocksAfterFiveSeconds) {
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalArea);
  // With an empty replay no answer comes, so only the timer can unlock the button; 295 frames are
  // 4.92 s and ten more make 5.08 s.
  RankSource::Current().Replay({});
  screen->SetActive(true);
  Frames(295);
  EXPECT_FALSE(RefreshInteractable());
  Frames(10);
  EXPECT_TRUE(RefreshInteractable());
  EXPECT_TRUE(IsShown(ranks->loadingKill));
}

// Every frame takes its usual time while the service keeps the request; then the panel.
TEST_F(RankBoards, AServiceThatTimesOutNeverHoldsAFrameAndEndsInTheErrorPanel) {
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalArea);
  RankSource::Current().Connect(std::make_shared<SlowTransport>());
  screen->SetActive(true);
  const auto started = std::chrono::steady_clock::now();
  // The limit of five real seconds ends the loop if a request is never given back; the check after
  // it then fails.
  while (RankSource::Current().waiting() > 0 && std::chrono::steady_clock::now() - started < std::chrono::seconds(5)) {
    const auto before = std::chrono::steady_clock::now();
    Frames(1);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
    // Lets real time pass between frames, since the transport waits in real time and the steps do
    // not.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(RankSource::Current().waiting(), 0u);
  Frames(125);
  EXPECT_TRUE(IsShown(ranks->networkUnAvailablePanel));
  EXPECT_EQ(ErrorText(), ranks->errorMessages[0]);
}

}  // namespace
}  // namespace kestrel::testing
