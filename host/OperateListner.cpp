/*
 * Builds an event, moving its by-value arguments into place.
 */
#include "OperateListner.h"

#include <utility>

OperateListner::OperateListner(std::string eventName, dynAny data)
    : _eventName(std::move(eventName)), _data(std::move(data))
{
}
