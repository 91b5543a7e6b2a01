#pragma once
#include <functional>

#include "platform/EngineModule.h"

namespace kestrel {

class GameObject;

// Where the weapon kit reaches game code. The game installs these slots at start-up on the
// engine's module (`Engine::Current().Module<WeaponKitHooks>()`); an empty slot is skipped.
struct WeaponKitHooks : EngineModule {
  // True while the game is paused; the shooter and both look controllers then skip their frame.
  std::function<bool()> isGamePaused;
  // Each frame: whether the aim is on an enemy (the crosshair highlight).
  std::function<void(bool onEnemy)> aimOnEnemy;
  // A bullet hit something worth a floating damage number: id 0 a hit zone, id 1 a headshot.
  std::function<void(GameObject& hit, int id)> floatingDamage;
  // A headshot counted by the one-headshot latch.
  std::function<void()> headshot;
  // A bullet hit a collider tagged "Barrel", "Carton" or "car"; once per bullet.
  std::function<void(GameObject& hit)> destructibleHit;
  // A bullet hit a collider tagged "DemoEnemy" (the gameplay tutorial's target).
  std::function<void(GameObject& hit)> tutorialHit;
  // The current weapon started reloading.
  std::function<void()> reload;
  // The remote bomb's charge was set, and later set off.
  std::function<void(GameObject& charge)> remoteBombPlaced;
  std::function<void()> remoteBombDetonated;

  bool Paused() const { return isGamePaused && isGamePaused(); }
  static WeaponKitHooks& Get();
};

}  // namespace kestrel
