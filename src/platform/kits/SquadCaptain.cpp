/*
 * Holds only the squad's links: Start completes them, skipping empty entries, and SquadFollower
 * does the work each frame.
 */
#include "platform/kits/SquadCaptain.h"

#include "platform/TypeRegistry.h"
#include "platform/kits/SquadFollower.h"

namespace kestrel {

void SquadCaptain::describe(TypeBuilder<SquadCaptain>& t) {
  t.Base<Behaviour>();
  t.Field("followers", &SquadCaptain::followers);
}

void SquadCaptain::Start() {
  for (const Ref<SquadFollower>& follower : followers)
    if (follower && !follower->captain) follower->captain = this;
}

}  // namespace kestrel
