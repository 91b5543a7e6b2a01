#pragma once
#include <utility>

namespace kestrel {

// Calls a hook slot (a std::function the game installs) when one is installed.
template <class F, class... A>
void Raise(const F& hook, A&&... args) {
  if (hook) hook(std::forward<A>(args)...);
}

}  // namespace kestrel
