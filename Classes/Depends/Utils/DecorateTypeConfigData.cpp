/*
 * Empties and prints the three strings of a category button; init() also makes a used record ready
 * for refilling.
 */
#include "Depends/Utils/DecorateTypeConfigData.h"

#include <cstdio>

void DecorateTypeConfigData::init()
{
    decTypeName.clear();
    decPath.clear();
    decIconName.clear();
}

void DecorateTypeConfigData::display() const
{
    std::printf("decTypeName:%s\n", decTypeName.c_str());
    std::printf("decPath:%s\n", decPath.c_str());
    std::printf("decIconName:%s\n", decIconName.c_str());
}
