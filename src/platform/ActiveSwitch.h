#pragma once
#include "platform/Component.h"

namespace kestrel {

template <class T>
class TypeBuilder;

// Lets a binding switch the object it sits on on or off: the button that opens a panel or the
// one that closes it calls `SetActive` with true or false.
class ActiveSwitch : public Component {
 public:
  static void describe(TypeBuilder<ActiveSwitch>& t);

  void SetActive(bool active);
};

}  // namespace kestrel
