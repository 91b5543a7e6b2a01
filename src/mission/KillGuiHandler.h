#pragma once
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Image;
class Text;

// The three-row kill feed of team matches.
class KillGuiHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<KillGuiHandler>& t);

  std::vector<Ref<GameObject>> killHolder;  // the rows
  std::vector<Ref<Text>> killBy;
  std::vector<Ref<Text>> killPerson;
  std::vector<Ref<Image>> gunsVectorImage;
  std::vector<SpriteRef> gunsVector;  // weapon pictures, one drawn at random per slide

  // Fills the first hidden row (row 0 when all are shown) and shows it; other behaviours hide
  // the rows again. The gun id does not choose the picture.
  void ShowKIllSlide(const std::string& killBy, const std::string& killPerson, int gunID);

 private:
  std::size_t FreeRow() const;
};

}  // namespace kestrel
