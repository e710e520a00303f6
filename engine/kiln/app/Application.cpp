/*
 * Remembers the newest Application so it can be reached globally.
 */
#include "kiln/app/Application.h"

#include "kiln/base/Log.h"

namespace kiln {
namespace {
Application* s_instance = nullptr;
}

Application::Application()
{
    KILN_ASSERT_LOG(s_instance == nullptr, "a second Application was made; the newest one is used");
    s_instance = this;
}

Application::~Application()
{
    // An older application destroyed late must not unregister the newer one.
    if (s_instance == this)
        s_instance = nullptr;
}

Application* Application::getInstance() { return s_instance; }

}  // namespace kiln
