/*
 * Builds the match line-up in the main menu and passes it on to the match. Enabling the screen
 * draws both teams, then runs three coroutines side by side: one per team to reveal its rows and
 * append names and flags to the stats holder, and one for the count-down. The match begins through
 * the menu handler, from either the count-down or the start button. In other scenes no teams are
 * drawn and no coroutine starts.
 */
#include "teammatch/TDMPlayersHandlerScript.h"

#include "core/MMStatsHolder.h"
#include "core/PrefKeys.h"
#include "core/SceneNames.h"
#include "core/SoundCue.h"
#include "menu/MMHandler.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "teammatch/PlayerRows.h"

namespace kestrel {

namespace {

void StartTheMatch() {
  // Without a menu handler the request is dropped.
  if (MMHandler* menu = MMHandler::instance) menu->TriggerGameplay();
}

}  // namespace

void TDMPlayersHandlerScript::describe(TypeBuilder<TDMPlayersHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("isStartClick", &TDMPlayersHandlerScript::isStartClick);
  t.Field("playerID", &TDMPlayersHandlerScript::playerID);
  t.Field("flages", &TDMPlayersHandlerScript::flages);
  t.Field("BOTS", &TDMPlayersHandlerScript::BOTS);
  t.Field("teamAPlayerDataHolder", &TDMPlayersHandlerScript::teamAPlayerDataHolder);
  t.Field("teamBPlayerDataHolder", &TDMPlayersHandlerScript::teamBPlayerDataHolder);
  t.Field("teamAPlayerFlags", &TDMPlayersHandlerScript::teamAPlayerFlags);
  t.Field("teamBPlayerFlags", &TDMPlayersHandlerScript::teamBPlayerFlags);
  t.Field("teamAPlayersName", &TDMPlayersHandlerScript::teamAPlayersName);
  t.Field("teamBPlayersName", &TDMPlayersHandlerScript::teamBPlayersName);
  t.Field("teamAPlayersKills", &TDMPlayersHandlerScript::teamAPlayersKills);
  t.Field("teamBPlayersKills", &TDMPlayersHandlerScript::teamBPlayersKills);
  t.Field("teamAPlayersDeaths", &TDMPlayersHandlerScript::teamAPlayersDeaths);
  t.Field("teamBPlayersDeaths", &TDMPlayersHandlerScript::teamBPlayersDeaths);
  t.Field("btnStart", &TDMPlayersHandlerScript::btnStart);
  t.Field("countDown", &TDMPlayersHandlerScript::countDown);
  t.Field("counter", &TDMPlayersHandlerScript::counter);
  t.Method("BtnStartOnClick", &TDMPlayersHandlerScript::BtnStartOnClick);
  t.Method("ShowLineUp", &TDMPlayersHandlerScript::ShowLineUp);
}

// Outside the menu the screen only hides its start button.
void TDMPlayersHandlerScript::OnEnable() {
  if (SceneManager::GetActiveSceneName() != kMainMenuScene) {
    if (GameObject* start = btnStart) start->SetActive(false);
    msh = MMStatsHolder::Instance;
    return;
  }
  // The teams must be complete before the coroutines start, since these walk the lists by index
  // and an empty list ends its loop at once.
  DrawTeams();
  StartCoroutine(AssigningTeamAData());
  StartCoroutine(AssigningTeamBData());
  StartCoroutine(StartCountDown());
  // Setting the holder after starting the coroutines is early enough, because both team coroutines
  // wait before they first read it.
  msh = MMStatsHolder::Instance;
}

// Bots are drawn with replacement: one record may fill several places, in both teams.
void TDMPlayersHandlerScript::DrawTeams() {
  // Cleared so that showing the screen again replaces the old teams instead of adding to them.
  TeamAPlayers.clear();
  TeamBPlayers.clear();
  const int flagID = PlayerPrefs::GetInt(PrefKeys::SelectedFlagID);
  // An id below zero or past the end of the list gives an empty sprite. The sign is tested before
  // the cast, which would turn a negative id into a huge index.
  ownPlayerFlagSprite = flagID >= 0 && std::size_t(flagID) < flages.size() ? flages[std::size_t(flagID)] : SpriteRef{};
  ownPlayerName = PlayerPrefs::GetString(PrefKeys::PlayerName);
  // The upper bound is exclusive, so this gives 1, 2 or 3. At least 1 is needed for the loop below
  // to reach the player's place.
  playerInTeamA = Random::Range(1, 4);
  playerInTeamB = kTeamBSize;
  // The bound is inclusive: a drawn 2 gives places 0, 1 and 2, filled by a bot, the player and a
  // bot. With an empty pool only the player is added and ends up at index 0.
  for (int i = 0; i <= playerInTeamA; ++i) {
    if (i == kOwnPlayerPlace) {
      TeamAPlayers.emplace_back(kOwnPlayerID, ownPlayerName, ownPlayerFlagSprite);
    } else if (const PlayerInfo* bot = RandomBot()) {
      TeamAPlayers.push_back(*bot);
    }
  }
  for (int i = 0; i < playerInTeamB; ++i)
    if (const PlayerInfo* bot = RandomBot()) TeamBPlayers.push_back(*bot);
}

// An empty pool draws nothing: the places stay empty.
const PlayerInfo* TDMPlayersHandlerScript::RandomBot() const {
  if (BOTS.empty()) return nullptr;
  // Points into the pool itself, so it holds only while BOTS is unchanged; the callers copy the
  // record at once.
  return &BOTS[std::size_t(Random::Range(0, int(BOTS.size())))];
}

Task TDMPlayersHandlerScript::AssigningTeamAData() {
  const PlayerRows rows{teamAPlayerDataHolder, teamAPlayerFlags, teamAPlayersName, teamAPlayersKills, teamAPlayersDeaths};
  for (std::size_t i = 0; i < TeamAPlayers.size(); ++i) {
    // Waiting before each row spaces them evenly in real time: the first appears after 0.7
    // seconds, the third after 2.1.
    co_await WaitForSecondsRealtime{kTeamARowDelay};
    ShowPlayerRow(rows, i, TeamAPlayers[i], FlagAs::OverridePicture);
    if (MMStatsHolder* holder = msh) {
      // Name and flag are appended together, so one index means the same player in both holder
      // lists.
      holder->TeamANames.push_back(TeamAPlayers[i].playerName);
      holder->TeamAFlagSprites.push_back(TeamAPlayers[i].playerFlagSprite);
    }
  }
}

Task TDMPlayersHandlerScript::AssigningTeamBData() {
  const PlayerRows rows{teamBPlayerDataHolder, teamBPlayerFlags, teamBPlayersName, teamBPlayersKills, teamBPlayersDeaths};
  for (std::size_t i = 0; i < TeamBPlayers.size(); ++i) {
    co_await WaitForSecondsRealtime{kTeamBRowDelay};
    ShowPlayerRow(rows, i, TeamBPlayers[i], FlagAs::OverridePicture);
    if (MMStatsHolder* holder = msh) {
      holder->TeamBNames.push_back(TeamBPlayers[i].playerName);
      holder->TeamBFlagSprites.push_back(TeamBPlayers[i].playerFlagSprite);
    }
  }
  // The button appears once team B's last row is out, 2.4 seconds in for four bots, or right away
  // when team B is empty.
  if (GameObject* start = btnStart) start->SetActive(true);
}

// Shows 5 to 1 followed by " Sec." at seconds 1 to 5, in game time, and starts the match at 6.
Task TDMPlayersHandlerScript::StartCountDown() {
  co_await WaitForSeconds{1};
  while (true) {
    if (Text* label = countDown) label->SetText(std::to_string(counter) + " Sec.");
    --counter;
    PlayCue(&SoundHandlerScript::TriggerTimerSFX);
    co_await WaitForSeconds{1};
    // Checked after the wait, so that "1 Sec." stays up for its full second before the match
    // starts.
    if (counter <= 0) break;
  }
  StartTheMatch();
}

void TDMPlayersHandlerScript::BtnStartOnClick() { StartTheMatch(); }

// Activating the object is what leads to OnEnable, and so to a new draw of the teams.
void TDMPlayersHandlerScript::ShowLineUp() { gameObject().SetActive(true); }

}  // namespace kestrel
