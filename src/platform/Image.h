#pragma once
#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Color.h"

namespace kestrel {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture, tinted by `color`; a filled image shows the `fillAmount` part of it (bars).
class Image : public Behaviour {
 public:
  static void describe(TypeBuilder<Image>& t);

  SpriteRef sprite;
  SpriteRef overrideSprite;
  Color color;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;

  // What is drawn: the override picture when there is one, else the picture.
  SpriteRef activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1 (a value that is not a number empties the bar).
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace kestrel
