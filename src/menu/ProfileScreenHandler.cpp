/*
 * Carries the player's name and avatar between the profile screen and the stored preferences. On
 * opening, the name goes from the label to the field; on closing, StoreName takes it from the
 * field to the label and the preferences. The avatar id is written as soon as it is picked, and
 * the menu is asked to redraw its picture later, through MMHandler.
 */
#include "menu/ProfileScreenHandler.h"

#include <algorithm>
#include <cctype>

#include "core/ListEntry.h"
#include "core/PrefKeys.h"
#include "menu/MMHandler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

// An empty text counts as blank too, since all_of holds for no characters. The unsigned char
// matters: isspace is undefined for negative values, which bytes of non-ASCII text can have.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void RedrawMenuAvatar() {
  // The profile also works without a live menu; the redraw is then left out.
  if (MMHandler* menu = MMHandler::instance.get()) menu->SetPlayerMIcon();
}

}  // namespace

void ProfileScreenHandler::describe(TypeBuilder<ProfileScreenHandler>& t) {
  t.Base<Behaviour>();
  t.Field("playerNameIF", &ProfileScreenHandler::playerNameIF);
  t.Field("PlayerNameTag", &ProfileScreenHandler::PlayerNameTag);
  t.Field("IFLengthCounter", &ProfileScreenHandler::IFLengthCounter);
  t.Field("avatarScreen", &ProfileScreenHandler::avatarScreen);
  t.Field("profileScreen", &ProfileScreenHandler::profileScreen);
  t.Field("isSelectedPlayerIcon", &ProfileScreenHandler::isSelectedPlayerIcon);
  t.Field("mPlayerIcon", &ProfileScreenHandler::mPlayerIcon);
  t.Method("OnBtnPlayerIconClick", &ProfileScreenHandler::OnBtnPlayerIconClick);
  t.Method("OnBtnMainPlayerIconClick", &ProfileScreenHandler::OnBtnMainPlayerIconClick);
  t.Method("OnBtnPlayerIconSureClick", &ProfileScreenHandler::OnBtnPlayerIconSureClick);
  t.Method("UpdateTextLength", &ProfileScreenHandler::UpdateTextLength);
}

void ProfileScreenHandler::OnEnable() {
  // Uses the click handler to mark the stored avatar; it writes the same id back, so the choice
  // does not change.
  OnBtnPlayerIconClick(PlayerPrefs::GetInt(PrefKeys::playerIconID));
  // The field is filled from the label, not from the preferences, so the label must already show
  // the current name.
  if (playerNameIF && PlayerNameTag) playerNameIF->SetText(PlayerNameTag->text());
}

void ProfileScreenHandler::OnDisable() {
  StoreName();
  SetActive(avatarScreen, false);
  RedrawMenuAvatar();
}

// A blank name keeps the stored one, so that an emptied field never loses the player's name on
// the line-up and the rank boards.
void ProfileScreenHandler::StoreName() {
  if (!playerNameIF) return;
  // Putting the stored name back is not an edit by the player, so the field's change listeners are
  // not called.
  if (IsBlank(playerNameIF->text())) playerNameIF->SetTextWithoutNotify(PlayerPrefs::GetString(PrefKeys::PlayerName));
  if (PlayerNameTag) PlayerNameTag->SetText(playerNameIF->text());
  // By now the field holds either the typed name or the restored one, so label, field and
  // preferences agree.
  PlayerPrefs::SetString(PrefKeys::PlayerName, playerNameIF->text());
}

void ProfileScreenHandler::OnBtnPlayerIconClick(int iconID) {
  SetAllActive(isSelectedPlayerIcon, false);
  PlayerPrefs::SetInt(PrefKeys::playerIconID, iconID);
  SetEntryActive(isSelectedPlayerIcon, iconID, true, "isSelectedPlayerIcon");
}

void ProfileScreenHandler::OnBtnMainPlayerIconClick() { SetActive(avatarScreen, true); }

void ProfileScreenHandler::OnBtnPlayerIconSureClick() {
  // The choice was already stored by OnBtnPlayerIconClick; confirming only closes the picker and
  // redraws.
  SetActive(avatarScreen, false);
  RedrawMenuAvatar();
}

// An emptied field leaves the counter as it was.
void ProfileScreenHandler::UpdateTextLength() {
  if (!playerNameIF || playerNameIF->text().empty() || !IFLengthCounter) return;
  // Counts characters with CharacterCount, as the string's size would count bytes: "Ana" shows
  // "3/20". The 20 is plain text here and limits nothing.
  IFLengthCounter->SetText(std::to_string(CharacterCount(playerNameIF->text())) + "/20");
}

}  // namespace kestrel
