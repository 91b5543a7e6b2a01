/*
 * Checks how the profile screen edits the player's name and avatar, and how the first visit leads
 * from flag to language to profile. Most tests open the screen from the home avatar, then compare
 * the store with what the home and profile screens draw. A name reaches the store when the profile
 * closes, while an avatar is stored on the tap and drawn later. Avatar and language ids count from
 * 0, their object names from 1.
 */
#include "menu/ProfileScreenHandler.h"

#include <gtest/gtest.h>

#include "menu/MMHandler.h"
#include "menu/MenuScene.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Text.h"

namespace kestrel {
namespace {

class ProfileScreenTest : public testing::MenuScene {
 protected:
  void OpenProfile() {
    // Values the screen should open with must be in the store before this call.
    OpenMenu();
    Tap("Canvas/Home/Avatar");
  }
  InputField& nameField() const { return Get<InputField>("Canvas/Profile/NameField"); }
  std::string counter() const { return Get<Text>("Canvas/Profile/NameField/Length").text(); }
  void CloseProfile() { Tap("Canvas/Profile/BackButton"); }
};

TEST_F(ProfileScreenTest, TheNameFieldOpensWithTheNameAndCountsUpToTwenty) {
  engine.prefs().SetString("PlayerName", "Ranger");
  OpenProfile();
  ASSERT_TRUE(Shown("Canvas/Profile"));
  EXPECT_EQ(nameField().text(), "Ranger");
  EXPECT_EQ(counter(), "6/20");
  // Five characters but seven bytes in UTF-8, as Ñ and ú take two each.
  nameField().SetText("Ñandú");
  EXPECT_EQ(counter(), "5/20") << "characters, not bytes";
  // This text has 30 characters, of which the field keeps the first 20, up to the end of "for".
  nameField().SetText("A very long name for a soldier");
  EXPECT_EQ(nameField().text(), "A very long name for");
  EXPECT_EQ(counter(), "20/20");
  // Deleting down to one character and then the last one leaves the counter at 1.
  nameField().SetText("A");
  nameField().SetText("");
  EXPECT_EQ(counter(), "1/20");
}

TEST_F(ProfileScreenTest, ClosingStoresTheNameAndShowsItOnTheHomeScreen) {
  OpenProfile();
  nameField().SetText("Falcon");
  CloseProfile();
  EXPECT_EQ(engine.prefs().GetString("PlayerName"), "Falcon");
  EXPECT_EQ(Get<Text>("Canvas/Home/PlayerName").text(), "Falcon");
}

// A blank name would leave the player nameless on the line-up and the rank boards.
TEST_F(ProfileScreenTest, ABlankNameKeepsTheStoredOne) {
  engine.prefs().SetString("PlayerName", "Ranger");
  // An empty text, spaces alone and a tab with a space all count as blank. The menu is opened anew
  // on each pass, and the stored name has to outlive all three.
  for (const char* blank : {"", "   ", "\t "}) {
    OpenProfile();
    nameField().SetText(blank);
    CloseProfile();
    EXPECT_EQ(engine.prefs().GetString("PlayerName"), "Ranger") << "'" << blank << "'";
    EXPECT_EQ(Get<Text>("Canvas/Home/PlayerName").text(), "Ranger");
    EXPECT_EQ(nameField().text(), "Ranger");
  }
}

TEST_F(ProfileScreenTest, AnAvatarIsStoredAtOnceAndDrawnWhenConfirmedOrWhenTheProfileCloses) {
  // Id 2 belongs to Avatar_3 and the sprite avatar_3; in the same way the tap on Avatar_5 below is
  // stored as 4.
  engine.prefs().SetInt("playerIconID", 2);
  OpenProfile();
  // Uses activeSelf because the picker around the mark has not been opened yet.
  EXPECT_TRUE(Object("Canvas/Profile/AvatarPicker/Avatar_3/Mark").activeSelf()) << "the stored avatar is marked";
  Tap("Canvas/Profile/Avatar");
  ASSERT_TRUE(Shown("Canvas/Profile/AvatarPicker"));
  Tap("Canvas/Profile/AvatarPicker/Avatar_5");
  EXPECT_EQ(engine.prefs().GetInt("playerIconID"), 4);
  EXPECT_FALSE(Object("Canvas/Profile/AvatarPicker/Avatar_3/Mark").activeSelf());
  EXPECT_TRUE(Object("Canvas/Profile/AvatarPicker/Avatar_5/Mark").activeSelf());
  EXPECT_EQ(Get<Image>("Canvas/Home/Avatar").sprite->name, "avatar_3") << "not drawn before it is confirmed";
  Tap("Canvas/Profile/AvatarPicker/SureButton");
  EXPECT_FALSE(Shown("Canvas/Profile/AvatarPicker"));
  EXPECT_EQ(Get<Image>("Canvas/Home/Avatar").sprite->name, "avatar_5");

  // Chosen without confirming: the profile's closing draws it and hides the picker.
  Tap("Canvas/Profile/Avatar");
  Tap("Canvas/Profile/AvatarPicker/Avatar_8");
  CloseProfile();
  // A closed profile hides its children anyway, so only activeSelf tells whether the picker itself
  // was closed.
  EXPECT_FALSE(Object("Canvas/Profile/AvatarPicker").activeSelf());
  EXPECT_EQ(Get<Image>("Canvas/Home/Avatar").sprite->name, "avatar_8");
  EXPECT_EQ(Get<Image>("Canvas/Profile/Avatar").sprite->name, "avatar_8");
}

TEST_F(ProfileScreenTest, AnAvatarIdOutsideTheMarksIsStoredAndMarksNothing) {
  OpenProfile();
  menu().SetPlayerMIcon();
  // The marks run from Avatar_1 to Avatar_8, ids 0 to 7, so 12 has none and is passed to the
  // handler directly. The id is still stored, and no earlier mark may stay on.
  Get<ProfileScreenHandler>("Canvas/Profile").OnBtnPlayerIconClick(12);
  EXPECT_EQ(engine.prefs().GetInt("playerIconID"), 12);
  for (int i = 1; i <= 8; ++i)
    EXPECT_FALSE(Object("Canvas/Profile/AvatarPicker/Avatar_" + std::to_string(i) + "/Mark").activeSelf());
}

// The first visit: flag, then language, then the profile once; later visits go home from the flag.
TEST_F(ProfileScreenTest, FirstVisitRunsFlagThenLanguageThenProfile) {
  // Nothing here sets MMT beforehand, which makes this a first visit: the flag screen comes up
  // without a tap.
  OpenMenu();
  ASSERT_TRUE(Shown("Canvas/CountrySelection"));
  Tap("Canvas/CountrySelection/Flags/Flag_FR");
  EXPECT_EQ(engine.prefs().GetInt("SelectedFlagID"), 7);
  EXPECT_EQ(Get<Image>("Canvas/Home/Flag").sprite->name, "flag_fr");
  EXPECT_EQ(Get<Image>("Canvas/Profile/Flag").sprite->name, "flag_fr");
  EXPECT_FALSE(Shown("Canvas/CountrySelection"));
  // The home screen and the language screen are both shown at this point, so the check on Home
  // alone would not prove the next step.
  EXPECT_TRUE(Shown("Canvas/Home"));
  ASSERT_TRUE(Shown("Canvas/LanguageSelection"));

  Tap("Canvas/LanguageSelection/Languages/Language_3");
  EXPECT_EQ(engine.prefs().GetInt("languageID"), 2);
  EXPECT_FALSE(Shown("Canvas/LanguageSelection"));
  EXPECT_TRUE(Shown("Canvas/Profile"));
  // MMT is already 1 here, before the profile closes. The flag choice at the end of the test
  // relies on it to go home without the language screen.
  EXPECT_EQ(engine.prefs().GetInt("MMT"), 1);
  CloseProfile();
  EXPECT_TRUE(Shown("Canvas/Home"));

  // After the first visit the flag choice goes home without the language screen.
  Object("Canvas/CountrySelection").SetActive(true);
  Tap("Canvas/CountrySelection/Flags/Flag_US");
  EXPECT_EQ(engine.prefs().GetInt("SelectedFlagID"), 14);
  EXPECT_TRUE(Shown("Canvas/Home"));
  EXPECT_FALSE(Shown("Canvas/LanguageSelection"));
  EXPECT_FALSE(Shown("Canvas/Profile"));
}

}  // namespace
}  // namespace kestrel
