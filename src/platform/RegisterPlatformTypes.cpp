/*
 * Enters the platform's component types in TypeRegistry, pairing a C++ type with a text name.
 * Nothing here registers itself: the types are entered when RegisterPlatformTypes is called, so
 * that call has to come before code that relies on these entries. A further type needs its header
 * included above and its own line in the function.
 */
#include "platform/RegisterPlatformTypes.h"

#include "platform/ActiveSwitch.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/HoldButton.h"
#include "platform/Canvas.h"
#include "platform/CapsuleCollider.h"
#include "platform/CharacterController.h"
#include "platform/Collider.h"
#include "platform/Dropdown.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Light.h"
#include "platform/LocalizedText.h"
#include "platform/NavMeshAgent.h"
#include "platform/RawImage.h"
#include "platform/ListLayout.h"
#include "platform/RectLayout.h"
#include "platform/Rigidbody.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

// The names are string literals, not derived from the types, so renaming a class leaves its
// registered name as it was, and editing a literal changes the name while the code still compiles.
// Keep the two in step by hand. The list is only roughly alphabetical: HoldButton follows Button,
// ListLayout follows RawImage and LocalizedText follows Text, so search for a type before adding
// it.
void RegisterPlatformTypes() {
  TypeRegistry::Register<ActiveSwitch>("ActiveSwitch");
  TypeRegistry::Register<Animation>("Animation");
  TypeRegistry::Register<Animator>("Animator");
  TypeRegistry::Register<AudioListener>("AudioListener");
  TypeRegistry::Register<AudioSource>("AudioSource");
  TypeRegistry::Register<Behaviour>("Behaviour");
  TypeRegistry::Register<BoxCollider>("BoxCollider");
  TypeRegistry::Register<Button>("Button");
  TypeRegistry::Register<HoldButton>("HoldButton");
  TypeRegistry::Register<Canvas>("Canvas");
  TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
  TypeRegistry::Register<CharacterController>("CharacterController");
  TypeRegistry::Register<Collider>("Collider");
  TypeRegistry::Register<Dropdown>("Dropdown");
  TypeRegistry::Register<Image>("Image");
  TypeRegistry::Register<InputField>("InputField");
  TypeRegistry::Register<Light>("Light");
  TypeRegistry::Register<NavMeshAgent>("NavMeshAgent");
  TypeRegistry::Register<RawImage>("RawImage");
  TypeRegistry::Register<ListLayout>("ListLayout");
  TypeRegistry::Register<RectLayout>("RectLayout");
  TypeRegistry::Register<Rigidbody>("Rigidbody");
  TypeRegistry::Register<ScrollRect>("ScrollRect");
  TypeRegistry::Register<Slider>("Slider");
  TypeRegistry::Register<SphereCollider>("SphereCollider");
  TypeRegistry::Register<Text>("Text");
  TypeRegistry::Register<LocalizedText>("LocalizedText");
  TypeRegistry::Register<Transform>("Transform");
}

}  // namespace kestrel
