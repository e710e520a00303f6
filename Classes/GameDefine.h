#pragma once
#include <string>

#include "kiln/math/Size.h"

// Values shared by every screen of the game.

// The visible area in design points: zero until start-up sets it.
extern kiln::Size visibleSize;

// The label font of every screen.
extern const std::string defaultFontName;

// Cutter shapes, indexed by GameDataManager::shapeIndex. They name resource
// folders and picture files.
constexpr int kShapeCount = 6;
extern const std::string shapeNames[kShapeCount];

// Flavours, indexed by GameDataManager::foodType 0 to 3. They name resource
// folders and picture files.
constexpr int kFlavourCount = 4;
extern const std::string flavourNames[kFlavourCount];

// The entry `index` of a name table of `count` entries. An index outside it
// (a screen built before its choice was made, for instance) is logged, naming
// the table, and gives an empty name, so a picture made from it is empty.
const std::string& nameAt(const std::string* table, int count, int index, const char* tableName);
const std::string& shapeNameAt(int index);
const std::string& flavourNameAt(int index);
