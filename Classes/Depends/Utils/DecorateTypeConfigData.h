#pragma once
#include <string>

// One button of the decoration category bar.
class DecorateTypeConfigData {
public:
    DecorateTypeConfigData() { init(); }

    void init();
    // Prints the labelled fields to standard output, one a line.
    void display() const;

    std::string decTypeName;
    std::string decPath;
    std::string decIconName;
};
