#pragma once
#include <optional>

namespace kestrel {

class AiHealth;
class Engine;
class GameObject;
struct TeamMember;

// The team match's slots in the enemy AI kit, installed on every engine when it is created:
// which team a bot belongs to (a companion is team A, a bot with the team-B marker team B), and
// the kill slide that turns a bot's death into a kill-feed entry and a team kill.
class TeamMatchHooks {
 public:
  static void Install(Engine& engine);

  static std::optional<TeamMember> MemberOf(const GameObject& bot);
  // The kill slide on a dead bot's health, from its recorded attribution. The player's own
  // kills are named with the player's stored name and go to the player's line-up record.
  static void ShowKillSlide(AiHealth& health);
};

}  // namespace kestrel
