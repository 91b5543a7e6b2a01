#pragma once
#include <string>
#include <vector>

namespace kestrel {

class ContentLibrary;
class GameObject;

// The UI objects of the content that have no RectLayout: every object with a UI component under
// a screen canvas (not one floating over a body in the world). The window draws such an object
// over the whole of its parent's rectangle.
class LayoutReport {
 public:
  // One line per object: the file and the object's path.
  static std::vector<std::string> Unplaced(ContentLibrary& library, const std::string& contentDir);
  static bool NeedsLayout(const GameObject& object);
};

}  // namespace kestrel
