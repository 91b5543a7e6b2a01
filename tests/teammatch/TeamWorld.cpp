/*
 * Builds a small but complete team match in code, so that tests need no scene content. The
 * constructor creates the objects in order, wires them to each other through their public fields,
 * and runs one engine frame at the end, which starts the match with everything in place. Tests
 * then reach the parts through the public pointers, add bots cloned from inactive templates, and
 * read the sounds played as a list of clip names. The engine owns the objects, so those pointers
 * are good only while the world lives.
 */
#include "TeamWorld.h"

#include "core/MMStatsHolder.h"
#include "core/SoundHandlerScript.h"
#include "support/SoundManagerRig.h"
#include "mission/GameManagerScript.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/CharacterController.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/kits/AiHealth.h"
#include "player/playercontroller.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/TDMGamePlayHnadlerScript.h"
#include "teammatch/TDM_EnemyController.h"

namespace kestrel::testing {

TeamWorld::TeamWorld(TeamSetup team) {
  GameObject& holderObject = engine.CreateObject("MMStatsHolder");
  holder = holderObject.AddComponent<MMStatsHolder>();
  holder->selectedMode = GameMode::TeamDeathmatch;
  // Names and flags are parallel lists: the entry at one index in both belongs to the same player,
  // so they are filled together.
  for (const std::string& name : team.teamA) {
    holder->TeamANames.push_back(name);
    holder->TeamAFlagSprites.push_back(Flag("flag_" + name));
  }
  for (const std::string& name : team.teamB) {
    holder->TeamBNames.push_back(name);
    holder->TeamBFlagSprites.push_back(Flag("flag_" + name));
  }
  AddSoundManager();

  player = &engine.CreateObject("Player");
  player->SetTag("Player");
  player->AddComponent<CharacterController>();
  controller = player->AddComponent<playercontroller>();

  GameObject& missionObject = engine.CreateObject("GameManager");
  mission = missionObject.AddComponent<GameManagerScript>();
  mission->player = player;
  mission->FPSPlayerData = {player};

  GameObject& points = engine.CreateObject("SpawnPoints");
  // Team A's points lie at x = -10 and -11 and team B's at 10 and 11, so the sign of x tells whose
  // point a position is.
  for (int i = 0; i < 2; ++i) {
    Transform& a = Child(points, "A" + std::to_string(i)).transform();
    a.SetPosition({float(-10 - i), 0, 0});
    teamAPoints.push_back(&a);
    Transform& b = Child(points, "B" + std::to_string(i)).transform();
    b.SetPosition({float(10 + i), 0, 0});
    teamBPoints.push_back(&b);
  }
  GameObject& setupObject = engine.CreateObject("TDMGamePlay");
  setup = setupObject.AddComponent<TDMGamePlayHnadlerScript>();
  for (Transform* a : teamAPoints) setup->teamAPlayerPos.emplace_back(a);
  for (Transform* b : teamBPoints) setup->teamBPlayerPos.emplace_back(b);

  GameObject& hud = engine.CreateObject("TeamHUD");
  teamAT = Child(hud, "TeamA").AddComponent<Text>();
  teamBT = Child(hud, "TeamB").AddComponent<Text>();
  // Kept inactive, so that a test can add and wire a result component before anything activates
  // it.
  result = &Child(hud, "Result", false);
  GameObject& managerObject = engine.CreateObject("DTMManager");
  manager = managerObject.AddComponent<DTMManagerScript>();
  manager->OwnPlayer = player;
  manager->teamAT = teamAT;
  manager->teamBT = teamBT;
  manager->TDMCompletaionScreen = result;
  // Must stay last: rosters, spawn points, labels and sounds all have to be set before the first
  // frame runs.
  engine.Step();  // the first frame: the match starts
}

GameObject& TeamWorld::Child(GameObject& parent, const std::string& name, bool active) {
  GameObject& child = engine.CreateObject(name);
  child.SetParent(&parent);
  // The child is still bare here, so an inactive one gets its components only after it has been
  // switched off.
  child.SetActive(active);
  return child;
}

// Registers the sprite before looking it up, so the returned reference has an entry behind it
// whose name a test can compare.
SpriteRef TeamWorld::Flag(const std::string& name) {
  engine.assets().AddSprite({name});
  return engine.assets().FindSprite(name);
}

// Each cue list holds a single clip, so whichever entry is picked from it, the name heard is
// known. The mission clips are the exception: they are a pair, win first and then loss.
void TeamWorld::AddSoundManager() {
  SoundManagerRig rig(engine);
  SoundHandlerScript* sound = rig.sound;
  sound->takingLeadVO = {rig.Clip("takingLead")};
  sound->losingLeadVO = {rig.Clip("losingLead")};
  sound->atStartVO = {rig.Clip("atStart")};
  sound->matchWinVO = {rig.Clip("matchWin")};
  sound->matchLossVO = {rig.Clip("matchLoss")};
  sound->missionCompleteFailedClips = {rig.Clip("win"), rig.Clip("loss")};
  sound->timerTik = rig.Clip("tick");
  sound->dieSFX = {rig.Clip("die")};
}

GameObject& TeamWorld::BotTemplate(int team, int companionID, float health) {
  // The holder is made on first use and shared by all templates. Its inactivity keeps them from
  // running, while each template stays active in itself, so a clone placed outside the holder
  // comes alive.
  if (!templates_) {
    templates_ = &engine.CreateObject("Templates");
    templates_->SetActive(false);
  }
  GameObject& bot = Child(*templates_, team == 0 ? "Companion" : "TeamBBot");
  bot.AddComponent<AiHealth>()->health = health;
  // Team 0 is the player's side; any other value makes a team B bot.
  if (team == 0) {
    auto* companion = bot.AddComponent<PlayerCompanionHandlerScript>();
    companion->companionID = companionID;
    companion->companionName = Child(bot, "Name").AddComponent<Text>();
    companion->companionFlag = Child(bot, "Flag").AddComponent<Image>();
  } else {
    bot.AddComponent<TDM_EnemyController>()->companionID = companionID;
  }
  return bot;
}

GameObject& TeamWorld::Bot(int team, int companionID, float health) {
  // Each call leaves its template behind in the holder, so bots never share one. The quaternion
  // takes w first, so this is no rotation.
  return *Instantiate(&BotTemplate(team, companionID, health), {0, 0, 0}, glm::quat(1, 0, 0, 0));
}

// The list is never cleared and includes what the match's first frame played, so tests look at its
// last entry or at a change in a count.
std::vector<std::string> TeamWorld::Heard() {
  std::vector<std::string> clips;
  for (const AudioPlay& play : engine.Module<AudioOutput>().plays()) clips.push_back(play.clip);
  return clips;
}

}  // namespace kestrel::testing
