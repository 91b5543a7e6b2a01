#pragma once
// The player rig of the game's content standing on a ground slab, for the player tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/AudioOutput.h"
#include "platform/BoxCollider.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "player/playercontroller.h"

namespace kestrel::testing {

class PlayerRigScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    Box({0, -0.5f, 0}, {80, 1, 80});  // top at y = 0
  }

  // Instantiates the rig with its feet at `at`.
  void Spawn(const glm::vec3& at = {0, 0, 0}) {
    GameObject* rig = engine.Template("PlayerRig");
    ASSERT_NE(rig, nullptr);
    player = engine.Instantiate(*rig, at, glm::quat(1, 0, 0, 0));
    pc = player->GetComponent<playercontroller>();
    ASSERT_NE(pc, nullptr);
  }

  GameObject& Box(const glm::vec3& centre, const glm::vec3& size) {
    GameObject& box = engine.CreateObject("box");
    box.isStatic = true;
    box.transform().SetPosition(centre);
    box.AddComponent<BoxCollider>()->size = size;
    return box;
  }

  ClipRef Clip(const std::string& name, float length = 1) {
    engine.assets().AddClip({name, length});
    return engine.assets().Clip(name);
  }

  // The clips started on the sources of the named object, in order.
  std::vector<std::string> ClipsOn(const std::string& object) {
    std::vector<std::string> clips;
    for (const AudioPlay& p : engine.Module<AudioOutput>().plays())
      if (p.object == object) clips.push_back(p.clip);
    return clips;
  }

  Engine engine;
  GameObject* player = nullptr;
  playercontroller* pc = nullptr;
};

}  // namespace kestrel::testing
