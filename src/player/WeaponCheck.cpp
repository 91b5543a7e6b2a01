/*
 * Checks the weapon data of the content and returns the faults as a list instead of stopping at
 * the first. Run takes the inventory from the player's rig, builds each scene in turn and passes
 * its roots to CheckScreens. That gathers the weapon components under the roots and feeds them to
 * one ScreenFaults, which collects both the faults and the tag-to-index pairs seen so far. Because
 * the pairs are shared, the order in which components are visited decides which entry is taken as
 * the reference and which is reported.
 */
#include "player/WeaponCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/PrefKeys.h"
#include "platform/ContentLibrary.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/kits/WeaponInventory.h"
#include "player/InGAmeWeaponSelectionHandler.h"
#include "player/InGameInventoryHandlerScript.h"
#include "player/InGameWeaponPickupScript.h"
#include "player/StoreWeapons.h"
#include "player/WeaponSelectionHandler.h"

namespace kestrel {

namespace {

constexpr const char* kRigTemplate = "PlayerRig";

// A content file as the faults name it: "content/scenes/MM.json".
std::string Label(const ContentLibrary& library, const std::string& relative) {
  // Keeps just the last part of the content folder: "game/content" with "scenes/MM.json" gives
  // "content/scenes/MM.json".
  return std::filesystem::path(library.contentDir()).filename().string() + "/" + relative;
}

// The path of an object from its scene root, for the faults.
std::string PathOf(const GameObject& object) {
  std::string path = object.name;
  // Each parent's name goes in front, so "Gun" becomes "Rack/Gun" and then "Store/Rack/Gun".
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

// The faults of one file, with the one pairing of tags and indexes its screens must keep.
class ScreenFaults {
 public:
  ScreenFaults(const WeaponInventory& arsenal, std::string file) : arsenal_(arsenal), file_(std::move(file)) {
    // The gifts' pairs go in first, so a screen that disagrees is the one reported. "CQ16" at
    // position 2 is index 24, "DoublePistol" at 4 is index 6 and "thumper" at 6 is index 11.
    for (const FixedStoreWeapon& gift : kGiftWeapons)
      pairs_.emplace(std::string(gift.tag), Pair{kStoreInventoryIndex[std::size_t(gift.position)], "the weapon gifts"});
  }

  void Store(const WeaponSelectionHandler& store) {
    const std::string where = PathOf(store.gameObject()) + ": WeaponSelectionHandler";
    if (store.orgWeaponID.size() != kStoreInventoryIndex.size() || store.weaponsTag.size() != kStoreInventoryIndex.size())
      Add(where, "the store holds " + std::to_string(kStoreInventoryIndex.size()) + " weapons; weaponsTag has " +
                     std::to_string(store.weaponsTag.size()) + " and orgWeaponID " + std::to_string(store.orgWeaponID.size()));
    // A wrong list length has been reported by now and does not end the check; the entries present
    // in both lists are still compared.
    for (std::size_t p = 0; p < store.orgWeaponID.size() && p < kStoreInventoryIndex.size(); ++p)
      if (store.orgWeaponID[p] != kStoreInventoryIndex[p])
        Add(where + ".orgWeaponID[" + std::to_string(p) + "]",
            "store position " + std::to_string(p) + " is inventory index " + std::to_string(kStoreInventoryIndex[p]) +
                ", not " + std::to_string(store.orgWeaponID[p]));
    for (const FixedStoreWeapon& gift : kGiftWeapons) {
      const auto p = std::size_t(gift.position);
      // A tag list too short to reach the gift's position is covered by the length fault above.
      if (p < store.weaponsTag.size() && store.weaponsTag[p] != gift.tag)
        Add(where + ".weaponsTag[" + std::to_string(p) + "]",
            "store position " + std::to_string(p) + " is \"" + std::string(gift.tag) + "\", which a weapon gift unlocks");
    }
    List(where, "weaponsTag", store.weaponsTag, "orgWeaponID", store.orgWeaponID);
  }

  void Screen(InGAmeWeaponSelectionHandler& screen) {
    const std::string where = PathOf(screen.gameObject()) + ": InGAmeWeaponSelectionHandler";
    for (const InGAmeWeaponSelectionHandler::Category& c : screen.Categories()) {
      const std::string of = std::string(" (") + c.name + ")";
      List(where, "tags" + of, c.tags, "inventory indices" + of, c.inGameIDs);
      // Only the number of prices is compared; their values are not looked at.
      if (c.prices.size() != c.tags.size())
        Add(where, std::string(c.name) + ": " + std::to_string(c.tags.size()) + " tags but " +
                       std::to_string(c.prices.size()) + " prices");
    }
  }

  void Inventory(const InGameInventoryHandlerScript& list) {
    List(PathOf(list.gameObject()) + ": InGameInventoryHandlerScript", "weaponTags", list.weaponTags, "weaponOrgGameID",
         list.weaponOrgGameID);
  }

  // The dropped weapon: one model per candidate, each candidate an entry of the inventory indexes,
  // each index a weapon of the player's inventory.
  void Pickup(const InGameWeaponPickupScript& pickup) {
    const std::string where = PathOf(pickup.gameObject()) + ": InGameWeaponPickupScript";
    if (pickup.equipedWeaponID.empty()) Add(where, "equipedWeaponID has no candidates");
    if (pickup.equipedWeaponID.size() != pickup.weaponModels.size())
      Add(where, "equipedWeaponID has " + std::to_string(pickup.equipedWeaponID.size()) + " candidates but weaponModels " +
                     std::to_string(pickup.weaponModels.size()) + " models");
    // The lookup has two steps: a candidate is a position in weaponOrgGameID, and the value there
    // is the inventory index. With weaponOrgGameID {4, 17, 24}, candidate 2 means inventory index
    // 24.
    for (std::size_t i = 0; i < pickup.equipedWeaponID.size(); ++i) {
      const int entry = pickup.equipedWeaponID[i];
      const std::string at = where + ".equipedWeaponID[" + std::to_string(i) + "]";
      // The range test has to come first, since the next branch reads weaponOrgGameID at this
      // entry.
      if (entry < 0 || std::size_t(entry) >= pickup.weaponOrgGameID.size())
        Add(at, "entry " + std::to_string(entry) + " is outside weaponOrgGameID (" +
                    std::to_string(pickup.weaponOrgGameID.size()) + " entries)");
      else if (!arsenal_.Has(pickup.weaponOrgGameID[std::size_t(entry)]))
        Add(at, "inventory index " + std::to_string(pickup.weaponOrgGameID[std::size_t(entry)]) +
                    " is no weapon of the player's inventory");
    }
  }

  std::vector<ContentError> errors;

 private:
  struct Pair {
    int index;
    std::string where;
  };

  // A list of tags and its parallel list of inventory indexes.
  void List(const std::string& where, const std::string& tagsName, const std::vector<std::string>& tags,
            const std::string& indexesName, const std::vector<int>& indexes) {
    if (tags.size() != indexes.size())
      Add(where, tagsName + " has " + std::to_string(tags.size()) + " entries but " + indexesName + " " +
                     std::to_string(indexes.size()));
    // The loop follows the tags. A tag without an index has only its key checked, and indexes
    // beyond the last tag are covered by the length fault alone.
    for (std::size_t i = 0; i < tags.size(); ++i) {
      const std::string entry = where + "." + tagsName + "[" + std::to_string(i) + "]";
      if (!IsWeaponTag(tags[i])) Add(entry, "\"" + tags[i] + "\" is not one of the first-run weapon tag keys");
      if (i >= indexes.size()) continue;
      const int index = indexes[i];
      if (!arsenal_.Has(index))
        Add(entry, "inventory index " + std::to_string(index) + " of \"" + tags[i] + "\" is no weapon of the player's inventory");
      // try_emplace leaves an existing pair as it is, so the first index seen for a tag remains
      // the reference. If a screen lists "thumper" with index 14, the fault says 14 here but 11 in
      // "the weapon gifts", and later entries are still compared with 11.
      auto [first, added] = pairs_.try_emplace(tags[i], Pair{index, entry});
      if (!added && first->second.index != index)
        Add(entry, "\"" + tags[i] + "\" is inventory index " + std::to_string(index) + " here but " +
                       std::to_string(first->second.index) + " in " + first->second.where);
    }
  }

  void Add(const std::string& path, const std::string& reason) { errors.push_back({file_, path, reason}); }

  // Held by reference, so the inventory must outlive this object.
  const WeaponInventory& arsenal_;
  std::string file_;
  // Shared by the store, the in-game screens and the inventory lists of one CheckScreens call;
  // Pickup neither reads nor adds to it.
  std::map<std::string, Pair> pairs_;
};

// Components are gathered root by root, so the order of the roots also affects which pairing is
// seen first.
template <class T>
std::vector<T*> AllUnder(const std::vector<GameObject*>& roots) {
  std::vector<T*> found;
  for (GameObject* root : roots)
    for (T* t : root->GetComponentsInChildren<T>(true)) found.push_back(t);
  return found;
}

}  // namespace

std::vector<ContentError> WeaponCheck::CheckScreens(const std::vector<GameObject*>& roots, const WeaponInventory& arsenal,
                                                    const std::string& file) {
  // Made anew for each call, so pairings are compared within one set of roots and with the gifts,
  // not from one scene to the next.
  ScreenFaults faults(arsenal, file);
  // Stores come first, so after the gifts it is their pairs that the other screens are measured
  // against.
  for (WeaponSelectionHandler* store : AllUnder<WeaponSelectionHandler>(roots)) faults.Store(*store);
  for (InGAmeWeaponSelectionHandler* screen : AllUnder<InGAmeWeaponSelectionHandler>(roots)) faults.Screen(*screen);
  for (InGameInventoryHandlerScript* list : AllUnder<InGameInventoryHandlerScript>(roots)) faults.Inventory(*list);
  for (InGameWeaponPickupScript* pickup : AllUnder<InGameWeaponPickupScript>(roots)) faults.Pickup(*pickup);
  // A member is not moved implicitly on return, so without std::move the whole list would be
  // copied.
  return std::move(faults.errors);
}

std::vector<ContentError> WeaponCheck::Run(ContentLibrary& library) {
  // Content without the player's rig has no weapons to check (the test fixtures).
  const std::vector<std::string> templates = library.FilesIn("templates");
  if (std::find(templates.begin(), templates.end(), kRigTemplate) == templates.end()) return {};
  GameObject* rig = library.LoadTemplate(kRigTemplate).prototype;
  // A template without a prototype and a rig without the component both end in the single fault
  // below.
  const WeaponInventory* arsenal = rig ? rig->GetComponent<WeaponInventory>() : nullptr;
  if (!arsenal) return {{Label(library, "templates/PlayerRig.json"), "", "the player's rig has no WeaponInventory"}};
  std::vector<ContentError> errors;
  for (int i = 0; i < library.SceneCount(); ++i) {
    const std::string name = library.SceneNameAt(i);
    std::string loadError;
    std::unique_ptr<Scene> scene = library.BuildScene(name, loadError);
    if (!scene) continue;  // its faults are the loader's
    std::vector<GameObject*> roots;
    // These pointers are borrowed from the scene, which is destroyed at the end of this pass, so
    // CheckScreens must finish with them before then.
    for (const auto& root : scene->roots()) roots.push_back(root.get());
    std::vector<ContentError> faults = CheckScreens(roots, *arsenal, Label(library, "scenes/" + name + ".json"));
    errors.insert(errors.end(), faults.begin(), faults.end());
  }
  return errors;
}

}  // namespace kestrel
