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

  // Made when the first handle is: most objects and components of a scene never get one.
  const std::shared_ptr<LifeToken>& lifeToken() const {
    if (!token_) token_ = std::make_shared<LifeToken>();
    return token_;
  }

 private:
  mutable std::shared_ptr<LifeToken> token_;
};

}  // namespace kestrel
