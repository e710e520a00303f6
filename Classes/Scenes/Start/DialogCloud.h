#pragma once
#include <string>
#include <vector>

#include "kiln/node/Node.h"

namespace kiln {
class Sprite;
}

// A thought cloud: two small puffs and a big cloud pop in one after another
// with a wobble, and sentence pictures then appear in the big cloud, each
// new set replacing the one before. The cloud node's origin is the first
// puff's place.
class DialogCloud : public kiln::Node {
public:
    // The big cloud is complete this long after showDialog.
    static constexpr float kShowTime = 1.08f;

    static DialogCloud* create();
    bool init() override;

    // Builds the pieces of cloud `index` (pictures "dialogue<index + 1>_0.png"
    // for the puffs, "_1.png" for the big cloud) and pops them in; `side`
    // flips the puffs and the cloud to the other side of the origin. Meant to
    // be called once: a second call adds another set of pieces.
    void showDialog(int index, bool side);

    // The sentence pictures now shown go away `delay` seconds from now, when
    // the first of `pictures` appears on the big cloud; further pictures follow
    // 0.5 s apart, stacked downwards. Full paths.
    void showText(float delay, const std::vector<std::string>& pictures);

    kiln::Sprite* cloudSprite = nullptr;
    kiln::Sprite* firstPuff = nullptr;
    kiln::Sprite* secondPuff = nullptr;
    // The pictures of the latest showText; the cloud's children, not retained.
    std::vector<kiln::Sprite*> textSprites;

protected:
    DialogCloud() = default;
};
