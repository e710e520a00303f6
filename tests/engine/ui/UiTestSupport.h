#pragma once
// Helpers for the widget tests: the log captured, a scene on the stage, and a
// plain listener node that records what it hears.
#include <string>
#include <vector>

#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/node/Node.h"
#include "kiln/ui/Widget.h"

namespace uitest {

// Pictures of the placeholder asset pack with known sizes.
inline const char* const kPicture240x120 = "content/start/btn_start.png";
inline const char* const kPicture100x100 = "content/common/button/btn_next.png";
inline const char* const kOther100x100 = "content/common/button/btn_back.png";
inline const char* const kThird100x100 = "content/common/button/btn_home.png";

class LogCapture {
public:
    LogCapture()
    {
        kiln::setLogToStderr(false);
        kiln::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture()
    {
        kiln::setLogSink(nullptr);
        kiln::setLogToStderr(true);
    }
    bool contains(const std::string& text) const
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;
};

inline const char* phaseName(kiln::ui::Widget::TouchEventType type)
{
    switch (type) {
    case kiln::ui::Widget::TouchEventType::BEGAN: return "began";
    case kiln::ui::Widget::TouchEventType::MOVED: return "moved";
    case kiln::ui::Widget::TouchEventType::ENDED: return "ended";
    case kiln::ui::Widget::TouchEventType::CANCELED: return "cancelled";
    }
    return "?";
}

// Records the widget's events as "prefix:phase" into `log`.
inline void recordPhases(kiln::ui::Widget* widget, std::vector<std::string>* log, const std::string& prefix = "")
{
    widget->addTouchEventListener([log, prefix](kiln::Ref*, kiln::ui::Widget::TouchEventType type) {
        log->push_back(prefix + phaseName(type));
    });
}

// A one-by-one listener on `node` that claims every touch inside its
// content box and logs "prefix:began" / "prefix:ended".
inline kiln::EventListenerTouchOneByOne* addRecordingListener(kiln::Node* node, std::vector<std::string>* log,
                                                              const std::string& prefix, bool swallow = false)
{
    auto* l = kiln::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [node, log, prefix](kiln::Touch* t, kiln::Event*) {
        kiln::Vec2 p = node->convertToNodeSpace(t->getLocation());
        const kiln::Size& s = node->getContentSize();
        if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height)
            return false;
        log->push_back(prefix + "began");
        return true;
    };
    l->onTouchEnded = [log, prefix](kiln::Touch*, kiln::Event*) { log->push_back(prefix + "ended"); };
    kiln::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

}  // namespace uitest
