#pragma once
#include <functional>
#include <optional>

#include "platform/EngineModule.h"

namespace kestrel {

class AiHealth;
class CreatureDamage;
class GameObject;

// A bot's place in a team match: team 0 is the player's team (A), team 1 the other (B); index
// is the bot's position in its team's list.
struct TeamMember {
  int team = 0;
  int index = 0;
};

// Where the enemy AI kit reaches game code. The game installs these slots at start-up on the
// engine's module (`Engine::Current().Module<AiKitHooks>()`); an empty slot is skipped.
struct AiKitHooks : EngineModule {
  // After every damage an enemy takes (health already lowered). The hook may run the death
  // step itself (`AiHealth::Die`); the kit runs it afterwards anyway when health is at 0 or below.
  std::function<void(AiHealth&)> hit;
  // Inside the death step, once per enemy: colliders are off, the brain not yet stopped.
  std::function<void(AiHealth&)> death;
  // `AiHealth::ShowKillSlide`: turn a bot death of a team match into a kill-feed entry.
  std::function<void(AiHealth&)> killSlide;
  // The team-match membership of a bot's object; empty outside team matches (story enemies
  // then hunt the object tagged "Player").
  std::function<std::optional<TeamMember>(const GameObject&)> teamMember;
  // An AI bullet or a bite hurt the player (after "Damage" was sent to it).
  std::function<void(GameObject& player)> playerHit;
  // The dog died (once); the kit then spawns its death template and removes it.
  std::function<void(CreatureDamage&)> creatureDeath;

  std::optional<TeamMember> MemberOf(const GameObject& o) const {
    return teamMember ? teamMember(o) : std::nullopt;
  }
  static AiKitHooks& Get();
};

}  // namespace kestrel
