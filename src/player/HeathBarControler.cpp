/*
 * Fills an enemy's floating bar from the ratio of its health to its starting health. Start finds
 * the health component and keeps that starting value, which Update then divides by: 30 left of 120
 * fills a quarter.
 */
#include "player/HeathBarControler.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiHealth.h"

namespace kestrel {

void HeathBarControler::describe(TypeBuilder<HeathBarControler>& t) {
  t.Base<Behaviour>();
  t.Field("healthCanvas", &HeathBarControler::healthCanvas);
  t.Field("healthBar", &HeathBarControler::healthBar);
}

void HeathBarControler::Start() {
  health_ = gameObject().GetComponentInParent<AiHealth>();
  if (AiHealth* h = health_) maxHealth = h->health;
}

// A body that started without health has no bar to fill.
void HeathBarControler::Update() {
  GameObject* canvas = healthCanvas;
  Image* bar = healthBar;
  AiHealth* h = health_;
  // Without a health component maxHealth stays 0, so this test also prevents a division by zero.
  if (!canvas || !canvas->activeSelf() || !bar || !h || maxHealth <= 0) return;
  bar->SetFillAmount(h->health / maxHealth);
  if (GameObject* player = FindWithTag("Player")) bar->transform().LookAt(player->transform().position());
}

}  // namespace kestrel
