#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Color.h"

namespace kestrel {

// A text label. Code changes the text through SetText, which reports the change to the UI's
// observers; scene data and clones set it quietly.
class Text : public Behaviour {
 public:
  static void describe(TypeBuilder<Text>& t);

  Color color{0.196f, 0.196f, 0.196f, 1.f};
  int fontSize = 14;

  const std::string& text() const { return text_; }
  void SetText(std::string text);

 private:
  std::string text_;
};

}  // namespace kestrel
