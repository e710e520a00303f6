#pragma once
#include <string>

// What one decoration category holds: the items numbered from beginIndex for
// totalCount items, and how the decorating screen may handle them.
class DecorateConfigData {
public:
    DecorateConfigData() { init(); }

    void init();
    // Prints the labelled fields to standard output, one a line.
    void display() const;
    static DecorateConfigData copy(const DecorateConfigData& other);

    bool small;
    bool rotatable;
    bool zoomable;
    bool eatable;
    bool single;
    int beginIndex;
    int totalCount;
    // The name that was asked for, suffixes included.
    std::string decTypeName;
    // The category's picture folder name.
    std::string pathName;
};
