#pragma once
#include <string>
#include <vector>

namespace kiln {
class Sprite;
}

// Pictures of grilled food: pieces threaded onto a skewer, and loose pieces
// for a grill. A piece is named by a text "kind,number": "2,5" is picture 5
// of the seafood category. The variant flag picks one of the two pictures
// every piece has ("_1" or "_3" on a skewer; "_1" or "_4" for grill kind 0,
// "_2" or "_3" for the others).
//
// An entry that is not two decimal whole numbers, or whose kind lies outside
// its table, is skipped with a log line. A piece whose picture is missing is
// the engine's empty sprite.
class StickFoodHelp {
public:
    StickFoodHelp() = default;
    ~StickFoodHelp() = default;

    // A stick carrying one piece per entry, left to right: the first at
    // (150, stick height / 2), each next one 8 points right of the one
    // before, at its height, anchored on its left edge and tagged with its
    // place. Autoreleased, without a parent.
    static kiln::Sprite* createStick(const std::vector<std::string>& foods, bool variant);
    // One sprite per entry, neither placed nor added; autoreleased.
    static std::vector<kiln::Sprite*> createBBQMeat(const std::vector<std::string>& foods, bool variant);
};
