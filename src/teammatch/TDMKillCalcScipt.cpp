/*
 * Shows a running total of kill points and hides itself after a pause. Enabling the object starts
 * a new total, and each InCreaseDamagepoint call adds to it and restarts the hide timer.
 */
#include "teammatch/TDMKillCalcScipt.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void TDMKillCalcScipt::describe(TypeBuilder<TDMKillCalcScipt>& t) {
  t.Base<Behaviour>();
  t.Field("defaultAmount", &TDMKillCalcScipt::defaultAmount);
  t.Field("damagePointTM", &TDMKillCalcScipt::damagePointTM);
  t.Method("InCreaseDamagepoint", &TDMKillCalcScipt::InCreaseDamagepoint);
  t.Method("AutoDisableText", &TDMKillCalcScipt::AutoDisableText);
}

void TDMKillCalcScipt::OnEnable() {
  gainPoints = defaultAmount;
  ShowPoints();
  Invoke("AutoDisableText", kShowSeconds);
}

// A different starting amount lasts for one showing only.
void TDMKillCalcScipt::OnDisable() { defaultAmount = kPointsPerKill; }

void TDMKillCalcScipt::InCreaseDamagepoint() {
  // The pending hide must go first, or it would cut the new total short: a kill one second in
  // would show 100+ for only half a second.
  CancelInvoke("AutoDisableText");
  gainPoints += kPointsPerKill;
  ShowPoints();
  Invoke("AutoDisableText", kShowSeconds);
}

void TDMKillCalcScipt::AutoDisableText() { gameObject().SetActive(false); }

void TDMKillCalcScipt::ShowPoints() {
  if (Text* label = damagePointTM) label->SetText(std::to_string(gainPoints) + "+");
}

}  // namespace kestrel
