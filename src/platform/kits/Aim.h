#pragma once
#include <glm/glm.hpp>

namespace kestrel {

class Transform;

// `direction` turned by up to `degrees` sideways and up or down, drawn from the engine's
// random source; a spread of 0 or less leaves it as it is. Shared by every shooter of the kits.
glm::vec3 ScatterDirection(const glm::vec3& direction, float degrees);

// Turns `body` about the world's up axis towards the heading of `direction`, by at most
// `maxDegrees`; a vertical or zero direction leaves it as it is.
void TurnTowards(Transform& body, const glm::vec3& direction, float maxDegrees);

}  // namespace kestrel
