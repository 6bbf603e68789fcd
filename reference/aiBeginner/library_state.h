#pragma once

// Frozen copy of the first "コンピュータ Lv.1" engine, kept unchanged as the reference for tests
// and benches (see reference_level_one.h). Do not speed it up.

#include <cstdint>

// What the loaded library keeps beside its engine objects. Every engine in the process shares it,
// for instance when "コンピュータ Lv.1" plays both colours: the depth limit, the move the last
// root search chose, the random generator and the clock that times each search.

namespace Bavolta::BeginnerReference {

// A small linear congruential generator with draws 0..32767; seeded, it repeats its sequence.
class Random15 {
  public:
    void Seed(std::uint32_t seed) { state = seed; }
    int Draw() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7fff);
    }

  private:
    std::uint32_t state = 1;
};

struct LibraryState {
    static constexpr int InitialDepthLimit = 3;

    int depthLimit = InitialDepthLimit;
    int chosenX = 0;  // the move of the last root search that had a candidate
    int chosenY = 0;
    bool chosenByLastSearch = false;  // false when the last root search had no candidate
    Random15 random;
    std::uint64_t (*clock)() = nullptr;  // elapsed-time clock in milliseconds; null: the steady one
};

// The one state of this library, as it stands after loading until someone changes it.
LibraryState& SharedState();

// Puts the shared state back as the library had it when loaded, seeding the generator with
// `seed`; the library calls it at load with the time in seconds, tests with a fixed value.
void ResetSharedState(std::uint32_t seed);

}  // namespace Bavolta::BeginnerReference
