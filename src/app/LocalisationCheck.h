#pragma once
#include <vector>

#include "platform/ContentError.h"

namespace kestrel {

class ContentLibrary;

// What the string tables and the texts that name their keys must hold beyond loading: every
// language number from 0 up has a table, every table has every key, the menu's language list
// names the tables' languages in their order, and every LocalizedText and level text names a key
// some table has, with the default language's text written in the scene data (so that a run in
// that language shows what the data says).
class LocalisationCheck {
 public:
  static std::vector<ContentError> Run(ContentLibrary& library);
};

}  // namespace kestrel
