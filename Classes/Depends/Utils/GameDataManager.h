#pragma once
#include <string>

#include "Depends/Utils/FoodData.h"
#include "SingleTon.h"

// The food being made, as plain fields the screens read and write, and the
// coins, which live only in the stored settings. None of the fields is
// stored: every run starts from the values below.
class GameDataManager : public SingleTon<GameDataManager> {
public:
    // Makes sure the instance exists; nothing more.
    void setup();

    // The coins: the stored float "Coint", 0 when none is stored.
    float getCoint();
    void setCoint(float coins);

    // Stored accessors that no screen uses yet. Every setter flushes.
    bool getFirstTimePrice();
    void setFirstTimePrice(bool firstTime);
    std::string getBoxName();
    void setBoxName(std::string name);
    // Stored under "Price" + index, such as "Price3".
    std::string getPriceDataString(int index);
    void setPriceDataString(int index, std::string text);
    FoodData getPriceData(int index);
    void setPriceData(int index, FoodData data);

    // 0 vanilla, 1 chocolate, 2 mint, 3 strawberry, 4 chocolate chips,
    // 5 caramel.
    int foodType = 4;
    // Index into shapeNames.
    int shapeIndex = 1;
    // The item number chosen in the "plate" decoration category.
    int plateIndex = 1;
    // 0 classic line, 1 caramel line.
    int packIndex = 0;
};
