#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// A development aid on a shooting board: logs the name of whatever collides with it.
class ShootingBillBoardScript : public Behaviour {
 public:
  static void describe(TypeBuilder<ShootingBillBoardScript>& t);

  void OnCollisionEnter(Collision& collision) override;
};

}  // namespace kestrel
