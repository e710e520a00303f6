#pragma once
#include "kiln/node/Node.h"

namespace kiln {

// The root of a screen's tree: the size of the window, placed at the origin.
class Scene : public Node {
public:
    KILN_CREATE_FUNC(Scene)
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace kiln
