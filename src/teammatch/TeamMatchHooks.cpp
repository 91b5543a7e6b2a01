#include "teammatch/TeamMatchHooks.h"

#include <string>

#include "core/PrefKeys.h"
#include "mission/KillGuiHandler.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiKitHooks.h"
#include "platform/kits/WeaponFirer.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/TDMKillCalcScipt.h"
#include "teammatch/TDMPlayersHandlerScript.h"
#include "teammatch/TDM_EnemyController.h"

namespace kestrel {

namespace {

// A bot's team and the team that kills it: 0 is team A, 1 team B.
constexpr int kKilledByTeamA = 0;
constexpr int kKilledByTeamB = 1;
constexpr int kSlideGun = 0;

std::string NameOf(const std::vector<PlayerInfo>& team, int index) {
  if (index < 0 || std::size_t(index) >= team.size()) return "";
  return team[std::size_t(index)].playerName;
}

// The points pop-up: shown by a first kill, raised by every further one while it shows.
void ShowPoints() {
  GameObject* holder = FindWithTag("PointAdderHolder");
  if (!holder || holder->transform().childCount() == 0) return;
  GameObject& popup = holder->transform().GetChild(0)->gameObject();
  if (!popup.activeSelf()) {
    popup.SetActive(true);
    return;
  }
  if (TDMKillCalcScipt* points = popup.GetComponent<TDMKillCalcScipt>()) points->InCreaseDamagepoint();
}

}  // namespace

void TeamMatchHooks::Install(Engine& engine) {
  AiKitHooks& ai = engine.Module<AiKitHooks>();
  ai.teamMember = &TeamMatchHooks::MemberOf;
  ai.killSlide = &TeamMatchHooks::ShowKillSlide;
}

std::optional<TeamMember> TeamMatchHooks::MemberOf(const GameObject& bot) {
  if (const auto* companion = bot.GetComponent<PlayerCompanionHandlerScript>())
    return TeamMember{kKilledByTeamA, companion->companionID};  // team A
  if (const auto* enemy = bot.GetComponent<TDM_EnemyController>()) return TeamMember{kKilledByTeamB, enemy->companionID};
  return std::nullopt;
}

// A shot records who fired, but the killer's team and the victim come only with a hit on a hit
// zone; a body shot, or the player's shot, would leave them stale. Both follow from the dead
// bot itself: the other team killed it, and it is the victim.
void TeamMatchHooks::ShowKillSlide(AiHealth& health) {
  DTMManagerScript* manager = DTMManagerScript::Instance;
  if (!manager) return;
  if (auto member = MemberOf(health.gameObject())) {
    health.killByTeamID = member->team == kKilledByTeamA ? kKilledByTeamB : kKilledByTeamA;
    health.killPerson = member->index;
  }
  KillGuiHandler* feed = FindObjectOfType<KillGuiHandler>();
  if (health.killByTeamID == kKilledByTeamA) {
    const WeaponFirer* firer = FindObjectOfType<WeaponFirer>();
    const bool playersKill = firer && firer->playerID == health.hitBy;
    const std::string killer =
        playersKill ? PlayerPrefs::GetString(PrefKeys::PlayerName) : NameOf(manager->teamAplayersData, health.hitBy);
    if (feed) feed->ShowKIllSlide(killer, NameOf(manager->teamBplayersData, health.killPerson), kSlideGun);
    manager->DoIncrementInTeamAKills();
    manager->IncreamntInTeamAKillsCounter(playersKill ? TDMPlayersHandlerScript::kOwnPlayerPlace : health.hitBy);
    if (!playersKill) return;
    ShowPoints();
    PlayerPrefs::SetInt(PrefKeys::PlayerKills, PlayerPrefs::GetInt(PrefKeys::PlayerKills) + 1);
  } else if (health.killByTeamID == kKilledByTeamB) {
    if (feed)
      feed->ShowKIllSlide(NameOf(manager->teamBplayersData, health.hitBy),
                          NameOf(manager->teamAplayersData, health.killPerson), kSlideGun);
    manager->DoIncrementInTeamBKills();
    manager->IncreamntInTeamBKillsCounter(health.hitBy);
  } else {
    Log::Error("not Assigned!");
  }
}

}  // namespace kestrel
