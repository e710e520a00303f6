/*
 * Converts a record to one comma-separated line and back. convertToString and convertToFoodData
 * must agree on the order and number of parts, so change them together.
 */
#include "Depends/Utils/FoodData.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Depends/Utils/StringHelp.h"

void FoodData::init()
{
    firstInt = 0;
    secondInt = 0;
    firstFlag = true;
    secondFlag = false;
    textValue.clear();
    firstFloat = 0;
    secondFloat = 0;
}

std::string FoodData::convertToString() const
{
    char numbers[128];
    // secondInt comes last, behind the floats. %g writes no trailing zeros: 2.5 and 0 with
    // secondInt 7 give "2.5,0,7".
    std::snprintf(numbers, sizeof numbers, "%g,%g,%d", static_cast<double>(firstFloat),
                  static_cast<double>(secondFloat), secondInt);
    return std::to_string(firstInt) + "," + (firstFlag ? "1" : "0") + "," +
           (secondFlag ? "1" : "0") + "," + textValue + "," + numbers;
}

FoodData FoodData::convertToFoodData(std::string text)
{
    FoodData record;
    record.init();
    std::vector<std::string> parts = StringHelp::split(text, ",");
    if (parts.size() != 7)
        return record;
    // Like the C library's readers: the number at the start, 0 when none.
    record.firstInt = std::atoi(parts[0].c_str());
    // Flags are read as numbers: "1" or "2" is true, while "0" or a word such as "yes" is false.
    record.firstFlag = std::atoi(parts[1].c_str()) != 0;
    record.secondFlag = std::atoi(parts[2].c_str()) != 0;
    record.textValue = parts[3];
    record.firstFloat = static_cast<float>(std::atof(parts[4].c_str()));
    record.secondFloat = static_cast<float>(std::atof(parts[5].c_str()));
    record.secondInt = std::atoi(parts[6].c_str());
    return record;
}
