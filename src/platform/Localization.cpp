/*
 * Reads language tables from JSON, holds them for the engine and looks texts up by key, first in
 * the current language and then in the first table. Live texts register themselves and are applied
 * again when the tables or the language change. The static lookups fall back to the caller's
 * wording when the engine has no such module.
 */
#include "platform/Localization.h"

#include <nlohmann/json.hpp>

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/LocalizedText.h"

namespace kestrel {

bool Localization::ReadTable(const nlohmann::json& document, StringTable& table, FileFaults& faults) {
  if (!document.is_object()) {
    faults.Add("", R"(expected {"language": "...", "index": N, "texts": {...}})");
    return false;
  }
  // Success is judged by the faults added from here on, so faults already in the list do not
  // reject this table.
  const std::size_t before = faults.list.size();
  for (const std::string& k : UnknownKeys(document, {"language", "index", "texts"}))
    faults.Add(k, "unknown key '" + k + "'");
  auto language = document.find("language");
  if (language == document.end() || !language->is_string() || language->get_ref<const std::string&>().empty())
    faults.Add("language", "expected the language's name, a non-empty text");
  else
    table.language = language->get<std::string>();
  auto index = document.find("index");
  // The type test must come before the comparisons, which mean a range only for a number.
  if (index == document.end() || !index->is_number_integer() || *index < 0 || *index > 1000)
    faults.Add("index", "expected the language's number, a whole number from 0 to 1000");
  else
    table.index = index->get<int>();
  auto texts = document.find("texts");
  if (texts == document.end() || !texts->is_object()) {
    faults.Add("texts", R"(expected {"key": "text", ...})");
  } else {
    for (const auto& [key, text] : texts->items()) {
      if (key.empty())
        faults.Add("texts", "a key is empty");
      else if (!text.is_string())
        faults.Add(PathKey("texts", key), "expected a text");
      else
        table.texts.emplace(key, text.get<std::string>());
    }
  }
  return faults.list.size() == before;
}

void Localization::SetTables(std::vector<StringTable> tables) {
  tables_ = std::move(tables);
  // The reverse map is built from the first table only. emplace keeps the first key in key order,
  // so if "a.ok" and "b.ok" both read "OK", Translate goes by "a.ok".
  keyOfDefaultText_.clear();
  if (!tables_.empty())
    for (const auto& [key, text] : tables_.front().texts) keyOfDefaultText_.emplace(text, key);
  for (const Ref<LocalizedText>& text : live_)
    if (text) text->Apply();
}

const StringTable* Localization::TableOf(int index) const {
  for (const StringTable& table : tables_)
    if (table.index == index) return &table;
  return nullptr;
}

void Localization::SetLanguage(int index) {
  Localization& self = Engine::Current().Module<Localization>();
  if (index == self.language_) return;
  self.language_ = index;
  // Refs whose text is gone are dropped here, before the list is copied.
  std::erase_if(self.live_, [](const Ref<LocalizedText>& text) { return !text; });
  // A text's Apply may not add or remove live texts, but a copy costs nothing here.
  const std::vector<Ref<LocalizedText>> live = self.live_;
  for (const Ref<LocalizedText>& text : live)
    if (text) text->Apply();
}

// The result points into tables_, so it must not be kept across a call of SetTables.
const std::string* Localization::Find(const std::string& key) const {
  // The first table serves as the default, which is why SetTables needs them ordered by index. An
  // unknown language yields null here and is passed over.
  for (const StringTable* table : {TableOf(language_), tables_.empty() ? nullptr : &tables_.front()}) {
    if (!table) continue;
    if (auto it = table->texts.find(key); it != table->texts.end()) return &it->second;
  }
  return nullptr;
}

std::string Localization::TextFor(const std::string& key, const std::string& fallback) {
  const Localization* self = Engine::Current().FindModule<Localization>();
  const std::string* text = self ? self->Find(key) : nullptr;
  return text ? *text : fallback;
}

std::string Localization::Translate(const std::string& text) {
  const Localization* self = Engine::Current().FindModule<Localization>();
  if (!self) return text;
  auto key = self->keyOfDefaultText_.find(text);
  // The text found its key in the default table; TextFor then looks that key up in the current
  // language.
  return key == self->keyOfDefaultText_.end() ? text : TextFor(key->second, text);
}

std::string Localization::Compose(const std::string& key, const std::string& fallback,
                                  const std::vector<std::string>& values) {
  std::string text = TextFor(key, fallback);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted value, so a value that itself contains its own mark
    // is not replaced again and the loop ends. "{0} of {1}" with "2" and "5" becomes "2 of 5".
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
      text.replace(at, mark.size(), values[i]);
  }
  return text;
}

void Localization::Add(LocalizedText& text) { live_.emplace_back(&text); }

void Localization::Remove(const LocalizedText& text) {
  // Empty refs are swept out along with the given text.
  std::erase_if(live_, [&text](const Ref<LocalizedText>& live) { return !live || live.get() == &text; });
}

}  // namespace kestrel
