/*
 * Compares the string tables with each other and with the texts in the content that refer to them.
 * Run first checks the tables alone, then the templates, then each scene together with the levels
 * in the folder of its name, and gathers everything in one error list. Checker holds the state for
 * one run: the tables, the list and the set of faults already reported. Templates come before
 * scenes, so a fault seen in both under the same path is listed under the template's file.
 */
#include "app/LocalisationCheck.h"

#include <memory>
#include <set>

#include "app/ObjectPath.h"
#include "menu/MMHandler.h"
#include "mission/LevelData.h"
#include "platform/ContentLibrary.h"
#include "platform/GameObject.h"
#include "platform/LocalizedText.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace kestrel {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Holds references to the library, its tables and the caller's error list, so it must not outlive
// them.
class Checker {
 public:
  Checker(ContentLibrary& library, std::vector<ContentError>& errors)
      : library_(library), tables_(library.stringTables()), errors_(errors) {}

  void CheckTables() {
    if (tables_.empty()) return;
    // The last table's index serves as the highest, which relies on the tables being in index
    // order. With indices 0 and 2 the loop runs from 0 to 2 and reports language 1.
    for (int index = 0; index <= tables_.back().index; ++index)
      if (!TableOf(index)) errors_.push_back({library_.Label("strings"), "", "no string table has language " + std::to_string(index)});
    // The keys of all tables are merged first, so no table is the reference: a key found in just
    // one of three tables gives two errors, one for each table without it.
    std::set<std::string> keys;
    for (const StringTable& table : tables_)
      for (const auto& [key, text] : table.texts) keys.insert(key);
    for (const StringTable& table : tables_)
      for (const std::string& key : keys)
        if (!table.texts.contains(key))
          errors_.push_back({library_.Label(table.file), PathKey("texts", key),
                             "the key is missing in " + table.language + " (" + FileWith(key) + " has it)"});
  }

  void CheckObjects(const GameObject& object, const std::string& file) {
    for (const LocalizedText* localized : object.GetComponents<LocalizedText>()) CheckText(*localized, file);
    if (const MMHandler* menu = object.GetComponent<MMHandler>()) CheckLanguageList(object, file, menu->flagsName);
    for (const auto& child : object.children()) CheckObjects(*child, file);
  }

  void CheckLevel(const GameObject& level, const std::string& file) {
    if (const LevelData* data = level.GetComponent<LevelData>()) {
      CheckKeyed(level, file, "objectiveKey", data->objectiveKey, data->objective);
      CheckKeyed(level, file, "subtitleKey", data->subtitleKey, data->subtitle);
    }
  }

 private:
  const StringTable* TableOf(int index) const {
    for (const StringTable& table : tables_)
      if (table.index == index) return &table;
    return nullptr;
  }

  // An empty result means that no table has the key; CheckKeyed uses it as that test.
  std::string FileWith(const std::string& key) const {
    for (const StringTable& table : tables_)
      if (table.texts.contains(key)) return table.file;
    return {};
  }

  // A template's object is reported once, not again in every scene that places it.
  void Add(const GameObject& object, const std::string& file, const std::string& reason) {
    // The file is not part of what the set remembers, so the same path and reason in two files are
    // listed once, under the file checked first.
    const std::string path = ObjectPath::Of(object);
    if (reported_.insert(path + ": " + reason).second) errors_.push_back({file, path, reason});
  }

  void CheckText(const LocalizedText& localized, const std::string& file) {
    const GameObject& object = localized.gameObject();
    const Text* label = object.GetComponent<Text>();
    if (!label) return Add(object, file, "a LocalizedText without a Text on its object");
    // An empty key is one that code sets.
    if (!localized.key.empty()) CheckKeyed(object, file, "key", localized.key, label->text());
  }

  // A key some table has, whose text in the default language is the one the data writes.
  void CheckKeyed(const GameObject& object, const std::string& file, const std::string& field, const std::string& key,
                  const std::string& written) {
    // Nothing to look up. Level data comes here without a test of its own, unlike the key of a
    // LocalizedText.
    if (key.empty()) return;
    const std::string where = field + " '" + key + "'";
    if (FileWith(key).empty()) return Add(object, file, where + ": no string table has the key");
    // FileWith has found the key, so there is at least one table and front() is valid.
    const StringTable& first = tables_.front();
    auto text = first.texts.find(key);
    // A key that only the first table lacks is passed over here because CheckTables already
    // reports it.
    if (text != first.texts.end() && text->second != written)
      Add(object, file, where + ": the data writes " + Quoted(written) + ", " + first.file + " " + Quoted(text->second));
  }

  void CheckLanguageList(const GameObject& object, const std::string& file, const std::vector<std::string>& names) {
    if (tables_.empty()) return;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The position in the list is the language index: names[1] must equal the language of the
      // table whose index is 1, wherever that table stands in the vector.
      const StringTable* table = TableOf(static_cast<int>(i));
      if (!table)
        Add(object, file, "flagsName[" + std::to_string(i) + "] " + Quoted(names[i]) + ": no string table has language " + std::to_string(i));
      else if (table->language != names[i])
        Add(object, file, "flagsName[" + std::to_string(i) + "] " + Quoted(names[i]) + ": language " + std::to_string(i) + " is " + Quoted(table->language) + " (" + table->file + ")");
    }
  }

  ContentLibrary& library_;
  const std::vector<StringTable>& tables_;
  std::vector<ContentError>& errors_;
  std::set<std::string> reported_;
};

}  // namespace

std::vector<ContentError> LocalisationCheck::Run(ContentLibrary& library) {
  std::vector<ContentError> errors;
  Checker checker(library, errors);
  checker.CheckTables();
  for (const std::string& name : library.FilesIn("templates"))
    if (const GameObject* prototype = library.Template(name))
      checker.CheckObjects(*prototype, library.Label("templates/" + name + ".json"));
  for (int i = 0; i < library.SceneCount(); ++i) {
    const std::string name = library.SceneNameAt(i);
    std::string error;
    const std::unique_ptr<Scene> scene = library.BuildScene(name, error);
    // A scene that does not build is skipped, and the levels in its folder with it.
    if (!scene) continue;
    for (const auto& root : scene->roots()) checker.CheckObjects(*root, library.Label("scenes/" + name + ".json"));
    const std::string folder = "levels/" + name;
    for (const std::string& file : library.FilesIn(folder)) {
      std::vector<ContentError> faults;  // the level check reports them
      // The level is built only for this check and freed at the end of the statement; the errors
      // keep their own strings.
      if (const std::unique_ptr<GameObject> level = library.BuildInstance(folder + "/" + file, faults))
        checker.CheckLevel(*level, library.Label(folder + "/" + file + ".json"));
    }
  }
  return errors;
}

}  // namespace kestrel
