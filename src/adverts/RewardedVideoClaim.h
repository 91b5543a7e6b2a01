#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/EngineModule.h"
#include "platform/Ref.h"

namespace kestrel {

class AdSubscriptions;
class Behaviour;
class Text;

// Which screen a completed rewarded video pays. The service's completion notice is global and
// reaches every screen that listens; a video pays only the screen whose watch button asked for
// it last, and that screen once, however often the notice comes. The program hears of each
// payment.
class RewardedVideoClaim : public EngineModule {
 public:
  // Every availability question and show request of the reward screens.
  static constexpr int kVideoPlacement = 1;

  // The claim of the current engine.
  static RewardedVideoClaim& Current();
  // What a reward screen does when it is enabled: asks the service for a video and, the first
  // time, subscribes `onCompleted` to its completion notice into `completion`. Whether a video
  // is ready; nothing without the service.
  static std::optional<bool> Offer(AdSubscriptions& completion, std::function<void()> onCompleted);

  // `screen` asks for the next video; an earlier claim that no video paid is replaced.
  void Claim(Behaviour& screen);
  // For the screen that holds the claim: ends it, pays `coins` through the holder's coin
  // count-up on `label` and reports the payment as `name`'s. False for every other screen.
  bool Pay(Behaviour& screen, int coins, const Ref<Text>& label, const std::string& name);

  std::function<void(const std::string& screen, int coins)> onPaid;

 private:
  Ref<Behaviour> claimant_;
};

}  // namespace kestrel
