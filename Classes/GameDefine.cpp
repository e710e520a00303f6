/*
 * Holds the shared constants and sends both name lookups through one range check.
 */
#include "GameDefine.h"

#include "kiln/base/Log.h"

kiln::Size visibleSize;

const std::string defaultFontName = "fonts/Chewy.ttf";

const std::string shapeNames[kShapeCount] = {"round", "heart", "cat", "star", "ginger", "tree"};

const std::string flavourNames[kFlavourCount] = {"vanilla", "chocolate", "mint", "strawberry"};

const std::string& nameAt(const std::string* table, int count, int index, const char* tableName)
{
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    // Valid indices run from 0 to count - 1: of six shapes, 5 gives "tree" and 6 the empty name.
    if (!table || index < 0 || index >= count) {
        kiln::log("===no %s at index %d", tableName ? tableName : "name", index);
        return none;
    }
    return table[index];
}

const std::string& shapeNameAt(int index) { return nameAt(shapeNames, kShapeCount, index, "shapeNames"); }

const std::string& flavourNameAt(int index) { return nameAt(flavourNames, kFlavourCount, index, "flavourNames"); }
