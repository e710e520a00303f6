/*
 * Builds a named, sized view and hands it out autoreleased, so a caller that keeps it must retain
 * it.
 */
#include "kiln/app/HeadlessView.h"

#include <new>

namespace kiln {

HeadlessView* HeadlessView::create(const std::string& name, float width, float height)
{
    auto* view = new (std::nothrow) HeadlessView();
    if (!view)
        return nullptr;
    view->setViewName(name);
    view->setFrameSize(width, height);
    view->autorelease();
    return view;
}

}  // namespace kiln
