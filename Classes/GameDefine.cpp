#include "GameDefine.h"

kiln::Size visibleSize;

const std::string defaultFontName = "fonts/Chewy.ttf";

const std::string shapeNames[kShapeCount] = {"round", "heart", "cat", "star", "ginger", "tree"};

const std::string flavourNames[kFlavourCount] = {"vanilla", "chocolate", "mint", "strawberry"};
