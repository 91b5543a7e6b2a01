#pragma once
#include <functional>
#include <string>

#include "platform/EngineModule.h"
#include "platform/Ref.h"

namespace kestrel {

class Behaviour;

// Which screen a completed rewarded video pays. The service's completion notice is global and
// reaches every screen that listens; a video pays only the screen whose watch button asked for
// it last, and that screen once, however often the notice comes. The program hears of each
// payment.
class RewardedVideoClaim : public EngineModule {
 public:
  // The claim of the current engine.
  static RewardedVideoClaim& Current();

  // `screen` asks for the next video; an earlier claim that no video paid is replaced.
  void Claim(Behaviour& screen);
  // True for the screen that holds the claim, which this ends; false for every other one.
  bool Take(Behaviour& screen);
  // Tells the program that `screen` paid `coins` for a video.
  void ReportPaid(const std::string& screen, int coins) const;

  std::function<void(const std::string& screen, int coins)> onPaid;

 private:
  Ref<Behaviour> claimant_;
};

}  // namespace kestrel
