/*
 * Stores the clicked flag, lets the menu refresh its player flag, closes the picker and returns
 * home, then opens the language screen while the MMT preference is zero.
 */
#include "menu/CountrySelectionScreenHandler.h"

#include "core/ListEntry.h"
#include "core/PrefKeys.h"
#include "menu/MMHandler.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void CountrySelectionScreenHandler::describe(TypeBuilder<CountrySelectionScreenHandler>& t) {
  t.Base<Behaviour>();
  t.Method("OnFlagClick", &CountrySelectionScreenHandler::OnFlagClick);
}

void CountrySelectionScreenHandler::OnFlagClick(int flagID) {
  MMHandler* menu = MMHandler::instance.get();
  if (menu) menu->BtnYesSFX();
  // Saved before UpdatedMMPlayerFlag is called, and saved even when no menu instance is there.
  PlayerPrefs::SetInt(PrefKeys::SelectedFlagID, flagID);
  if (menu) menu->UpdatedMMPlayerFlag();
  gameObject().SetActive(false);
  if (!menu) return;
  menu->BtnHomeClick();
  if (PlayerPrefs::GetInt(PrefKeys::MMT) == 0) SetActive(menu->languageSelectionScreen, true);
}

}  // namespace kestrel
