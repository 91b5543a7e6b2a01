/*
 * Builds the sound manager by hand: a root object with two tagged child sources wired into its
 * script, and clips added on request.
 */
#include "support/SoundManagerRig.h"

#include "core/SoundHandlerScript.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"

namespace kestrel::testing {

namespace {

AudioSource* AddSource(Engine& engine, GameObject& root, const std::string& name) {
  GameObject& child = engine.CreateObject(name);
  child.SetParent(&root);
  child.SetTag(name);
  auto* source = child.AddComponent<AudioSource>();
  // Nothing plays by itself, so what a test hears was asked for.
  source->playOnAwake = false;
  return source;
}

}  // namespace

SoundManagerRig::SoundManagerRig(Engine& engine) : engine(engine) {
  GameObject& root = engine.CreateObject("SoundManager");
  sound = root.AddComponent<SoundHandlerScript>();
  sound->otherSource = AddSource(engine, root, "SFXSource");
  // music and bgSource are the same source, which lets a test watch it directly.
  sound->bgSource = music = AddSource(engine, root, "BGSource");
}

ClipRef SoundManagerRig::Clip(const std::string& name) {
  engine.assets().AddClip({name, 0.5f});
  return engine.assets().Clip(name);
}

}  // namespace kestrel::testing
