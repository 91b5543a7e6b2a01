/*
 * On Awake, hands the squad's follower list to the captain, replacing the list the captain held;
 * without a captain nothing is changed.
 */
#include "teammatch/SquadMemberSetter.h"

#include "platform/TypeRegistry.h"
#include "platform/kits/SquadCaptain.h"
#include "platform/kits/SquadFollower.h"

namespace kestrel {

void SquadMemberSetter::describe(TypeBuilder<SquadMemberSetter>& t) {
  t.Base<Behaviour>();
  t.Field("captain", &SquadMemberSetter::captain);
  t.Field("squadMembers", &SquadMemberSetter::squadMembers);
}

void SquadMemberSetter::Awake() {
  if (SquadCaptain* lead = captain) lead->followers = squadMembers;
}

}  // namespace kestrel
