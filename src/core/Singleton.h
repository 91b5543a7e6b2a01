#pragma once
#include <string>
#include <typeinfo>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

// A shared single-instance base for a behaviour type T (derive as `class X : public Singleton<X>`).
// The first T created, or made on first read, is kept across scene loads; later copies are
// left alone. After the application quits, `Instance` yields nothing until a new engine starts a
// new run of the game.
template <class T>
class Singleton : public Behaviour {
 public:
  static T* Instance() {
    if (QuitInThisRun()) {
      Log::Error(TypeName() +
                 " [Pim.Singleton] is already destroyed. Returning null. Please check HasInstance first before "
                 "accessing instance in destructor.");
      return nullptr;
    }
    if (!instance) instance = FindObjectOfType<T>();
    if (!instance) instance = Engine::Current().CreateObject(TypeName()).template AddComponent<T>();
    return instance.get();
  }
  static bool HasInstance() { return instance && !QuitInThisRun(); }
  static bool IsDestroyed() { return !HasInstance(); }

  void Awake() override {
    if (instance) return;
    instance = static_cast<T*>(this);
    DontDestroyOnLoad(&gameObject());
  }
  void OnApplicationQuit() override {
    quitEngine = Engine::Current().serial();
    Log::Info(TypeName() + " [Pim.Singleton] instance destroyed with the application-quit event.");
  }

 private:
  // The registered type name; the compiler's name for a type that was never registered.
  static std::string TypeName() {
    const TypeInfo* type = TypeRegistry::Find(typeid(T));
    return type ? type->name : typeid(T).name();
  }

  static bool QuitInThisRun() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine && quitEngine == engine->serial();
  }

  inline static Ref<T> instance;
  // The engine during which the application quit; 0 while it has not.
  inline static std::uint64_t quitEngine = 0;
};

}  // namespace kestrel
