#include "app/AutoplayCommand.h"

#include <sstream>
#include <vector>

#include "app/GameSession.h"
#include "app/Timeline.h"
#include "app/Wording.h"
#include "core/PrefKeys.h"
#include "platform/Engine.h"

namespace kestrel {

namespace {

constexpr const char* kSummaryKind = "summary";

std::string Seconds(double seconds) {
  std::ostringstream out;
  out.precision(seconds < 10 ? 3 : 1);
  out << std::fixed << seconds << " s";
  return out.str();
}

std::string Figures(long long kills, long long headshots, long long coins, double game, double wall) {
  return Counted(kills, "kill") + ", " + Counted(headshots, "headshot") + ", " + Counted(coins, "coin") +
         " paid, game time " + Seconds(game) + ", wall time " + Seconds(wall);
}

void PrintMission(Timeline& timeline, const MissionSummary& m) {
  timeline.AddReport(kSummaryKind,
                     "mission " + std::to_string(m.number) + ": environment " + std::to_string(m.env) + " level " +
                         std::to_string(m.level) + " " + m.result + ", " +
                         Figures(m.kills, m.headshots, m.coins, m.gameSeconds, m.wallSeconds),
                     {{"mission", m.number},
                      {"env", m.env},
                      {"level", m.level},
                      {"result", m.result},
                      {"kills", m.kills},
                      {"headshots", m.headshots},
                      {"coins", m.coins},
                      {"gameSeconds", m.gameSeconds},
                      {"wallSeconds", m.wallSeconds}});
}

// The store's lifetime totals differ from the missions' on purpose: the store counts every
// headshot the weapon reports, a mission none while its headshot sign is still up.
void PrintLifetime(Timeline& timeline, const PrefsStore& prefs) {
  const int kills = prefs.GetInt(PrefKeys::PlayerKills);
  const int headshots = prefs.GetInt(PrefKeys::PlayerHeadshots);
  timeline.AddReport(kSummaryKind,
                     "stored lifetime totals: " + Counted(kills, "kill") + ", " + Counted(headshots, "headshot") +
                         " (every headshot the weapon reports; a mission counts none while its headshot sign is up)",
                     {{"lifetimeKills", kills}, {"lifetimeHeadshots", headshots}});
}

void PrintStoreVisit(Timeline& timeline, const StoreVisit& visit) {
  std::string bought;
  nlohmann::ordered_json purchases = nlohmann::ordered_json::array();
  for (const StoreVisit::Purchase& p : visit.bought) {
    bought += (bought.empty() ? "" : ", ") + p.weapon + " for " + std::to_string(p.price) + " coins";
    purchases.push_back({{"weapon", p.weapon}, {"price", p.price}});
  }
  timeline.AddReport(kSummaryKind,
                     "store before mission " + std::to_string(visit.beforeMission) + ": " +
                         (bought.empty() ? "bought nothing" : "bought " + bought) + "; owns " +
                         std::to_string(visit.owned) + " weapons, equips " + visit.equipped + ", " +
                         std::to_string(visit.coinsLeft) + " coins left",
                     {{"beforeMission", visit.beforeMission},
                      {"bought", purchases},
                      {"owned", visit.owned},
                      {"equipped", visit.equipped},
                      {"coinsLeft", visit.coinsLeft}});
}

void PrintTotals(Timeline& timeline, const std::vector<MissionSummary>& missions) {
  long long won = 0, kills = 0, headshots = 0, coins = 0;
  double game = 0, wall = 0;
  for (const MissionSummary& m : missions) {
    won += m.result == "won" ? 1 : 0;
    kills += m.kills;
    headshots += m.headshots;
    coins += m.coins;
    game += m.gameSeconds;
    wall += m.wallSeconds;
  }
  const std::size_t count = missions.size();
  timeline.AddReport(kSummaryKind,
                     "all: " + Counted(static_cast<long long>(count), "mission") + ", " + std::to_string(won) +
                         " won, " + Figures(kills, headshots, coins, game, wall),
                     {{"missions", count},
                      {"won", won},
                      {"kills", kills},
                      {"headshots", headshots},
                      {"coins", coins},
                      {"gameSeconds", game},
                      {"wallSeconds", wall}});
}

}  // namespace

int AutoplayCommand::Run(const AutoplayOptions& options) {
  HeadlessRun run(out_, err_);
  if (const int status = run.Start(options.run)) return status;
  Timeline& timeline = run.timeline();
  GameSession& session = run.session();
  AutoplayBot bot(session, timeline, options.plan);
  std::vector<MissionSummary> missions;
  bot.onMission = [&](const MissionSummary& mission) {
    missions.push_back(mission);
    PrintMission(timeline, mission);
  };
  bot.onStoreVisit = [&](const StoreVisit& visit) { PrintStoreVisit(timeline, visit); };
  while (!bot.finished() && !session.engine().quitRequested()) {
    bot.Act();
    session.Step();
  }
  const bool quitByItself = !bot.finished();
  session.engine().Quit();
  PrintTotals(timeline, missions);
  PrintLifetime(timeline, session.engine().prefs());
  if (bot.problem()) {
    err_ << "kestrel: autoplay: " << *bot.problem() << '\n';
    return run.Finish(HeadlessRun::kFailed);
  }
  if (quitByItself) {
    err_ << "kestrel: autoplay: the game quit after " << missions.size() << " of " << options.plan.missions
         << " missions\n";
    return run.Finish(HeadlessRun::kFailed);
  }
  return run.Finish(0);
}

}  // namespace kestrel
