/*
 * Sets, prints and copies the record of a decoration category field by field, so a field added to
 * the class needs a line in init() and in copy() too.
 */
#include "Depends/Utils/DecorateConfigData.h"

#include <cstdio>

void DecorateConfigData::init()
{
    // These values stand for whatever a category leaves out: it can be rotated, zoomed and eaten,
    // and has no items until a count is given.
    small = false;
    rotatable = true;
    zoomable = true;
    eatable = true;
    single = true;
    beginIndex = 0;
    totalCount = 0;
    decTypeName.clear();
    pathName.clear();
}

void DecorateConfigData::display() const
{
    std::printf("rotatable:%d\n", rotatable ? 1 : 0);
    std::printf("zoomable:%d\n", zoomable ? 1 : 0);
    std::printf("beginIndex:%d\n", beginIndex);
    std::printf("totalCount:%d\n", totalCount);
    std::printf("decTypeName:%s\n", decTypeName.c_str());
    std::printf("pathName:%s\n", pathName.c_str());
}

DecorateConfigData DecorateConfigData::copy(const DecorateConfigData& other)
{
    // The constructor has already run init(), and each field is then overwritten from other.
    DecorateConfigData record;
    record.small = other.small;
    record.rotatable = other.rotatable;
    record.zoomable = other.zoomable;
    record.eatable = other.eatable;
    record.single = other.single;
    record.beginIndex = other.beginIndex;
    record.totalCount = other.totalCount;
    record.decTypeName = other.decTypeName;
    record.pathName = other.pathName;
    return record;
}
