#pragma once
#include <vector>

#include "kiln/platform/ValueMap.h"

// The cross-promotion panel. There is nothing to promote on the desktop: a
// show is logged and recorded.
class VKXMoreGameManager {
public:
    static VKXMoreGameManager* getInstance();

    // `animationType` is how the panel would come in (the game passes 2).
    void show(int animationType, const kiln::ValueMap& params = kiln::ValueMap());

    // The animation types of the shows so far.
    const std::vector<int>& getShows() const { return _shows; }
    void reset() { _shows.clear(); }

private:
    VKXMoreGameManager() = default;
    std::vector<int> _shows;
};
