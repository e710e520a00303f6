#pragma once
#include "kiln/app/GLView.h"

namespace kiln {

// A view with a size and no window: tests and headless runs.
class HeadlessView : public GLView {
public:
    static constexpr float kDefaultWidth = 640;
    static constexpr float kDefaultHeight = 960;

    // Autoreleased.
    static HeadlessView* create(const std::string& name, float width = kDefaultWidth,
                                float height = kDefaultHeight);

protected:
    HeadlessView() = default;
};

}  // namespace kiln
