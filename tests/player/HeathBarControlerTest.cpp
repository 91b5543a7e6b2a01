#include "player/HeathBarControler.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/kits/AiHealth.h"

namespace kestrel::testing {
namespace {

// The bar shows the health left of what the enemy had on its first frame, and only while its
// canvas is up; it turns to the player.
TEST(HeathBarControler, TheBarFollowsTheHealthLeftWhileItsCanvasIsShown) {
  Engine engine;
  GameObject& player = engine.CreateObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition({0, 0, -10});
  GameObject& enemy = engine.CreateObject("Enemy");
  auto* health = enemy.AddComponent<AiHealth>();
  health->health = 400;
  GameObject& canvas = engine.CreateObject("HBCanvas");
  canvas.SetParent(&enemy);
  canvas.SetActive(false);
  GameObject& barObject = engine.CreateObject("Bar");
  barObject.SetParent(&canvas);
  auto* bar = barObject.AddComponent<Image>();
  auto* controller = enemy.AddComponent<HeathBarControler>();
  controller->healthCanvas = &canvas;
  controller->healthBar = bar;
  engine.Step();

  health->health = 100;
  engine.Step();
  EXPECT_EQ(bar->fillAmount(), 1) << "hidden: not drawn";
  canvas.SetActive(true);
  engine.Step();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
  const glm::vec3 toPlayer = glm::normalize(player.transform().position() - barObject.transform().position());
  EXPECT_GT(std::abs(glm::dot(barObject.transform().forward(), toPlayer)), 0.99f);
}

}  // namespace
}  // namespace kestrel::testing
