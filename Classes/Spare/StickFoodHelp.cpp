/*
 * Turns text entries into food sprites. Both public methods pass each entry through readEntry,
 * which checks it and looks the kind up in the caller's table, and then build the picture's path
 * from the kind and number. A bad entry is dropped on its own and the rest go on.
 */
#include "Spare/StickFoodHelp.h"

#include <cstdlib>

#include "Depends/Utils/StringHelp.h"
#include "kiln/base/Log.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// An entry's first number is an index into these tables, so reordering a table changes what
// existing entries mean.
const std::vector<std::string> kSkewerKinds = {"meat", "vegetable", "seafood", "other"};
const std::vector<std::string> kGrillKinds = {"marinade", "sausage"};

bool readWhole(const std::string& text, int& out)
{
    // Nine digits give at most 999999999, which fits an int, so atoi below cannot overflow.
    if (text.empty() || text.size() > 9)
        return false;
    // Signs and spaces are refused too, so the result is not negative and readEntry needs to check
    // only the upper bound.
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    out = std::atoi(text.c_str());
    return true;
}

// The kind's name and the picture number of an entry, or false (logged).
bool readEntry(const std::string& entry, const std::vector<std::string>& kinds, std::string& kind, int& number)
{
    std::vector<std::string> parts = StringHelp::split(entry, ",");
    int index = 0;
    // Parts after the second are ignored.
    if (parts.size() < 2 || !readWhole(parts[0], index) || !readWhole(parts[1], number)) {
        log("StickFoodHelp: \"%s\" is not a kind and a number, skipped", entry.c_str());
        return false;
    }
    if (index >= static_cast<int>(kinds.size())) {
        log("StickFoodHelp: kind %d of \"%s\" is unknown, skipped", index, entry.c_str());
        return false;
    }
    kind = kinds[static_cast<size_t>(index)];
    return true;
}

}  // namespace

Sprite* StickFoodHelp::createStick(const std::vector<std::string>& foods, bool variant)
{
    Sprite* stick = Sprite::create("content/make/skewer/stick.png");
    const float middle = stick->getContentSize().height / 2;
    for (const std::string& entry : foods) {
        std::string kind;
        int number = 0;
        if (!readEntry(entry, kSkewerKinds, kind, number))
            continue;
        Sprite* piece = Sprite::create("content/make/skewer/" + kind + "/" + kind + std::to_string(number) +
                                       (variant ? "_3.png" : "_1.png"));
        // Its place on the stick: skipped entries leave no gap in the tags.
        const int tag = static_cast<int>(stick->getChildrenCount());
        stick->addChild(piece);
        piece->setTag(tag);
        piece->setAnchorPoint(Vec2(0, 0.5f));
        if (tag == 0) {
            piece->setPosition(150, middle);
        } else {
            // The stick starts without children and gets only pieces, so tags run 0, 1, 2 without
            // a gap and the previous piece is found.
            Node* previous = stick->getChildByTag(tag - 1);
            // A first piece 60 wide spans 150 to 210, so the second starts at 218.
            piece->setPosition(previous->getBoundingBox().getMaxX() + 8, previous->getPositionY());
        }
    }
    return stick;
}

std::vector<Sprite*> StickFoodHelp::createBBQMeat(const std::vector<std::string>& foods, bool variant)
{
    std::vector<Sprite*> pieces;
    for (const std::string& entry : foods) {
        std::string kind;
        int number = 0;
        if (!readEntry(entry, kGrillKinds, kind, number))
            continue;
        const char* suffix = kind == kGrillKinds[0] ? (variant ? "_4.png" : "_1.png") : (variant ? "_3.png" : "_2.png");
        pieces.push_back(Sprite::create("content/make/bbq/" + kind + "/" + kind + std::to_string(number) + suffix));
    }
    return pieces;
}
