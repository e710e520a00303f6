#pragma once
#include <vector>

#include "kiln/math/AffineTransform.h"
#include "kiln/math/Size.h"

namespace kiln {

class Renderer;
class Scene;
class TransitionScene;

// Draws a screen switch at its current progress p (0 to 1), from the
// outgoing screen to the incoming one, over a window of `winSize` points:
//   fade           out to the colour over the first half, in from it over
//                  the second;
//   page turn      forward: the old page folds away towards the left edge
//                  over the new one; backward: the new page unfolds from
//                  the left edge over the old one;
//   split rows     the old screen's rows slide out sideways, alternately
//                  left and right (columns: up and down);
//   turn-off tiles the old screen's tiles go out one by one in a fixed
//                  shuffled order, showing the new screen;
//   move in        the new screen slides in over the old one from the
//                  right, the top or the bottom.
// The shuffle comes from its own fixed seed, so drawing never takes draws
// from the game's random streams and every run looks the same.
class TransitionPainter {
public:
    static constexpr int kSplitParts = 3;
    static constexpr int kTileColumns = 8;
    static constexpr int kTileRows = 12;

    static void paint(const TransitionScene& transition, Renderer* renderer, const AffineTransform& base,
                      const Size& winSize);
    // The order tiles go out in: a permutation of 0 .. count - 1.
    static std::vector<int> tileOrder(int count);

private:
    static void drawScene(Scene* scene, Renderer* renderer, const AffineTransform& transform);
    static void drawClipped(Scene* scene, Renderer* renderer, const AffineTransform& base,
                            const AffineTransform& sceneTransform, const std::vector<Rect>& window);
};

}  // namespace kiln
