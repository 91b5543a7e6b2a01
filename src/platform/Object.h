#pragma once
#include <memory>

namespace kestrel {

// Shared by every handle to one object; it dies with the object, which is how a handle
// knows its target is gone.
struct LifeToken {};

// Base of everything a handle can point at: game objects and their components.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 private:
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

}  // namespace kestrel
