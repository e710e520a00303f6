/*
 * Appends points as they come, duplicates included; nothing here clears them.
 */
#include "Spare/MixManager.h"

void MixManager::addPoint(const kiln::Vec2& point) { points.push_back(point); }
