#pragma once

namespace kestrel {

void RegisterRanksTypes();

}  // namespace kestrel
