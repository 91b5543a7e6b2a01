#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

// The keep-alive guard: the first object that carries it survives scene changes; the copies that
// later scenes bring remove themselves.
class DontDestroyObjectScript : public Behaviour {
 public:
  static void describe(TypeBuilder<DontDestroyObjectScript>& t);

  static inline Ref<DontDestroyObjectScript> Instance;

  void Awake() override;
};

}  // namespace kestrel
