#pragma once

namespace kestrel {

void RegisterTeammatchTypes();

}  // namespace kestrel
