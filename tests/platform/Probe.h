/*
 * Each lifecycle callback goes through Note, so probes that are given the same vector leave one
 * combined sequence of entries such as "probe.Awake"; Ping and Add change calls without leaving an
 * entry.
 */
#pragma once
// A behaviour that records its moments into a shared journal, for order tests.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace kestrel::testing {

class Probe : public Behaviour {
 public:
  static void describe(TypeBuilder<Probe>& t);

  std::string label = "probe";
  // Borrowed, so it must outlive the probe's callbacks; null turns recording off while the
  // counters still run.
  std::vector<std::string>* journal = nullptr;
  int updates = 0;
  int calls = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { ++calls; }
  void Add(int n) { calls += n; }

 private:
  void Note(const char* moment) {
    if (journal) journal->push_back(label + "." + moment);
  }
};

}  // namespace kestrel::testing
