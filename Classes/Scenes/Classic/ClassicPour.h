#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kiln/math/Vec2.h"

namespace kiln {
class FiniteTimeAction;
}

// How each classic ingredient pours into the bowl, as one table: where it
// goes, how far it tips, what it sounds and sprinkles like, how it moves
// while pouring, and where its picture sits in the bowl. The egg cracks
// instead and has only its picture offset here.
//
// A pour is one sequence on the ingredient: approach B + a (0.5 s), tip
// (0.5 s), the start call, the pour motion, for some a settle at B +
// (100, 100) (0.5 s), the stop call, tip back (1.0 s), the out call, a move
// by (W, 0) (1.0 s) and the count call. B is the bowl's place at the drop.
struct ClassicPour {
    enum class Motion { Circle, Move, Jump };
    enum class Sound { PourMilk, PourPowder, Effect };

    kiln::Vec2 approach;
    float tip = -90.0f;
    Sound sound = Sound::Effect;
    std::string soundFile;
    std::string particle;
    // Pictures (in the screen's folder) the particles are drawn with: none
    // keeps the file's own, one replaces it, three make three systems.
    std::vector<std::string> textures;
    // The container's food slides out (ContainerNode::pourFood).
    bool foodPour = false;
    // Its "front" is a lid that jumps off when the pour starts.
    bool hasLid = false;
    Motion motion = Motion::Move;
    float motionTime = 2.0f;
    // Circle: the centre from B, the end radius and the turn. Move: `by`.
    kiln::Vec2 centre;
    float endRadius = 0;
    float turn = 0;
    kiln::Vec2 by;
    bool settle = false;
    kiln::Vec2 pictureOffset;

    // The pour of ingredient `index` (0 water to 6 butter; 5 is the flavour
    // of `kind`, foodType 0 to 4).
    static ClassicPour of(int index, int kind);
    // Where the ingredient's bowl picture sits, from the bowl's centre; the
    // egg's (index 7) included.
    static kiln::Vec2 pictureOffsetOf(int index, int kind);

    void playSound() const;
    // The whole sequence, built at the drop with the bowl at `b`.
    std::vector<kiln::FiniteTimeAction*> buildSteps(const kiln::Vec2& b, const std::function<void()>& started,
                                                    const std::function<void()>& stopped,
                                                    const std::function<void()>& out,
                                                    const std::function<void()>& counted) const;
};
