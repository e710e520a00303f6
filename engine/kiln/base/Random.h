#pragma once
#include <cstdint>

namespace kiln {

// Every random draw the game makes goes through these sources, so a test can
// seed them and replay a session exactly.
//
// There are three independent streams, one for each familiar C function the
// game's code draws from; each has its own state, so draws from one never
// shift the others. Each is a xoshiro256** generator whose state is filled
// by splitmix64 from a 64-bit seed and the stream's number. Before any
// seeding every stream behaves as after seedAll(kDefaultSeed), so runs are
// reproducible by default too.
//
// Seeding a single stream with s gives it exactly the state that seedAll(s)
// gives it. The streams are meant for the main thread.
namespace random {

constexpr uint64_t kDefaultSeed = 0x42616b6577697365ull;  // "Bakewise"

// A 32-bit draw, every value equally likely.
uint32_t arc4random();
// A draw in [0, 2^31), like lrand48.
long lrand48();
// A draw in [0, RAND_MAX], like rand.
int rand();

void seedAll(uint64_t seed);
void seedArc4random(uint64_t seed);
void seedLrand48(uint64_t seed);
void seedRand(uint64_t seed);

// The names the C library uses for seeding, for code written against it.
inline void srand48(long seed) { seedLrand48(static_cast<uint64_t>(seed)); }
inline void srand(unsigned int seed) { seedRand(seed); }

// Helpers on the arc4random stream: an int in [lo, hi] (the bounds in either
// order) with no modulo bias, and a float in [0, 1).
int randomInt(int lo, int hi);
float randomFloat01();

}  // namespace random
}  // namespace kiln
