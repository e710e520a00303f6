#include "kiln/node/Scene.h"

#include "kiln/director/Director.h"

namespace kiln {

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace kiln
