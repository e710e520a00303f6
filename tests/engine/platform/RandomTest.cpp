/*
 * Checks that the three random streams replay exactly from a seed, do not disturb each other and
 * stay in their ranges. The generators are global state, so each test seeds them before drawing;
 * without that the results would depend on what ran before. Batches of draws are compared as a
 * whole, and the range test uses a fixed seed so that its counts come out the same on every run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "kiln/base/Random.h"

namespace rnd = kiln::random;

namespace {

struct Draws {
    std::vector<uint32_t> arc4;
    std::vector<long> lrand;
    std::vector<int> crand;
    bool operator==(const Draws& o) const
    {
        return arc4 == o.arc4 && lrand == o.lrand && crand == o.crand;
    }
};

// Takes one value from each stream per turn, so two batches are equal only if all three streams
// replay in step.
Draws drawSome(int n = 16)
{
    Draws d;
    for (int i = 0; i < n; ++i) {
        d.arc4.push_back(rnd::arc4random());
        d.lrand.push_back(rnd::lrand48());
        d.crand.push_back(rnd::rand());
    }
    return d;
}

TEST(Random, SeedingReplaysEveryStream)
{
    rnd::seedAll(42);
    Draws first = drawSome();
    rnd::seedAll(42);
    EXPECT_EQ(drawSome(), first);

    rnd::seedAll(43);
    Draws other = drawSome();
    // A replay from another seed has to differ in each stream separately; comparing whole batches
    // would pass if just one of them changed.
    EXPECT_NE(other.arc4, first.arc4);
    EXPECT_NE(other.lrand, first.lrand);
    EXPECT_NE(other.crand, first.crand);

    // The three streams of one seed are not copies of each other.
    EXPECT_NE(static_cast<long>(first.arc4[0] >> 1), first.lrand[0]);
    EXPECT_NE(first.lrand, std::vector<long>(first.crand.begin(), first.crand.end()));
}

TEST(Random, StreamsAreIndependent)
{
    rnd::seedAll(7);
    std::vector<uint32_t> alone;
    for (int i = 0; i < 8; ++i)
        alone.push_back(rnd::arc4random());

    rnd::seedAll(7);
    std::vector<uint32_t> interleaved;
    for (int i = 0; i < 8; ++i) {
        rnd::lrand48();
        rnd::rand();
        // This extra draw uses up values of the arc4random stream, so the values collected after
        // it are later ones than in the undisturbed run.
        rnd::randomFloat01();  // helpers draw from arc4random's stream...
        interleaved.push_back(rnd::arc4random());
    }
    EXPECT_NE(interleaved, alone);  // ...so they do shift it

    rnd::seedAll(7);
    interleaved.clear();
    for (int i = 0; i < 8; ++i) {
        rnd::lrand48();
        rnd::rand();
        interleaved.push_back(rnd::arc4random());
    }
    EXPECT_EQ(interleaved, alone);
}

TEST(Random, SeedingOneStreamMatchesSeedAll)
{
    rnd::seedAll(99);
    Draws all = drawSome();
    // Seeding with another number first makes sure the match comes from the three separate calls
    // and not from state left by seedAll(99).
    rnd::seedAll(1);
    rnd::seedArc4random(99);
    rnd::seedLrand48(99);
    rnd::seedRand(99);
    EXPECT_EQ(drawSome(), all);

    // srand and seedRand must lead to the same sequence for the same number.
    rnd::srand(5);
    int a = rnd::rand();
    rnd::seedRand(5);
    EXPECT_EQ(rnd::rand(), a);
}

TEST(Random, DrawsStayInTheirRanges)
{
    rnd::seedAll(2024);
    int counts[6] = {};
    bool lowSeen = false, highSeen = false;
    for (int i = 0; i < 60000; ++i) {
        long l = rnd::lrand48();
        ASSERT_GE(l, 0);
        ASSERT_LT(l, 1L << 31);
        int r = rnd::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, RAND_MAX);
        float f = rnd::randomFloat01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        int k = rnd::randomInt(3, -2);  // bounds in either order
        ASSERT_GE(k, -2);
        ASSERT_LE(k, 3);
        // Both ends of the range count as possible results. With six values and 60000 draws, an
        // end that never shows up means it is being left out.
        lowSeen |= k == -2;
        highSeen |= k == 3;
        ++counts[rnd::arc4random() % 6];
    }
    EXPECT_TRUE(lowSeen && highSeen);
    // 60000 draws over six remainders average 10000 each. The standard deviation is about 91, so a
    // margin of 500 allows for chance but not for a lopsided generator.
    for (int c : counts)
        EXPECT_NEAR(c, 10000, 500);
    // Equal bounds leave a single possible value.
    EXPECT_EQ(rnd::randomInt(5, 5), 5);
    // The full int range is one span too; it must neither hang nor repeat.
    EXPECT_NE(rnd::randomInt(INT_MIN, INT_MAX), rnd::randomInt(INT_MIN, INT_MAX));
}

}  // namespace
