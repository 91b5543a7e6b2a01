#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/EngineModule.h"
#include "platform/Ref.h"

namespace kestrel {

class LocalizedText;
struct FileFaults;

// The texts of one language: strings/CODE.json
//     {"language": "Español", "index": 1, "texts": {"menu.play": "Jugar", ...}}
// `index` is the language's number, which the game chooses by; index 0 is the default language,
// the one the scene data is written in.
struct StringTable {
  int index = 0;
  std::string language;
  std::string file;  // under the content folder: "strings/es.json"
  std::map<std::string, std::string> texts;
};

// The string tables of the content and the language being shown. The game says which language
// by its index; every live LocalizedText shows its key's text in it, and follows when it changes.
// A key the current language lacks shows the default language's text; one no table has leaves the
// text as the scene data wrote it.
class Localization : public EngineModule {
 public:
  // The table of one file's data; faults go to `faults` and leave the table out.
  static bool ReadTable(const nlohmann::json& document, StringTable& table, FileFaults& faults);

  // In the order of their indexes.
  void SetTables(std::vector<StringTable> tables);

  // Shows the language of that index everywhere; an index without a table shows the default.
  static void SetLanguage(int index);
  // The key's text in the current language, the default's when it has none, else null.
  const std::string* Find(const std::string& key) const;
  // For a text code shows: the key's text, else `fallback` (the default language's wording).
  static std::string TextFor(const std::string& key, const std::string& fallback);
  // The same with "{0}", "{1}", ... replaced by the values, in order.
  static std::string Compose(const std::string& key, const std::string& fallback, const std::vector<std::string>& values);
  // For an entry of a text list in scene data or a fixed text of code: the current language's
  // text of the key whose default text it is, else the text itself.
  static std::string Translate(const std::string& text);

  // The live texts, from their Awake to their OnDestroy.
  void Add(LocalizedText& text);
  void Remove(const LocalizedText& text);

 private:
  const StringTable* TableOf(int index) const;

  std::vector<StringTable> tables_;
  std::map<std::string, std::string> keyOfDefaultText_;
  int language_ = 0;
  std::vector<Ref<LocalizedText>> live_;
};

}  // namespace kestrel
