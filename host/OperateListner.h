#pragma once
#include <string>

#include "dynAny.h"

// One event of a behaviour component as its listeners see it: the event's
// name and its payload (read with dynAny_cast).
class OperateListner {
public:
    OperateListner(std::string eventName, dynAny data);

    const std::string& getEventName() const { return _eventName; }
    const dynAny& getData() const { return _data; }

private:
    std::string _eventName;
    dynAny _data;
};
