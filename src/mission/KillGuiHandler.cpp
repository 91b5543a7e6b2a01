/*
 * Shows a kill as a row of two names and a weapon picture. ShowKIllSlide asks FreeRow for an index
 * and uses it in four parallel lists, so entry n of each list must belong to the same row.
 */
#include "mission/KillGuiHandler.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr std::size_t kRows = 3;

// An index past the end gives null, so a list with fewer than three entries only leaves its part
// of the row out.
template <class T>
T* At(const std::vector<Ref<T>>& list, std::size_t index) {
  return index < list.size() ? list[index].get() : nullptr;
}

}  // namespace

void KillGuiHandler::describe(TypeBuilder<KillGuiHandler>& t) {
  t.Base<Behaviour>();
  t.Field("killHolder", &KillGuiHandler::killHolder);
  t.Field("killBy", &KillGuiHandler::killBy);
  t.Field("killPerson", &KillGuiHandler::killPerson);
  t.Field("gunsVectorImage", &KillGuiHandler::gunsVectorImage);
  t.Field("gunsVector", &KillGuiHandler::gunsVector);
}

std::size_t KillGuiHandler::FreeRow() const {
  for (std::size_t row = 0; row < kRows; ++row)
    if (GameObject* holder = At(killHolder, row); holder && !holder->activeSelf()) return row;
  return 0;
}

void KillGuiHandler::ShowKIllSlide(const std::string& killBy_, const std::string& killPerson_, int) {
  const std::size_t row = FreeRow();
  if (Text* label = At(killBy, row)) label->SetText(killBy_);
  if (Text* label = At(killPerson, row)) label->SetText(killPerson_);
  Image* gun = At(gunsVectorImage, row);
  if (gun && !gunsVector.empty()) gun->sprite = gunsVector[std::size_t(Random::Range(0, int(gunsVector.size())))];
  // Shown last, so the row never appears with the previous kill's names.
  if (GameObject* holder = At(killHolder, row)) holder->SetActive(true);
}

}  // namespace kestrel
