#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostTest.h"
#include "KeypadDelegate.h"
#include "KeypadDispatchCenter.h"
#include "kiln/app/InputQueue.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Node.h"

namespace {

// A screen-like layer that hears the back key.
class BackScreen : public kiln::Layer, public KeypadDelegate {
public:
    static BackScreen* make(std::vector<std::string>* log, const std::string& name)
    {
        auto* s = new BackScreen();
        s->init();
        s->autorelease();
        s->_log = log;
        s->_id = name;
        return s;
    }
    void onKeyBackClicked() override
    {
        _log->push_back(_id);
        if (onBack)
            onBack();
    }
    std::function<void()> onBack;

private:
    std::vector<std::string>* _log = nullptr;
    std::string _id;
};

class KeypadDispatchCenterTest : public HostTest {
protected:
    KeypadDispatchCenter* center() { return KeypadDispatchCenter::getInstance(); }
    // Kept alive for the test, as the stage keeps a screen alive.
    template <class T>
    T* keep(T* object)
    {
        kept.emplace_back(object);
        return object;
    }
    BackScreen* screen(const std::string& name) { return keep(BackScreen::make(&heard, name)); }

    std::vector<std::string> heard;
    std::vector<kiln::RefPtr<kiln::Ref>> kept;
};

TEST_F(KeypadDispatchCenterTest, OnlyTheMostRecentDelegateHearsTheRelease)
{
    BackScreen* a = screen("a");
    BackScreen* b = screen("b");
    kiln::Node* plain = keep(kiln::Node::create());  // registered but no delegate
    center()->addDelegate(a);
    center()->addDelegate(b);
    center()->addDelegate(plain);

    // A press alone does nothing; the release reaches b, skipping the plain node.
    director()->getInputQueue()->pushKey(kiln::KeyCode::BACK, true);
    stepFrames(1);
    EXPECT_TRUE(heard.empty());
    director()->getInputQueue()->pushKey(kiln::KeyCode::BACK, false);
    stepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));

    // Another key is not the back key.
    director()->getInputQueue()->pushKey(kiln::KeyCode::ENTER, false);
    stepFrames(1);
    EXPECT_EQ(heard.size(), 1u);

    // b leaves; removing it again (or something never added) is harmless.
    center()->removeDelegate(b);
    center()->removeDelegate(b);
    center()->removeDelegate(screen("stranger"));
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));

    // Adding a again keeps one entry and makes it the most recent.
    center()->addDelegate(b);
    center()->addDelegate(a);
    EXPECT_EQ(center()->getDelegates().size(), 3u);
    backKey();
    EXPECT_EQ(heard.back(), "a");
}

TEST_F(KeypadDispatchCenterTest, ReceiverMayRemoveDelegatesWhileCalled)
{
    BackScreen* a = screen("a");
    BackScreen* b = screen("b");
    center()->addDelegate(a);
    center()->addDelegate(b);
    b->onBack = [&] {
        center()->removeDelegate(b);
        center()->removeDelegate(a);
    };
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(center()->getDelegates().empty());
    backKey();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(KeypadDispatchCenterTest, ListensAgainAfterADirectorReset)
{
    BackScreen* a = screen("a");
    director()->reset();
    center()->addDelegate(a);
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

}  // namespace
