#pragma once
#include "kiln/math/Size.h"

namespace kiln {
class ClippingNode;
class Node;
class Sprite;
}  // namespace kiln

// What the blender jug, the drink cup and the soda glass do alike with their
// drink: where an owner's "soda" child follows the surface, the faint copy a
// change of drink leaves behind, and the drink saved as "water.png".
class DrinkHelp {
public:
    // The height of the "soda" child over a drink `height` points high whose
    // surface stands `level` points up: low and fixed under 80, level with
    // the top in the last 20 points, following the surface in between.
    static float sodaHeight(float level, float height);

    // A sprite of the drink's current picture, with its anchor, position and
    // both scales, added to `parent` above it and faded to opacity 50 in 2 s;
    // it stays there.
    static void leaveFadedCopy(kiln::Sprite* drink, kiln::Node* parent);

    // Draws every child of the clip except its stencil, in child order, each
    // placed at (width / 2, 0) for the drawing and then put back, into a
    // picture of `size` (cut to whole points), and saves it with alpha as
    // "water.png" in the writable folder, replacing an older one. The
    // children keep their own anchors, so a drink centred on the clip is
    // saved as its upper half.
    static void saveClipPicture(kiln::ClippingNode* clip, const kiln::Size& size);
};
