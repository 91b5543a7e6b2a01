/*
 * Drives an unattended run of the game from start to exit status and reports how it went. A run
 * starts a headless session, then alternates the bot's inputs with one session step until the bot
 * is finished or the engine is asked to quit. The bot hands over each mission, match or store
 * visit through a callback, which prints it at once; missions and matches are also kept in a
 * vector, from which the totals are summed after the loop. Every report goes to the timeline as a
 * readable sentence together with the same figures as named fields, while the reason for a failure
 * goes to the error stream.
 */
#include "app/AutoplayCommand.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "app/GameSession.h"
#include "app/Timeline.h"
#include "app/Wording.h"
#include "core/PrefKeys.h"
#include "platform/Engine.h"

namespace kestrel {

namespace {

// Shared by every report below, so that missions, matches, store visits and totals all reach the
// timeline under one kind.
constexpr const char* kSummaryKind = "summary";

// Short times keep milliseconds and longer ones a tenth: 4.25 gives "4.250 s" and 83.04 gives
// "83.0 s". The choice is made before rounding, so 9.9996 still takes three digits and prints
// "10.000 s".
std::string Seconds(double seconds) {
  std::ostringstream out;
  out.precision(seconds < 10 ? 3 : 1);
  // With std::fixed the precision counts digits after the point. Without it, it would count
  // significant digits, and 83.04 at precision 1 would print as "8e+01".
  out << std::fixed << seconds << " s";
  return out.str();
}

// Takes long long because it words both one mission's int counts and the sums of a whole run,
// which keeps the two kinds of line in the same form.
std::string Figures(long long kills, long long headshots, long long coins, double game, double wall) {
  return Counted(kills, "kill") + ", " + Counted(headshots, "headshot") + ", " + Counted(coins, "coin") +
         " paid, game time " + Seconds(game) + ", wall time " + Seconds(wall);
}

std::string Consumables(long long kits, long long grenades, long long gifts, long long explosives) {
  return Counted(kits, "kit") + " used, " + Counted(grenades, "grenade") + " thrown, " + Counted(gifts, "gift") +
         " taken, " + Counted(explosives, "explosive") + " set off";
}

// The sentence rounds the times through Seconds, while the fields carry them unrounded, so
// calculations should use the fields.
void PrintMission(Timeline& timeline, const MissionSummary& m) {
  timeline.AddReport(kSummaryKind,
                     "mission " + std::to_string(m.number) + ": environment " + std::to_string(m.env) + " level " +
                         std::to_string(m.level) + " " + m.result + ", " +
                         Figures(m.kills, m.headshots, m.coins, m.gameSeconds, m.wallSeconds) + "; " +
                         Consumables(m.kitsUsed, m.grenadesThrown, m.giftsTaken, m.explosivesSetOff),
                     {{"mission", m.number},
                      {"env", m.env},
                      {"level", m.level},
                      {"result", m.result},
                      {"kills", m.kills},
                      {"headshots", m.headshots},
                      {"coins", m.coins},
                      {"gameSeconds", m.gameSeconds},
                      {"wallSeconds", m.wallSeconds},
                      {"kitsUsed", m.kitsUsed},
                      {"grenadesThrown", m.grenadesThrown},
                      {"giftsTaken", m.giftsTaken},
                      {"explosivesSetOff", m.explosivesSetOff}});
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
  // Made an array explicitly: a default-constructed json value is null, and a visit without
  // purchases has to report an empty list.
  nlohmann::ordered_json purchases = nlohmann::ordered_json::array();
  for (const StoreVisit::Purchase& p : visit.bought) {
    // The separator depends on the text gathered so far, so it stands only between entries: two
    // purchases read "A for 300 coins, B for 500 coins". The same string, still empty after the
    // loop, selects "bought nothing".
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

// Sums in long long, so that adding up many missions' int counts does not overflow int. With no
// missions it still reports, with every figure zero.
void PrintTotals(Timeline& timeline, const std::vector<MissionSummary>& missions) {
  long long won = 0, kills = 0, headshots = 0, coins = 0, kits = 0, grenades = 0, gifts = 0, explosives = 0;
  double game = 0, wall = 0;
  for (const MissionSummary& m : missions) {
    // Compares with the exact word the bot writes. A "lost" or "unfinished" mission adds nothing
    // here, but its kills, coins and times still enter the sums.
    won += m.result == "won" ? 1 : 0;
    kits += m.kitsUsed;
    grenades += m.grenadesThrown;
    gifts += m.giftsTaken;
    explosives += m.explosivesSetOff;
    kills += m.kills;
    headshots += m.headshots;
    coins += m.coins;
    game += m.gameSeconds;
    wall += m.wallSeconds;
  }
  const std::size_t count = missions.size();
  timeline.AddReport(kSummaryKind,
                     "all: " + Counted(static_cast<long long>(count), "mission") + ", " + std::to_string(won) +
                         " won, " + Figures(kills, headshots, coins, game, wall) + "; " +
                         Consumables(kits, grenades, gifts, explosives),
                     {{"missions", count},
                      {"won", won},
                      {"kills", kills},
                      {"headshots", headshots},
                      {"coins", coins},
                      {"gameSeconds", game},
                      {"wallSeconds", wall},
                      {"kitsUsed", kits},
                      {"grenadesThrown", grenades},
                      {"giftsTaken", gifts},
                      {"explosivesSetOff", explosives}});
}

// Every run's adverts, after its totals.
void PrintAdverts(Timeline& timeline, const AdTotals& ads) {
  timeline.AddReport(kSummaryKind,
                     "adverts: " + Counted(ads.interstitialsShown, "interstitial") + " shown, " +
                         Counted(ads.videoCoins, "coin") + " paid for rewarded videos",
                     {{"interstitialsShown", ads.interstitialsShown}, {"videoCoins", ads.videoCoins}});
}

// The score follows the result directly, as in "match 2: environment 1 victory 45:38", with team
// A's kills first.
void PrintMatch(Timeline& timeline, const MatchSummary& m) {
  timeline.AddReport(kSummaryKind,
                     "match " + std::to_string(m.number) + ": environment " + std::to_string(m.env) + " " + m.result +
                         " " + std::to_string(m.teamAKills) + ":" + std::to_string(m.teamBKills) + ", player " +
                         std::to_string(m.playerKills) + " kills " + std::to_string(m.playerDeaths) + " deaths, " +
                         std::to_string(m.coins) + " coins, game time " + Seconds(m.gameSeconds) + ", wall time " +
                         Seconds(m.wallSeconds),
                     {{"match", m.number},
                      {"env", m.env},
                      {"result", m.result},
                      {"teamAKills", m.teamAKills},
                      {"teamBKills", m.teamBKills},
                      {"playerKills", m.playerKills},
                      {"playerDeaths", m.playerDeaths},
                      {"coins", m.coins},
                      {"gameSeconds", m.gameSeconds},
                      {"wallSeconds", m.wallSeconds}});
}

void PrintMatchTotals(Timeline& timeline, const std::vector<MatchSummary>& matches) {
  long long victories = 0, defeats = 0, byKills = 0, coins = 0;
  double game = 0, wall = 0;
  for (const MatchSummary& m : matches) {
    // Victories and defeats are counted separately, not one derived from the other, so a match
    // with any other result appears only in the number of matches and the two need not add up to
    // it.
    victories += m.result == "victory" ? 1 : 0;
    defeats += m.result == "defeat" ? 1 : 0;
    // Looks at the higher of the two scores, whichever team has it: 45:30 and 12:45 both count,
    // 44:43 does not. The result word plays no part.
    byKills += std::max(m.teamAKills, m.teamBKills) >= 45 ? 1 : 0;
    coins += m.coins;
    game += m.gameSeconds;
    wall += m.wallSeconds;
  }
  const std::size_t count = matches.size();
  timeline.AddReport(kSummaryKind,
                     "all: " + std::to_string(count) + " matches, " + std::to_string(victories) + " victories, " +
                         std::to_string(defeats) + " defeats, " + std::to_string(byKills) + " decided by kills, " +
                         std::to_string(coins) + " coins, game time " + Seconds(game) + ", wall time " + Seconds(wall),
                     {{"matches", count},
                      {"victories", victories},
                      {"defeats", defeats},
                      {"decidedByKills", byKills},
                      {"coins", coins},
                      {"gameSeconds", game},
                      {"wallSeconds", wall}});
}

}  // namespace

int AutoplayCommand::Run(const AutoplayOptions& options) {
  // Only "tdm" selects team matches; any other mode goes on to the story missions below.
  if (options.mode == "tdm") return RunMatches(options);
  HeadlessRun run(out_, err_);
  // A nonzero status means the run did not start. It is returned as it is, before the timeline or
  // session is used.
  if (const int status = run.Start(options.run)) return status;
  Timeline& timeline = run.timeline();
  GameSession& session = run.session();
  AutoplayBot bot(session, timeline, options.plan);
  std::vector<MissionSummary> missions;
  // The callbacks capture this function's locals by reference, so they must not be called after it
  // returns. Printing here, not after the loop, puts each mission on the timeline as it ends.
  bot.onMission = [&](const MissionSummary& mission) {
    missions.push_back(mission);
    PrintMission(timeline, mission);
  };
  bot.onStoreVisit = [&](const StoreVisit& visit) { PrintStoreVisit(timeline, visit); };
  while (!bot.finished() && !session.engine().quitRequested()) {
    // The bot acts first, so that the step that follows runs with the inputs it has just given.
    bot.Act();
    session.Step();
  }
  // The loop ends for one of two reasons, so a bot that is not finished means the engine was asked
  // to quit. A bot that gave up also counts as finished, which keeps this case apart from the
  // problem reported below.
  const bool quitByItself = !bot.finished();
  session.engine().Quit();
  // The totals come before the checks for failure, so a run that breaks off still reports the
  // missions that ended.
  PrintTotals(timeline, missions);
  PrintAdverts(timeline, session.adTotals());
  PrintLifetime(timeline, session.engine().prefs());
  if (bot.problem()) {
    err_ << "kestrel: autoplay: " << *bot.problem() << '\n';
    return run.Finish(HeadlessRun::kFailed);
  }
  if (quitByItself) {
    // Counts the missions reported so far against those planned; one under way when the game quit
    // is not among them unless the bot had already reported it.
    err_ << "kestrel: autoplay: the game quit after " << missions.size() << " of " << options.plan.missions
         << " missions\n";
    return run.Finish(HeadlessRun::kFailed);
  }
  return run.Finish(0);
}

int AutoplayCommand::RunMatches(const AutoplayOptions& options) {
  HeadlessRun run(out_, err_);
  if (const int status = run.Start(options.run)) return status;
  Timeline& timeline = run.timeline();
  GameSession& session = run.session();
  TeamAutoplayPlan plan = options.team;
  // The environment comes from the plan shared with the story mode and replaces whatever the team
  // options hold; the other team settings stay as given.
  plan.env = options.plan.env;
  AutoplayTeamBot bot(session, timeline, plan);
  std::vector<MatchSummary> matches;
  bot.onMatch = [&](const MatchSummary& match) {
    matches.push_back(match);
    PrintMatch(timeline, match);
  };
  // The same loop as for missions: inputs first, then one step, until the bot is finished or the
  // engine is asked to quit.
  while (!bot.finished() && !session.engine().quitRequested()) {
    bot.Act();
    session.Step();
  }
  const bool quitByItself = !bot.finished();
  session.engine().Quit();
  // Printed before the outcome is judged, so that matches already ended are summed even when the
  // run fails.
  PrintMatchTotals(timeline, matches);
  PrintAdverts(timeline, session.adTotals());
  if (bot.problem()) {
    err_ << "kestrel: autoplay: " << *bot.problem() << '\n';
    return HeadlessRun::kFailed;
  }
  if (quitByItself) {
    err_ << "kestrel: autoplay: the game quit after " << matches.size() << " of " << plan.matches << " matches\n";
    return HeadlessRun::kFailed;
  }
  return 0;
}

}  // namespace kestrel
