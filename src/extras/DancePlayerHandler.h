#pragma once
#include <vector>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Animator;
class AudioSource;
class GameObject;

// The dancing character: its animation swaps the rifle to the back to start one of five dances
// with its tune fading in on the music source, swaps it back to end the dance while the tune
// fades out, and then shows the victory tag. The fades run on real time and keep the volume
// within 0 and 1.
class DancePlayerHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<DancePlayerHandler>& t);

  Ref<GameObject> handweapon;      // the rifle in the hands
  Ref<GameObject> backDemoweapon;  // the rifle on the back
  std::vector<ClipRef> danceSFX;   // tune i goes with dance i
  int rnd = 0;                     // the chosen dance, 0 to 4
  Ref<GameObject> victoryTagHolder;

  void Awake() override;

  // Starts the dance while the rifle is in the hands, ends it while it is on the back.
  void ToSetWeapon();
  void ShowVictoryTag();

 private:
  void StartDance();
  void EndDance();
  // A fade replaces the one still running, so the two never pull the volume both ways.
  void StartFade(Task fade);
  Task FadeIn();
  Task FadeOut();
  // Eight changes of the music volume, `wait` real seconds apart.
  Task FadeSteps(float change, double wait);
  static AudioSource* MusicSource();

  Ref<Animator> animator;
  CoroutineHandle fade;
};

}  // namespace kestrel
