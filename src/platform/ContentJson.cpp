#include "platform/ContentJson.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kestrel {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {


// "line 3, column 7" of a byte offset into the text.
std::string Where(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string ParserMessage(const std::string& what) {
  std::size_t end = what.find("] ");
  return !what.empty() && what.front() == '[' && end != std::string::npos ? what.substr(end + 2) : what;
}

const std::string kNoKey;

// Builds the document from the parser's events while keeping the path to the value at hand,
// so that each check costs the same whatever the size of the lists around it.
class DocumentBuilder {
 public:
  DocumentBuilder(const std::string& text, FileFaults& faults) : text_(text), faults_(faults) {}

  Json& document() { return root_; }

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(Json::number_integer_t value) { return Add(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) {
    if (!(std::fabs(value) <= FLT_MAX)) faults_.Add(Path(), "the number is too large");
    return Add(value);
  }
  // Texts are copied, not moved: the copy takes one allocation of its size, where taking the
  // parser's buffer would leave it to grow again, by doublings, for the next long text.
  bool string(Json::string_t& value) { return Add(value); }
  bool binary(Json::binary_t&) { return false; }  // JSON text holds none
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }

  // One look-up per key: the slot is made (or found, when the key is written twice) at once.
  bool key(Json::string_t& key) {
    Level& top = levels_.back();
    auto [slot, added] = top.value->get_ref<Json::object_t&>().try_emplace(key);
    top.key = &slot->first;
    top.slot = &slot->second;
    if (!added) faults_.Add(Path(), "the key is written twice");
    return true;
  }

  bool parse_error(std::size_t position, const std::string& token, const Json::exception& e) {
    std::string message = ParserMessage(e.what());
    // Only the syntax errors say where they are; the others are about the token just read.
    if (message.find(" at line ") == std::string::npos)
      message += " at " + Where(text_, position >= token.size() ? position - token.size() : position);
    faults_.Add("", "invalid JSON: " + message);
    return false;
  }

 private:
  struct Level {
    Json* value = nullptr;
    const std::string* key = &kNoKey;  // in an object: the key of the value at hand, in its node
    Json* slot = nullptr;       // in an object: where that value goes
    bool holdsObjects = false;  // a list of scene objects ("objects", "children")
  };

  // Where the next value goes, or null at the top.
  Json* Place(Json value) {
    if (levels_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Level& top = levels_.back();
    if (top.value->is_array()) {
      top.value->push_back(std::move(value));
      return &top.value->back();
    }
    *top.slot = std::move(value);
    return top.slot;
  }

  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json container) {
    if (levels_.size() >= std::size_t(ContentJson::kMaxDepth)) {
      faults_.Add(Path(), "the data nests deeper than " + std::to_string(ContentJson::kMaxDepth) + " levels");
      return false;
    }
    if (container.is_object() && IsSceneObject() && ++objects_ > ContentJson::kMaxObjects) {
      faults_.Add(Path(), "the file holds more than " + std::to_string(ContentJson::kMaxObjects) + " objects");
      return false;
    }
    const bool list = container.is_array();
    const bool holdsObjects = list && !levels_.empty() && levels_.back().value->is_object() &&
                              (*levels_.back().key == "objects" || *levels_.back().key == "children");
    Level level;
    level.value = Place(std::move(container));
    // Most lists are vectors of three or four numbers: room for them at once, not in doublings.
    if (list) level.value->get_ref<Json::array_t&>().reserve(4);
    level.holdsObjects = holdsObjects;
    levels_.push_back(std::move(level));
    return true;
  }

  // An object in a list of scene objects, or a template's root object.
  bool IsSceneObject() const {
    if (levels_.empty()) return false;
    const Level& top = levels_.back();
    return top.holdsObjects || (levels_.size() == 1 && top.value->is_object() && *top.key == "object");
  }

  bool Close() {
    levels_.pop_back();
    return true;
  }

  // The path of the value at hand: an open list's entry is its last element, the innermost
  // list's entry is the one being added.
  std::string Path() const {
    std::string path;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
      const Level& level = levels_[i];
      if (!level.value->is_array()) {
        path = PathKey(path, *level.key);
        continue;
      }
      const std::size_t size = level.value->size();
      path = PathIndex(path, i + 1 < levels_.size() ? size - 1 : size);
    }
    return path;
  }

  const std::string& text_;
  FileFaults& faults_;
  Json root_;
  std::vector<Level> levels_;
  std::size_t objects_ = 0;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The bytes of a regular file, or nothing with the reason it cannot be read.
std::optional<std::string> ReadBytes(const fs::path& path, FileFaults& faults) {
  auto cannot = [&](const std::string& reason) {
    faults.Add("", "the file cannot be read (" + reason + ")");
    return std::nullopt;
  };
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) return cannot(ec.message());
  if (!fs::is_regular_file(status)) return cannot("not a regular file");
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
  if (!in) return cannot(std::strerror(errno));
  std::string bytes;
  char buffer[1 << 16];
  while (bytes.size() <= ContentJson::kMaxFileBytes) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, in.get());
    bytes.append(buffer, got);
    if (got == sizeof buffer) continue;
    if (std::ferror(in.get())) return cannot(std::strerror(errno));
    return bytes;
  }
  faults.Add("", "the file is larger than " + std::to_string(ContentJson::kMaxFileBytes >> 20) + " MB");
  return std::nullopt;
}

}  // namespace

std::optional<Json> ContentJson::ReadFile(const fs::path& path, const std::string& file,
                                          std::vector<ContentError>& errors) {
  FileFaults faults{file, errors};
  std::optional<std::string> text = ReadBytes(path, faults);
  if (!text) return std::nullopt;
  return Parse(*text, file, errors);
}

std::optional<Json> ContentJson::Parse(const std::string& text, const std::string& file,
                                       std::vector<ContentError>& errors) {
  FileFaults faults{file, errors};
  if (std::size_t nul = text.find('\0'); nul != std::string::npos) {
    faults.Add("", "invalid JSON: a NUL byte at " + Where(text, nul));
    return std::nullopt;
  }
  const std::size_t before = errors.size();
  DocumentBuilder builder(text, faults);
  const bool parsed = Json::sax_parse(text, &builder);
  if (!parsed || errors.size() != before) return std::nullopt;
  return std::move(builder.document());
}

}  // namespace kestrel
