/*
 * Registers the image's fields for scene data and limits its fill amount.
 */
#include "platform/Image.h"
#include "platform/Mathf.h"

#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

void Image::describe(TypeBuilder<Image>& t) {
  t.Base<Behaviour>();
  t.Field("sprite", &Image::sprite);
  t.Field("overrideSprite", &Image::overrideSprite);
  t.Field("color", &Image::color);
  t.Field("imageType", &Image::type);
  t.Field("fillMethod", &Image::fillMethod);
  // Given the setter as well, so that values pass through the clamp: 1.5 becomes 1.
  t.Field("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

}  // namespace kestrel
