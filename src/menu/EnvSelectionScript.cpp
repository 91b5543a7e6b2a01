/*
 * Lets the player pick an environment against the coin balance and takes its fee in a later,
 * separate step. A click on an environment compares the stored balance with the fee, then records
 * the choice on the selection holder, in the button pictures and in playAmount. AmountTDMReduct
 * later pays whatever playAmount holds, so the click has to come first; with no choice made the
 * fee is zero and the balance stays the same.
 */
#include "menu/EnvSelectionScript.h"

#include <string>

#include "core/PrefKeys.h"
#include "core/MMStatsHolder.h"
#include "core/ListEntry.h"
#include "core/SoundCue.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr int kNotSelectedLook = 0;
constexpr int kSelectedLook = 1;

}  // namespace

void EnvSelectionScript::describe(TypeBuilder<EnvSelectionScript>& t) {
  t.Base<Behaviour>();
  t.Field("envAmount", &EnvSelectionScript::envAmount);
  t.Field("isSelectedImg", &EnvSelectionScript::isSelectedImg);
  t.Field("isSelectedOrNot", &EnvSelectionScript::isSelectedOrNot);
  t.Field("btnBorder", &EnvSelectionScript::btnBorder);
  t.Field("notEnoughCoins", &EnvSelectionScript::notEnoughCoins);
  t.Field("playAmount", &EnvSelectionScript::playAmount);
  t.Field("coinText", &EnvSelectionScript::coinText);
  t.Method("BtnOnEnvClick", &EnvSelectionScript::BtnOnEnvClick);
  t.Method("AmountTDMReduct", &EnvSelectionScript::AmountTDMReduct);
}

// A balance below the fee shows the message and leaves the previous choice as it was.
void EnvSelectionScript::BtnOnEnvClick(int envID) {
  PlayCue(&SoundHandlerScript::BtnClickSFX, 0);
  // An envID without a fee entry ends the click here, before the holder, the marks or playAmount
  // change.
  const int* fee = EntryAt(envAmount, envID, "envAmount");
  if (!fee) return;
  // A balance equal to the fee is enough: 500 coins pay a fee of 500, while 499 bring up the
  // message.
  if (PlayerPrefs::GetInt(PrefKeys::haveCoins) < *fee) {
    ShowNotEnoughCoins();
    return;
  }
  if (MMStatsHolder* holder = MMStatsHolder::Instance.get()) holder->selectedEnvID = envID;
  MarkChosen(envID);
  playAmount = *fee;
  Log::Info(std::to_string(playAmount) + " Play Amount");
}

void EnvSelectionScript::MarkChosen(int envID) {
  const SpriteRef* selected = EntryAt(isSelectedOrNot, kSelectedLook, "isSelectedOrNot");
  const SpriteRef* notSelected = EntryAt(isSelectedOrNot, kNotSelectedLook, "isSelectedOrNot");
  // The loop visits the whole list, so the earlier choice loses its mark in the same pass. Borders
  // are matched by index and may be fewer than the pictures.
  for (std::size_t i = 0; i < isSelectedImg.size(); ++i) {
    const bool chosen = static_cast<int>(i) == envID;
    const SpriteRef* look = chosen ? selected : notSelected;
    if (isSelectedImg[i] && look) isSelectedImg[i]->sprite = *look;
    if (i < btnBorder.size() && btnBorder[i]) btnBorder[i]->SetActive(chosen);
  }
}

// The balance drops at once; the label counts down on the holder. The fee is checked again
// against the balance and is paid once per choice, so a second confirmation takes nothing.
void EnvSelectionScript::AmountTDMReduct() {
  Log::Info("Reducting");
  const int balance = PlayerPrefs::GetInt(PrefKeys::haveCoins);
  if (balance < playAmount) {
    Log::Error("The balance of " + std::to_string(balance) + " cannot pay the fee of " + std::to_string(playAmount));
    ShowNotEnoughCoins();
    return;
  }
  PlayerPrefs::SetInt(PrefKeys::haveCoins, balance - playAmount);
  // The holder gets the fee before playAmount is cleared below; the other order would count down
  // by zero.
  if (MMStatsHolder* holder = MMStatsHolder::Instance.get()) holder->ReductAmountM(playAmount, coinText);
  playAmount = 0;
}

void EnvSelectionScript::ShowNotEnoughCoins() {
  if (notEnoughCoins) notEnoughCoins->SetActive(true);
}

}  // namespace kestrel
