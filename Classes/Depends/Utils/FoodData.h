#pragma once
#include <string>

// A small stored record with a one-line text form:
// "firstInt,firstFlag,secondFlag,textValue,firstFloat,secondFloat,secondInt",
// such as "3,1,0,tart,2.5,0,7". The text value is written as it is, so a
// comma inside it makes the text unreadable (it then reads as the default
// record).
class FoodData {
public:
    FoodData() { init(); }

    void init();
    std::string convertToString() const;
    // The record of a text form; the default record unless it has exactly
    // seven parts.
    static FoodData convertToFoodData(std::string text);

    int firstInt;
    int secondInt;
    bool firstFlag;
    bool secondFlag;
    std::string textValue;
    float firstFloat;
    float secondFloat;
};
