#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

// A development aid: creates one copy of the template `env` on its first frame.
class TestHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<TestHandler>& t);

  Ref<GameObject> env;

  void Start() override;
};

}  // namespace kestrel
