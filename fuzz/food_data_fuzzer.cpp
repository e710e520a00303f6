// The text form of the stored food records: read, written and read again,
// which keeps every whole number, flag and text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Depends/Utils/FoodData.h"
#include "FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const FoodData record = FoodData::convertToFoodData(text);
    const FoodData again = FoodData::convertToFoodData(record.convertToString());
    if (again.firstInt != record.firstInt || again.secondInt != record.secondInt ||
        again.firstFlag != record.firstFlag || again.secondFlag != record.secondFlag ||
        again.textValue != record.textValue)
        fuzz::FuzzEnvironment::fail("a food record does not read back from its text form");
    return 0;
}
