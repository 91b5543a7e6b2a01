/*
 * Runs a team match from its rosters to the result screen. Start builds the records, takes the
 * spawn points, readies the player and hooks into the controller's death callback; after that the
 * match is driven by calls from outside. Team totals and the kills and deaths in the records are
 * separate tallies, raised by separate methods. A bot's death is counted at once and its return
 * left to the SpawnObject coroutine, while the player's return and the result screen are put off
 * with Invoke.
 */
#include "teammatch/DTMManagerScript.h"

#include <string>

#include "adverts/AdsManager.h"
#include "core/ListEntry.h"
#include "core/KeepFirstInstance.h"
#include "core/MMStatsHolder.h"
#include "core/PrefKeys.h"
#include "core/SoundCue.h"
#include "interface/UIManagerScript.h"
#include "mission/GameManagerScript.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/WeaponFirer.h"
#include "player/playercontroller.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/TDMGamePlayHnadlerScript.h"
#include "teammatch/TDMPlayersHandlerScript.h"
#include "teammatch/TDM_EnemyController.h"

namespace kestrel {

namespace {

constexpr int kTeamA = 0;
constexpr int kTeamB = 1;

// The extra health the next team-B bot gets grows faster the more matches were played.
float HealthStep(int matchesPlayed) {
  // Only these exact counts change the step: 3 matches give 20, while 4 give the default 10.
  switch (matchesPlayed) {
    case 3: return 20;
    case 5: return 30;
    case 7: return 40;
    case 9: return 50;
    default: return 10;
  }
}

void SetHealth(GameObject* player, float health, float divider) {
  playercontroller* controller = player ? player->GetComponent<playercontroller>() : nullptr;
  if (!controller) return;
  // Current and maximum hit points are set together, so the player is at full health at the start
  // and after each respawn.
  controller->hitpoints = controller->maxhitpoints = health;
  controller->playerHealthDiveder = divider;
}

}  // namespace

void DTMManagerScript::describe(TypeBuilder<DTMManagerScript>& t) {
  t.Base<Behaviour>();
  t.Field("OwnPlayer", &DTMManagerScript::OwnPlayer);
  t.Field("playerHealth", &DTMManagerScript::playerHealth);
  t.Field("healthDivider", &DTMManagerScript::healthDivider);
  t.Field("flags", &DTMManagerScript::flags);
  t.Field("objToDisable", &DTMManagerScript::objToDisable);
  t.Field("objToEnable", &DTMManagerScript::objToEnable);
  t.Field("TDMEnemies", &DTMManagerScript::TDMEnemies);
  t.Field("TeamAKills", &DTMManagerScript::TeamAKills);
  t.Field("TeamBKills", &DTMManagerScript::TeamBKills);
  t.Field("companionMembers", &DTMManagerScript::companionMembers);
  t.Field("teamAT", &DTMManagerScript::teamAT);
  t.Field("teamBT", &DTMManagerScript::teamBT);
  t.Field("healthIncrementAmount", &DTMManagerScript::healthIncrementAmount);
  t.Field("TDMCompletaionScreen", &DTMManagerScript::TDMCompletaionScreen);
  t.Field("respawnPanel", &DTMManagerScript::respawnPanel);
  t.Method("DoIncrementInTeamAKills", &DTMManagerScript::DoIncrementInTeamAKills);
  t.Method("DoIncrementInTeamBKills", &DTMManagerScript::DoIncrementInTeamBKills);
  t.Method("IncreamntInTeamAKillsCounter", &DTMManagerScript::IncreamntInTeamAKillsCounter);
  t.Method("IncreamntInTeamBKillsCounter", &DTMManagerScript::IncreamntInTeamBKillsCounter);
  t.Method("IncreamntInTeamADeathsCounter", &DTMManagerScript::IncreamntInTeamADeathsCounter);
  t.Method("IncreamntInTeamBDeathsCounter", &DTMManagerScript::IncreamntInTeamBDeathsCounter);
  t.Method("SpawnTeamACompanion", &DTMManagerScript::SpawnTeamACompanion);
  t.Method("SpawnTeamBCompanion", &DTMManagerScript::SpawnTeamBCompanion);
  t.Method("RespawnPlayer", &DTMManagerScript::RespawnPlayer);
  t.Method("RePosMainPlayer", &DTMManagerScript::RePosMainPlayer);
  t.Method("EnableResultScreen", &DTMManagerScript::EnableResultScreen);
}

void DTMManagerScript::Awake() { ClaimInstance(Instance, *this); }

void DTMManagerScript::Start() {
  PlayerPrefs::SetInt(PrefKeys::isTDMT, 1);
  msh = MMStatsHolder::Instance;
  Time::setTimeScale(1);
  if (MMStatsHolder* holder = msh) {
    teamAplayersData = Records(holder->TeamANames, holder->TeamAFlagSprites);
    if (WeaponFirer* firer = FindObjectOfType<WeaponFirer>()) firer->playerID = int(holder->TeamANames.size());
    teamBplayersData = Records(holder->TeamBNames, holder->TeamBFlagSprites);
  }
  if (TDMGamePlayHnadlerScript* scene = FindObjectOfType<TDMGamePlayHnadlerScript>()) {
    // The spawn points are not among the fields in describe; within this class they are filled
    // only here.
    teamAPos = scene->teamAPlayerPos;
    teamBPos = scene->teamBPlayerPos;
  }
  // Disabling comes first, so an object in both lists ends up enabled.
  SetAllActive(objToDisable, false);
  SetAllActive(objToEnable, true);
  ReadyPlayer();
  ListenForPlayerDeath();
  if (AdsManager* ads = AdsManager::Instance) ads->HideBanner();
}

// A roster without a picture for a name keeps that record's flag empty.
std::vector<PlayerInfo> DTMManagerScript::Records(const std::vector<std::string>& names,
                                                  const std::vector<SpriteRef>& pictures) {
  std::vector<PlayerInfo> records;
  // The id is the place in the roster, so a companion id serves both as an index and as a key for
  // FindPlayer. Kills and deaths start at 0. Three names with two pictures give ids 0, 1 and 2,
  // the last without a flag.
  for (std::size_t i = 0; i < names.size(); ++i)
    records.emplace_back(int(i), names[i], i < pictures.size() ? pictures[i] : SpriteRef{});
  return records;
}

void DTMManagerScript::ReadyPlayer() { SetHealth(OwnPlayer, playerHealth, healthDivider); }

// The player's death in a match: its deaths counted, the respawn panel up, team B scores and
// the player comes back.
void DTMManagerScript::ListenForPlayerDeath() {
  playercontroller* controller = OwnPlayer ? OwnPlayer->GetComponent<playercontroller>() : nullptr;
  if (!controller) return;
  // The callback outlives this call, so it holds a Ref and looks at it again on each death, giving
  // up when the manager is gone or its match has stopped.
  Ref<DTMManagerScript> self = this;
  controller->deathInTeamMatch = [self] {
    DTMManagerScript* manager = self;
    if (!manager || !manager->running()) return;
    // One death changes two tallies: the player's own deaths here, and team B's total through
    // RespawnPlayer.
    manager->CountPlayerDeath();
    if (UIManagerScript* ui = UIManagerScript::Insatnce) ui->ToSetTDMPlayerUI(false);
    SetActive(manager->respawnPanel, true);
    manager->RespawnPlayer();
  };
}

// Companions ask this before they request a respawn, so those destroyed while the match is being
// taken down start no new coroutine.
bool DTMManagerScript::running() const { return gameObject().activeInHierarchy() && !gameObject().destroyed(); }

void DTMManagerScript::CountPlayerDeath() { IncreamntInTeamADeathsCounter(TDMPlayersHandlerScript::kOwnPlayerPlace); }

bool DTMManagerScript::Score(int& kills, int otherKills, const Ref<Text>& label, const char* logLine) {
  // Compared before the kill is added, so true means this kill broke a tie. At 7 to 7 it makes 8
  // to 7 and returns true; at 7 to 8 it makes 8 to 8 and returns false.
  const bool tied = kills == otherKills;
  ++kills;
  if (Text* text = label) text->SetText(std::to_string(kills));
  // With the limit at 44, the 45th kill is the first to get here. Kills during the delay still
  // count and ask for the screen again, which only sets it active once more.
  if (kills > kLastKillBeforeTarget) {
    Log::Info(logLine);
    // The method is named by text, the same text it is registered under in describe; keep the two
    // equal.
    Invoke("EnableResultScreen", kResultDelay);
  }
  return tied;
}

void DTMManagerScript::DoIncrementInTeamAKills() {
  if (Score(TeamAKills, TeamBKills, teamAT, "Team B Kills")) PlayCue(&SoundHandlerScript::TriggerTakingLeadVO);
}

void DTMManagerScript::DoIncrementInTeamBKills() {
  // The same broken tie reads the other way here: team B going ahead means the player's side has
  // lost the lead.
  if (Score(TeamBKills, TeamAKills, teamBT, "Team 1 Kills")) PlayCue(&SoundHandlerScript::TriggerLosingLeadVO);
}

void DTMManagerScript::IncreamntInTeamAKillsCounter(int id) {
  // Only the record changes here; the team's total needs its own call to DoIncrementInTeamAKills.
  // An id without a record is ignored.
  if (PlayerInfo* p = FindPlayer(teamAplayersData, id)) ++p->playerKills;
}

void DTMManagerScript::IncreamntInTeamBKillsCounter(int id) {
  if (PlayerInfo* p = FindPlayer(teamBplayersData, id)) ++p->playerKills;
}

void DTMManagerScript::IncreamntInTeamADeathsCounter(int id) {
  if (PlayerInfo* p = FindPlayer(teamAplayersData, id)) ++p->playerDeaths;
}

void DTMManagerScript::IncreamntInTeamBDeathsCounter(int id) {
  if (PlayerInfo* p = FindPlayer(teamBplayersData, id)) ++p->playerDeaths;
}

void DTMManagerScript::SpawnTeamBCompanion(int companionID) {
  // Counted now rather than after the delay, so the record is up to date while the bot is away.
  IncreamntInTeamBDeathsCounter(companionID);
  const Ref<GameObject>* bot = EntryAt(TDMEnemies, companionID, "TDMEnemies");
  // The spawn point is picked now, not when the bot appears. Without a template an empty Ref goes
  // along, and SpawnObject drops it.
  StartCoroutine(SpawnObject(bot ? *bot : Ref<GameObject>{}, RandomSpawnPoint(teamBPos), kTeamB, companionID));
}

void DTMManagerScript::SpawnTeamACompanion(int companionID) {
  IncreamntInTeamADeathsCounter(companionID);
  const Ref<GameObject>* companion = EntryAt(companionMembers, companionID, "companionMembers");
  StartCoroutine(SpawnObject(companion ? *companion : Ref<GameObject>{}, RandomSpawnPoint(teamAPos), kTeamA, companionID));
}

// A missing template or spawn point (scene data) skips the respawn.
Task DTMManagerScript::SpawnObject(Ref<GameObject> obj, Ref<Transform> pos, int teamID, int companionID) {
  co_await WaitForSeconds{kBotRespawnDelay};
  // Checked after the wait, since the template or the point may have gone in the meantime.
  if (!obj || !pos) co_return;
  GameObject* spawned = Instantiate(obj.get(), pos->position(), pos->rotation());
  if (!spawned) co_return;
  if (teamID == kTeamB) {
    if (TDM_EnemyController* bot = spawned->GetComponent<TDM_EnemyController>()) {
      // The bonus is added before GrowBotHealth raises it, so this bot gets the present amount and
      // the next one the larger. The amount is shared by the whole team, not kept per bot.
      if (AiHealth* health = spawned->GetComponent<AiHealth>()) health->health += healthIncrementAmount;
      bot->companionID = companionID;
      GrowBotHealth();
    }
    if (!spawned->GetComponent<PlayerCompanionHandlerScript>()) co_return;
  } else if (teamID == kTeamA) {
    Log::Info("Spawn Team A Member!");
  } else {
    co_return;
  }
  PlayerCompanionHandlerScript* companion = spawned->GetComponent<PlayerCompanionHandlerScript>();
  if (!companion) co_return;
  // OnDestroy hands this id back to SpawnTeamACompanion, so it must be set for the next respawn to
  // use the same template and record.
  companion->companionID = companionID;
  if (const PlayerInfo* record = EntryAt(teamAplayersData, companionID, "teamAplayersData")) {
    companion->ToSetCompanionFlag(record->playerFlagSprite);
    companion->ToSetCompanionName(record->playerName);
  }
}

// After 5 matches the step is 30: from 10, the amount goes to 40, then 70. The count is read again
// for each bot.
void DTMManagerScript::GrowBotHealth() { healthIncrementAmount += HealthStep(PlayerPrefs::GetInt(PrefKeys::isTDMPlayed)); }

void DTMManagerScript::RespawnPlayer() {
  // Team B gets the point at once, whatever caused the death; the player returns only after the
  // delay.
  DoIncrementInTeamBKills();
  Invoke("RePosMainPlayer", kPlayerRespawnDelay);
}

void DTMManagerScript::RePosMainPlayer() {
  if (GameObject* dead = FindWithTag("DeadPlayer")) Destroy(dead);
  // Health is restored before the controller is switched back, so the player does not return with
  // the hit points it died with.
  ReadyPlayer();
  if (UIManagerScript* ui = UIManagerScript::Insatnce) ui->ToSetTDMPlayerUI(true);
  if (GameManagerScript* mission = GameManagerScript::Instance) {
    // The move comes before the switch, so the player takes over at the new spawn point.
    mission->ResetPlayerFPSPosition(RandomSpawnPoint(teamAPos));
    mission->SwitchToFPSController();
  }
}

void DTMManagerScript::EnableResultScreen() { SetActive(TDMCompletaionScreen, true); }

}  // namespace kestrel
