/*
 * Fetches the rank entries and builds two scrolling boards from them, one by kills and one by
 * headshots, plus panels for the player's own standing. A refresh clears the boards, sends the
 * player's totals and asks for entries; the reply fills PlayerKillsRank, from which two coroutines
 * sort and lay out their rows. The row counters killLimit and headshotLimit start again with each
 * refresh, and the headshot rows read the kills counter, so the kills board has to be built first.
 * The player's places travel through PlayerPrefs: a row stores them and the panels read them back.
 */
#include "ranks/RankSystemHandler.h"

#include <algorithm>

#include "core/KeepFirstInstance.h"
#include "core/ListEntry.h"
#include "core/PlayerRankTotals.h"
#include "core/PrefKeys.h"
#include "menu/MMHandler.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/RankSource.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "teammatch/PlayerRows.h"
#include "teammatch/PlayerStatsSetterScript.h"

namespace kestrel {

namespace {

// The longest the button stays off; a finished kills board releases it sooner.
constexpr float kRefreshLock = 5.f;
constexpr float kErrorPanelDelay = 2.f;
// Indices into errorMessages, so their order there matters.
constexpr int kNoConnectionMessage = 0;
constexpr int kTooFewEntriesMessage = 1;
constexpr int kOwnPanelsRows = 3;

bool HasConnection() { return Application::internetReachability() != NetworkReachability::NotReachable; }

// The flag picture at a flag id of the menu's pictures; none when the id is outside them.
SpriteRef FlagPicture(int flagID) {
  MMHandler* menu = MMHandler::instance;
  if (!menu) return {};
  const SpriteRef* picture = EntryAt(menu->flagsSprites, flagID, "flagsSprites");
  return picture ? *picture : SpriteRef{};
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
  if (Button* b = button) b->interactable = interactable;
}

void DestroyRows(const Ref<GameObject>& parent) {
  GameObject* content = parent;
  if (!content) return;
  Transform& rows = content->transform();
  // The child count is read afresh on every pass, so this relies on Destroy leaving the children
  // in place for now; removal at once would skip every second row.
  for (int i = 0; i < rows.childCount(); ++i) Destroy(&rows.GetChild(i)->gameObject());
}

void ScrollToTop(const Ref<ScrollRect>& view) {
  if (ScrollRect* v = view) v->SetNormalizedPosition({v->normalizedPosition().x, 1.f});
}

// Highest first; equal totals keep the fetched order.
std::vector<PlayerRankInfo> OrderedBy(std::vector<PlayerRankInfo> entries, int PlayerRankInfo::*total) {
  // The member pointer picks the field, so both boards share this. The comparison must stay
  // strict: with >= equal totals would break the ordering that the sort requires.
  std::stable_sort(entries.begin(), entries.end(),
                   [total](const PlayerRankInfo& a, const PlayerRankInfo& b) { return a.*total > b.*total; });
  return entries;
}

// The medal of a row's place: icon and flair by place 1, 2, 3.
struct Medal {
  int icon;
  int flair;
};
constexpr Medal kKillMedals[] = {{0, 0}, {1, 1}, {2, 2}};
constexpr Medal kHeadshotMedals[] = {{0, 0}, {1, 2}, {2, 2}};

void ShowMedal(PlayerStatsSetterScript& row, int place, const Medal (&medals)[3]) {
  // A place beyond 3 gets no medal. The tables are taken as arrays of exactly three, which keeps
  // place - 1 inside them.
  if (place < 1 || place > 3) return;
  const Medal medal = medals[place - 1];
  SetEntryActive(row.icons, medal.icon, true, "icons");
  SetEntryActive(row.flairs, medal.flair, true, "flairs");
}

}  // namespace

// Invoke looks up EnableBtnRefresh and TriggerNetworkUnAvaiablePanel by these names, so the
// strings must match those passed to it.
void RankSystemHandler::describe(TypeBuilder<RankSystemHandler>& t) {
  t.Base<Behaviour>();
  t.Field("scrollViewKillsRank", &RankSystemHandler::scrollViewKillsRank);
  t.Field("scrollViewHeadshotRank", &RankSystemHandler::scrollViewHeadshotRank);
  t.Field("scrollContentKillsRank", &RankSystemHandler::scrollContentKillsRank);
  t.Field("scrollContentHeadshotRank", &RankSystemHandler::scrollContentHeadshotRank);
  t.Field("killsRankItem", &RankSystemHandler::killsRankItem);
  t.Field("headshotRankItem", &RankSystemHandler::headshotRankItem);
  t.Field("killsRankHolder", &RankSystemHandler::killsRankHolder);
  t.Field("HeadshotRankHolder", &RankSystemHandler::HeadshotRankHolder);
  t.Field("loadingKill", &RankSystemHandler::loadingKill);
  t.Field("loadingHeadshot", &RankSystemHandler::loadingHeadshot);
  t.Field("networkUnAvailablePanel", &RankSystemHandler::networkUnAvailablePanel);
  t.Field("errorPanelText", &RankSystemHandler::errorPanelText);
  t.Field("errorMessages", &RankSystemHandler::errorMessages);
  t.Field("killsName", &RankSystemHandler::killsName);
  t.Field("killsCount", &RankSystemHandler::killsCount);
  t.Field("killsFlag", &RankSystemHandler::killsFlag);
  t.Field("killRankID", &RankSystemHandler::killRankID);
  t.Field("headshotName", &RankSystemHandler::headshotName);
  t.Field("headshotCount", &RankSystemHandler::headshotCount);
  t.Field("headshotFlag", &RankSystemHandler::headshotFlag);
  t.Field("rankID", &RankSystemHandler::rankID);
  t.Field("killPlayerDataHolder", &RankSystemHandler::killPlayerDataHolder);
  t.Field("headshotPlayerDataHolder", &RankSystemHandler::headshotPlayerDataHolder);
  t.Field("killRanks", &RankSystemHandler::killRanks);
  t.Field("headshotRanks", &RankSystemHandler::headshotRanks);
  t.Field("killFlair", &RankSystemHandler::killFlair);
  t.Field("headshotFlair", &RankSystemHandler::headshotFlair);
  t.Field("btnRefresh", &RankSystemHandler::btnRefresh);
  t.Method("BtnRefreshUserRanks", &RankSystemHandler::BtnRefreshUserRanks);
  t.Method("EnableBtnRefresh", &RankSystemHandler::EnableBtnRefresh);
  t.Method("TriggerNetworkUnAvaiablePanel", &RankSystemHandler::TriggerNetworkUnAvaiablePanel);
}

void RankSystemHandler::Awake() {
  ClaimInstance(Instance, *this);
  // Going through the refresh without a connection would lock the button for five seconds; this
  // way the player can retry at once.
  if (HasConnection()) {
    BtnRefreshUserRanks();
    return;
  }
  ShowConnectionError();
  SetInteractable(btnRefresh, true);
}

void RankSystemHandler::BtnRefreshUserRanks() {
  // The counters go back together with the rows they count, or the new boards would reach their
  // limit early.
  killLimit = headshotLimit = 0;
  // A fallback: it frees the button even when no reply arrives.
  Invoke("EnableBtnRefresh", kRefreshLock);
  SetInteractable(btnRefresh, false);
  SetActive(headshotFlair, false);
  SetActive(killFlair, false);
  SetAllActive(killRanks, false);
  SetAllActive(headshotRanks, false);
  DestroyRows(scrollContentHeadshotRank);
  DestroyRows(scrollContentKillsRank);
  PlayerKillsRank.clear();
  PlayerHeadshotRank.clear();
  SetActive(killsRankHolder, false);
  SetActive(HeadshotRankHolder, false);
  SetActive(killPlayerDataHolder, false);
  SetActive(headshotPlayerDataHolder, false);
  SetActive(networkUnAvailablePanel, false);
  SetActive(loadingHeadshot, true);
  SetActive(loadingKill, true);
  if (HasConnection()) {
    Log::Info("Getting Data!");
    RequestEntries();
  } else {
    ShowConnectionError();
  }
}

// The player's totals go first, so that the entries fetched after them hold them.
void RankSystemHandler::RequestEntries() {
  SubmitPlayerTotals();
  // The reply can arrive after this object is gone; a Ref can be tested for that, while a captured
  // this would dangle.
  Ref<RankSystemHandler> self = this;
  RankSource::Current().Fetch([self](const RankReply& reply) {
    if (RankSystemHandler* handler = self) handler->OnEntriesFetched(reply);
  });
}

// A service that fails or times out is answered as no connection.
void RankSystemHandler::OnEntriesFetched(const RankReply& reply) {
  if (!reply.ok) {
    Log::Error("rank entries not fetched: " + reply.error);
    ShowConnectionError();
    return;
  }
  // Cleared again although the refresh did so, because a second reply would otherwise append to
  // the first one's entries.
  PlayerKillsRank.clear();
  for (const RankEntry& e : reply.entries)
    PlayerKillsRank.emplace_back(e.id, e.name, e.flag, e.kills, e.headshots);
  SetUserFetchedDataInScroll();
}

void RankSystemHandler::ShowConnectionError() {
  SetErrorText(kNoConnectionMessage);
  // The text is set now and the panel follows two seconds later.
  Invoke("TriggerNetworkUnAvaiablePanel", kErrorPanelDelay);
  Log::Info("Error. Check internet connection!");
}

void RankSystemHandler::EnableBtnRefresh() { SetInteractable(btnRefresh, true); }

void RankSystemHandler::TriggerNetworkUnAvaiablePanel() {
  SetActive(networkUnAvailablePanel, true);
  SetActive(HeadshotRankHolder, false);
  SetActive(killsRankHolder, false);
}

void RankSystemHandler::SetUserFetchedDataInScroll() {
  // Started first because the headshot rows test killLimit, which the kills rows count up.
  StartCoroutine(SetKillsRank());
  StartCoroutine(SetHeadshotsRank());
}

Task RankSystemHandler::SetKillsRank() {
  co_await WaitForSecondsRealtime{0};
  SetActive(killsRankHolder, true);
  PlayerKillsRank = OrderedBy(std::move(PlayerKillsRank), &PlayerRankInfo::playerKills);
  for (std::size_t i = 0; i < PlayerKillsRank.size(); ++i) {
    const PlayerRankInfo& e = PlayerKillsRank[i];
    // Places start at 1. Entries past the limit are passed on too, since the player's own place
    // may lie there.
    GenerateKillsRankItem(int(i) + 1, e.playerName, e.playerFlagID, e.playerKills, kRowLimit);
  }
  ScrollToTop(scrollViewKillsRank);
  SetInteractable(btnRefresh, true);
  SetActive(loadingKill, false);
}

Task RankSystemHandler::SetHeadshotsRank() {
  // Copied before the wait, so this board sorts a list of its own and leaves the kills order
  // untouched.
  PlayerHeadshotRank = PlayerKillsRank;
  co_await WaitForSecondsRealtime{0};
  SetActive(HeadshotRankHolder, true);
  PlayerHeadshotRank = OrderedBy(std::move(PlayerHeadshotRank), &PlayerRankInfo::playerHeadshots);
  for (std::size_t i = 0; i < PlayerHeadshotRank.size(); ++i) {
    const PlayerRankInfo& e = PlayerHeadshotRank[i];
    GenerateHeadshotRankItem(int(i) + 1, e.playerName, e.playerFlagID, e.playerHeadshots, kRowLimit);
  }
  ScrollToTop(scrollViewHeadshotRank);
  SetActive(loadingHeadshot, false);
}

void RankSystemHandler::GenerateKillsRankItem(int itemNumber, const std::string& playerName, int playerFlagID,
                                              int playerKills, int limit) {
  // The counter is tested before it grows, so limit + 1 rows appear: with a limit of 2, places 1
  // to 3 get rows. Later entries only update the player's stored place and panel.
  if (killLimit > limit) {
    if (IsOwnEntry(playerName, playerFlagID)) PlayerPrefs::SetInt(PrefKeys::PlayerKillRank, itemNumber);
    SetOwnPanel(killsName, killsCount, killsFlag, killRankID, PrefKeys::PlayerKills, PrefKeys::PlayerKillRank);
    return;
  }
  ++killLimit;
  GameObject* row = CreateRow(killsRankItem, scrollContentKillsRank, itemNumber, playerName, playerFlagID, playerKills);
  // Stored before the panel and medal calls below, which read the place back from PlayerPrefs.
  // Until the player's entry is reached they show the place saved earlier.
  if (IsOwnEntry(playerName, playerFlagID)) PlayerPrefs::SetInt(PrefKeys::PlayerKillRank, itemNumber);
  if (PlayerStatsSetterScript* stats = row ? row->GetComponent<PlayerStatsSetterScript>() : nullptr)
    ShowMedal(*stats, itemNumber, kKillMedals);
  SetOwnPanel(killsName, killsCount, killsFlag, killRankID, PrefKeys::PlayerKills, PrefKeys::PlayerKillRank);
  ShowOwnMedal(PrefKeys::PlayerKillRank, killFlair, killRanks, "killRanks");
}

void RankSystemHandler::GenerateHeadshotRankItem(int itemNumber, const std::string& playerName, int playerFlagID,
                                                 int playerKills, int limit) {
  if (headshotLimit > limit) {
    SetOwnPanel(headshotName, headshotCount, headshotFlag, rankID, PrefKeys::PlayerHeadshots,
                PrefKeys::PlayerHeadshotRank);
    return;
  }
  ++headshotLimit;
  GameObject* row =
      CreateRow(headshotRankItem, scrollContentHeadshotRank, itemNumber, playerName, playerFlagID, playerKills);
  if (IsOwnEntry(playerName, playerFlagID)) PlayerPrefs::SetInt(PrefKeys::PlayerHeadshotRank, itemNumber);
  if (PlayerStatsSetterScript* stats = row ? row->GetComponent<PlayerStatsSetterScript>() : nullptr)
    ShowMedal(*stats, itemNumber, kHeadshotMedals);
  SetOwnPanel(headshotName, headshotCount, headshotFlag, rankID, PrefKeys::PlayerHeadshots,
              PrefKeys::PlayerHeadshotRank);
  ShowOwnMedal(PrefKeys::PlayerHeadshotRank, headshotFlair, headshotRanks, "headshotRanks");
  // killLimit holds the kills board's finished row count here. With three or more the own panels
  // appear; with two entries the headshot rows end in the too-few message instead.
  if (killLimit >= kOwnPanelsRows) {
    SetActive(killPlayerDataHolder, true);
    SetActive(headshotPlayerDataHolder, true);
  } else {
    SetErrorText(kTooFewEntriesMessage);
    SetActive(networkUnAvailablePanel, true);
  }
}

GameObject* RankSystemHandler::CreateRow(const Ref<GameObject>& rowTemplate, const Ref<GameObject>& parent,
                                         int itemNumber, const std::string& playerName, int playerFlagID, int total) {
  // The callers accept null here and skip the medal, so a board without a template still updates
  // the player's panel.
  if (!rowTemplate || !parent) return nullptr;
  GameObject* row = Instantiate(rowTemplate.get(), parent.get());
  if (!row) return nullptr;
  row->name = "Rank_" + std::to_string(itemNumber);
  if (PlayerStatsSetterScript* stats = row->GetComponent<PlayerStatsSetterScript>()) {
    stats->SetPlayerData(itemNumber, playerName, FlagPicture(playerFlagID), total);
    // The medal comes later through ShowMedal, so a copied row starts with its icons off.
    SetAllActive(stats->icons, false);
  }
  return row;
}

bool RankSystemHandler::IsOwnEntry(const std::string& playerName, int playerFlagID) const {
  // The name and flag decide, not the id; if several entries match, the last one handled leaves
  // its place in PlayerPrefs.
  return playerName == PlayerPrefs::GetString(PrefKeys::PlayerName) &&
         playerFlagID == PlayerPrefs::GetInt(PrefKeys::SelectedFlagID);
}

void RankSystemHandler::SetOwnPanel(const Ref<Text>& name, const Ref<Text>& count, const Ref<Image>& flag,
                                    const Ref<Text>& place, const char* totalKey, const char* placeKey) {
  // The values come from PlayerPrefs and not from the fetched entries, so the panel has the
  // player's totals even when no entry matches.
  ShowText(name, PlayerPrefs::GetString(PrefKeys::PlayerName));
  ShowText(count, std::to_string(PlayerPrefs::GetInt(totalKey)));
  if (Image* picture = flag) picture->sprite = FlagPicture(PlayerPrefs::GetInt(PrefKeys::SelectedFlagID));
  ShowText(place, std::to_string(PlayerPrefs::GetInt(placeKey)));
}

void RankSystemHandler::ShowOwnMedal(const char* placeKey, const Ref<GameObject>& flair,
                                     const std::vector<Ref<GameObject>>& badges, const char* badgesName) {
  const int place = PlayerPrefs::GetInt(placeKey);
  // Place 1 lights badge 0 and place 3 badge 2. Nothing is switched off here; the refresh has done
  // that already.
  if (place < 1 || place > 3) return;
  SetActive(flair, true);
  SetEntryActive(badges, place - 1, true, badgesName);
}

void RankSystemHandler::SetErrorText(int message) {
  // An index outside errorMessages leaves the former text standing.
  const std::string* text = EntryAt(errorMessages, message, "errorMessages");
  if (text) ShowText(errorPanelText, Localization::Translate(*text));
}

}  // namespace kestrel
