#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "ranks/PlayerRankInfo.h"

namespace kestrel {

class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
struct RankReply;

// The ranking screen of the menu: a kills board and a headshots board built from one list of
// fetched entries, at most 100 rows each with medals for the first three places, and the
// player's own panel under each with the stored place and a medal badge when it is among the
// first three. The entries come from the rank source; without a connection the error panel
// says so.
class RankSystemHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<RankSystemHandler>& t);

  // The rows each board creates while its counter is at most this.
  static constexpr int kRowLimit = 99;

  static inline Ref<RankSystemHandler> Instance;

  std::vector<PlayerRankInfo> PlayerKillsRank;
  std::vector<PlayerRankInfo> PlayerHeadshotRank;
  Ref<ScrollRect> scrollViewKillsRank;
  Ref<ScrollRect> scrollViewHeadshotRank;
  Ref<GameObject> scrollContentKillsRank;
  Ref<GameObject> scrollContentHeadshotRank;
  Ref<GameObject> killsRankItem;     // row template of the kills board
  Ref<GameObject> headshotRankItem;  // row template of the headshots board
  Ref<GameObject> killsRankHolder;
  Ref<GameObject> HeadshotRankHolder;
  Ref<GameObject> loadingKill;
  Ref<GameObject> loadingHeadshot;
  Ref<GameObject> networkUnAvailablePanel;
  Ref<Text> errorPanelText;
  std::vector<std::string> errorMessages;  // 0 no connection, 1 too few entries
  Ref<Text> killsName;
  Ref<Text> killsCount;
  Ref<Image> killsFlag;
  Ref<Text> killRankID;
  Ref<Text> headshotName;
  Ref<Text> headshotCount;
  Ref<Image> headshotFlag;
  Ref<Text> rankID;
  Ref<GameObject> killPlayerDataHolder;
  Ref<GameObject> headshotPlayerDataHolder;
  std::vector<Ref<GameObject>> killRanks;
  std::vector<Ref<GameObject>> headshotRanks;
  Ref<GameObject> killFlair;
  Ref<GameObject> headshotFlair;
  Ref<Button> btnRefresh;

  void Awake() override;

  void BtnRefreshUserRanks();
  void SetUserFetchedDataInScroll();
  void GenerateKillsRankItem(int itemNumber, const std::string& playerName, int playerFlagID, int playerKills,
                             int limit);
  void GenerateHeadshotRankItem(int itemNumber, const std::string& playerName, int playerFlagID, int playerKills,
                                int limit);
  // Delayed calls.
  void EnableBtnRefresh();
  void TriggerNetworkUnAvaiablePanel();

 private:
  Task SetKillsRank();
  Task SetHeadshotsRank();

  // Error text 0, the panel after 2 seconds and the log line: no way to the entries.
  void ShowConnectionError();
  void RequestEntries();
  void OnEntriesFetched(const RankReply& reply);
  // A new row of a board named by its place; null when the template or parent is missing.
  GameObject* CreateRow(const Ref<GameObject>& rowTemplate, const Ref<GameObject>& parent, int itemNumber,
                        const std::string& playerName, int playerFlagID, int total);
  bool IsOwnEntry(const std::string& playerName, int playerFlagID) const;
  void SetOwnPanel(const Ref<Text>& name, const Ref<Text>& count, const Ref<Image>& flag, const Ref<Text>& place,
                   const char* totalKey, const char* placeKey);
  void ShowOwnMedal(const char* placeKey, const Ref<GameObject>& flair, const std::vector<Ref<GameObject>>& badges,
                    const char* badgesName);
  void SetErrorText(int message);

  int killLimit = 0;
  int headshotLimit = 0;
};

}  // namespace kestrel
