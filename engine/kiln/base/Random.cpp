/*
 * Produces the game's random numbers from three generators held in function-local statics, each
 * seeded on first use. The public draws take the high bits of a generator's 64-bit output, and the
 * integer and float helpers build on arc4random, so they advance its stream.
 */
#include "kiln/base/Random.h"

#include <cstdlib>

namespace kiln {
namespace random {
namespace {

uint64_t splitmix64(uint64_t& state)
{
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// k must be 1 to 63, because a shift by 64 is undefined.
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

class Stream {
public:
    explicit Stream(uint64_t number) : _number(number) { seed(kDefaultSeed); }

    void seed(uint64_t seed)
    {
        // Mixing in the stream number keeps streams with one seed unrelated.
        uint64_t sm = seed ^ (0xd1b54a32d192ed03ull * (_number + 1));
        for (uint64_t& word : _s)
            word = splitmix64(sm);
    }

    uint64_t next()
    {
        const uint64_t result = rotl(_s[1] * 5, 7) * 9;
        const uint64_t t = _s[1] << 17;
        _s[2] ^= _s[0];
        _s[3] ^= _s[1];
        _s[1] ^= _s[2];
        _s[0] ^= _s[3];
        _s[2] ^= t;
        _s[3] = rotl(_s[3], 45);
        return result;
    }

private:
    uint64_t _number;
    uint64_t _s[4];
};

Stream& arc4Stream()
{
    static Stream s(0);
    return s;
}
Stream& lrand48Stream()
{
    static Stream s(1);
    return s;
}
Stream& randStream()
{
    static Stream s(2);
    return s;
}

}  // namespace

uint32_t arc4random() { return static_cast<uint32_t>(arc4Stream().next() >> 32); }

long lrand48() { return static_cast<long>(lrand48Stream().next() >> 33); }

int rand()
{
    const uint64_t bits = randStream().next() >> 33;  // 31 bits
    constexpr uint64_t range = static_cast<uint64_t>(RAND_MAX) + 1;
    // With a 31-bit RAND_MAX the draw is used whole; a smaller range is reached by remainder.
    if constexpr (range == (1ull << 31))
        return static_cast<int>(bits);
    else
        return static_cast<int>(bits % range);
}

void seedAll(uint64_t seed)
{
    seedArc4random(seed);
    seedLrand48(seed);
    seedRand(seed);
}

void seedArc4random(uint64_t seed) { arc4Stream().seed(seed); }
void seedLrand48(uint64_t seed) { lrand48Stream().seed(seed); }
void seedRand(uint64_t seed) { randStream().seed(seed); }

int randomInt(int lo, int hi)
{
    if (lo > hi) {
        int t = lo;
        lo = hi;
        hi = t;
    }
    // Widened first because hi - lo can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;  // 1 .. 2^32
    // The full int range needs no reduction; a 32-bit draw already covers it.
    if (span == (1ull << 32))
        return static_cast<int>(static_cast<int64_t>(lo) + arc4random());
    // Rejection sampling: draws in the incomplete last block are redrawn.
    const uint64_t limit = (1ull << 32) - ((1ull << 32) % span);
    // For span 10, 2^32 % 10 is 6 and limit is 4294967290: the top six draws are redrawn, so each
    // remainder is equally likely.
    uint64_t draw;
    do {
        draw = arc4random();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw % span));
}

// 24 bits fit a float exactly; the largest result is 16777215/16777216, so 1 is never reached.
float randomFloat01() { return static_cast<float>(arc4random() >> 8) * (1.0f / 16777216.0f); }

}  // namespace random
}  // namespace kiln
