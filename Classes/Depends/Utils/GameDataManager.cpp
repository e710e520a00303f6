/*
 * Keeps the player's values in UserDefault under fixed keys, with no copy held here, so each
 * getter reads the store. Setters flush after every write. Price records pass through FoodData's
 * text form, which makes that form the layout of the saved data.
 */
#include "Depends/Utils/GameDataManager.h"

#include "kiln/platform/UserDefault.h"

using kiln::UserDefault;

namespace {

// One key for each index: 3 gives "Price3".
std::string priceKey(int index) { return "Price" + std::to_string(index); }

}  // namespace

void GameDataManager::setup() {}

float GameDataManager::getCoint()
{
    return UserDefault::getInstance()->getFloatForKey("Coint", 0);
}

void GameDataManager::setCoint(float coins)
{
    UserDefault::getInstance()->setFloatForKey("Coint", coins);
    UserDefault::getInstance()->flush();
}

bool GameDataManager::getFirstTimePrice()
{
    // Reads as true until setFirstTimePrice has stored something else.
    return UserDefault::getInstance()->getBoolForKey("FirstTime", true);
}

void GameDataManager::setFirstTimePrice(bool firstTime)
{
    UserDefault::getInstance()->setBoolForKey("FirstTime", firstTime);
    UserDefault::getInstance()->flush();
}

std::string GameDataManager::getBoxName()
{
    return UserDefault::getInstance()->getStringForKey("Box", "");
}

void GameDataManager::setBoxName(std::string name)
{
    UserDefault::getInstance()->setStringForKey("Box", name);
    UserDefault::getInstance()->flush();
}

std::string GameDataManager::getPriceDataString(int index)
{
    return UserDefault::getInstance()->getStringForKey(priceKey(index), "");
}

void GameDataManager::setPriceDataString(int index, std::string text)
{
    UserDefault::getInstance()->setStringForKey(priceKey(index), text);
    UserDefault::getInstance()->flush();
}

FoodData GameDataManager::getPriceData(int index)
{
    // A stored text that doesn't split into seven parts comes back as the default record, so
    // callers get no sign that it was unreadable.
    return FoodData::convertToFoodData(getPriceDataString(index));
}

void GameDataManager::setPriceData(int index, FoodData data)
{
    // Saved and flushed by setPriceDataString. A comma in textValue would spoil the record for
    // getPriceData.
    setPriceDataString(index, data.convertToString());
}
