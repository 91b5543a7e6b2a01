#pragma once
#include <ostream>
#include <string>

#include "app/AutoplayBot.h"
#include "app/AutoplayTeamBot.h"
#include "app/HeadlessRun.h"

namespace kestrel {

struct AutoplayOptions {
  RunOptions run;
  std::string mode = "story";
  AutoplayPlan plan;
  TeamAutoplayPlan team;  // its environment is the plan's
};

// `kestrel autoplay story`: boots the game and lets the bot play its missions, printing the
// timeline with a summary line as each mission ends ("mission 1: environment 1 level 1 won,
// 4 kills, 2 headshots, 2800 coins, game time 30.4 s, wall time 0.09 s") and one for them all.
// Exit status (HeadlessRun's): 0 every mission was played to its result and the bot is back in
// the menu, 1 the bot gave up (a screen it waited for never came, a mission did not end, the
// chosen level is locked) or the game quit on its own, 2 a malformed option, 3 the game could
// not start.
// `kestrel autoplay tdm`: the same for team matches, with a summary line per match ("match 1:
// environment 1 victory 45:30, player 6 kills 3 deaths, 5000 coins, game time 312.4 s, wall
// time 0.31 s") and one for them all.
class AutoplayCommand {
 public:
  AutoplayCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  int Run(const AutoplayOptions& options);

 private:
  int RunMatches(const AutoplayOptions& options);

  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace kestrel
