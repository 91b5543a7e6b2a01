#pragma once
#include <vector>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Image;
class Text;

// The environment choice of a team match, with an entry fee in coins per environment: an
// environment the balance cannot pay for cannot be chosen, and confirming takes the fee.
class EnvSelectionScript : public Behaviour {
 public:
  static void describe(TypeBuilder<EnvSelectionScript>& t);

  std::vector<int> envAmount;  // fee of each environment
  std::vector<Ref<Image>> isSelectedImg;
  std::vector<SpriteRef> isSelectedOrNot;  // 0 not selected, 1 selected
  std::vector<Ref<GameObject>> btnBorder;
  Ref<GameObject> notEnoughCoins;
  int playAmount = 0;  // fee of the environment chosen last, until it is paid
  Ref<Text> coinText;

  void BtnOnEnvClick(int envID);
  void AmountTDMReduct();

 private:
  void MarkChosen(int envID);
  void ShowNotEnoughCoins();
};

}  // namespace kestrel
