#pragma once
#include <string>

#include "platform/Ref.h"

namespace kestrel {

class Behaviour;
class Text;
struct MissionSelection;

// What both result screens show and pay: the mission manager's kills and headshots at the
// moment a screen opens.
struct MissionResult {
  int kills = 0;
  int headshots = 0;

  // The totals of the mission manager; nothing counted without one.
  static MissionResult Current();

  // killMultiplier x kills + headshotMultiplier x headshots, kept within what an int holds.
  int Reward(int killMultiplier, int headshotMultiplier) const;
  void Show(const Ref<Text>& killsLabel, const Ref<Text>& headshotsLabel) const;
};

// Twice `amount`, kept within what an int holds.
int DoubledCoins(int amount);

// Shows the mission timer's elapsed-time text in `label`.
void ShowMissionTime(const Ref<Text>& label);
// Pays `amount` coins through the selection holder's count-up, run on `screen` so that the label
// stops counting with it, and submits the player's totals to the rank source. Without a holder
// nothing can be paid; that is logged.
void PayCoins(Behaviour& screen, int amount, const Ref<Text>& label);
// The analytics progression event "Env E Level L <outcome>", L counted from 1.
void ReportMissionResult(const MissionSelection& selection, const std::string& outcome);
// A number shown in a label, when there is one.
void ShowNumber(const Ref<Text>& label, int number);

}  // namespace kestrel
