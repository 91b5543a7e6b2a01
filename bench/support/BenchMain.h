#pragma once
#include <benchmark/benchmark.h>

#include "app/GameStartup.h"

// The benchmarks' main: the game's types are registered before the first benchmark runs, as
// the program does at start-up.
#define KESTREL_BENCHMARK_MAIN()                                     \
  int main(int argc, char** argv) {                                  \
    if (!::kestrel::StartUpGame().empty()) return 3;           \
    ::benchmark::Initialize(&argc, argv);                            \
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    ::benchmark::RunSpecifiedBenchmarks();                           \
    ::benchmark::Shutdown();                                         \
    return 0;                                                        \
  }                                                                  \
  int main(int, char**)
