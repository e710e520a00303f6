/*
 * Makes views through a replaceable factory and stores the requested context attributes, both in
 * function-local statics that are built on first use.
 */
#include "kiln/app/GLView.h"

#include "kiln/app/HeadlessView.h"

namespace kiln {
namespace {
GLView::Factory& factory()
{
    static GLView::Factory f;
    return f;
}
GLContextAttrs& contextAttrs()
{
    static GLContextAttrs attrs;
    return attrs;
}
}  // namespace

GLView* GLView::create(const std::string& name)
{
    if (factory()) {
        // A factory that returns null falls through to the headless view too.
        if (GLView* view = factory()(name))
            return view;
    }
    return HeadlessView::create(name);
}

GLView::Factory GLView::setFactory(Factory f)
{
    Factory old = std::move(factory());
    factory() = std::move(f);
    return old;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

}  // namespace kiln
