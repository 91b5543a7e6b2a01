#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Image;
class InputField;
class Text;

// The profile screen: the name field with its "/20" counter and the avatar picker. The avatar
// choice is stored at once; the menu's avatar pictures change when the picker is confirmed or
// the profile closes. A name made only of blanks never replaces the stored one: the field and
// the label go back to the stored name instead.
class ProfileScreenHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<ProfileScreenHandler>& t);

  Ref<InputField> playerNameIF;
  Ref<Text> PlayerNameTag;
  Ref<Text> IFLengthCounter;
  Ref<GameObject> avatarScreen;
  Ref<GameObject> profileScreen;
  std::vector<Ref<GameObject>> isSelectedPlayerIcon;  // by avatar id
  Ref<Image> mPlayerIcon;

  void OnEnable() override;
  void OnDisable() override;

  void OnBtnPlayerIconClick(int iconID);
  void OnBtnMainPlayerIconClick();
  void OnBtnPlayerIconSureClick();
  void UpdateTextLength();

 private:
  void StoreName();
};

}  // namespace kestrel
