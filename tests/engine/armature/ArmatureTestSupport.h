#pragma once
// A small stick figure written to the test's own folder, and a fixture that
// loads it, puts armatures on a running scene and records their events.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "kiln/armature/Armature.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"

namespace armaturetest {

// Bones: root (at the origin) > arm (10, 0) > hand (20, 0, two frame
// displays) > cookie (5, 0, one empty slot). Movements:
//   walk  60 frames, repeats: root x runs 0..59, one point a frame; the hand
//         shows display 0 from frame 0 and display 1 from frame 30; frame
//         events "step0" at 0 and "step" at 30;
//   wave  30 frames, once: arm turns 0..90 degrees over frames 0..29;
//   hold  10 frames, once, no keyframes.
inline const char* kStickFigure = R"({
  "armature": "stick",
  "frameRate": 60,
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "z": 1},
    {"name": "hand", "parent": "arm", "x": 20, "z": 2,
     "displays": [{"frame": "hand_a.png"}, {"frame": "hand_b.png"}]},
    {"name": "cookie", "parent": "hand", "x": 5, "z": 3, "displays": [{}], "display": -1}
  ],
  "movements": [
    {"name": "walk", "duration": 60, "loop": true,
     "bones": {
       "root": [{"frame": 0, "x": 0}, {"frame": 59, "x": 59}],
       "hand": [{"frame": 0, "display": 0}, {"frame": 30, "display": 1}]
     },
     "events": [{"frame": 30, "name": "step"}, {"frame": 0, "name": "step0"}]},
    {"name": "wave", "duration": 30, "loop": false,
     "bones": {"arm": [{"frame": 0, "rotation": 0}, {"frame": 29, "rotation": 90}]}},
    {"name": "hold", "duration": 10}
  ]
})";

struct RecordedEvent {
    kiln::MovementEventType type;
    std::string movement;
    uint64_t frame;
};

class ArmatureTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        kiln::ArmatureDataManager::destroyInstance();
        scene = kiln::Scene::create();
        runScene(scene);
    }

    void TearDown() override
    {
        kiln::ArmatureDataManager::destroyInstance();
        EngineTest::TearDown();
    }

    // Writes a description into the test's folder; returns its full path.
    std::string writeDescription(const std::string& name, const std::string& text)
    {
        std::string path = writablePath() + name;
        kiln::FileUtils::getInstance()->writeStringToFile(text, path);
        return path;
    }

    std::string loadStickFigure()
    {
        std::string path = writeDescription("stick.ExportJson", kStickFigure);
        EXPECT_TRUE(kiln::ArmatureDataManager::getInstance()->addArmatureFileInfo(path));
        return path;
    }

    // A stick figure on the stage, its events recorded.
    kiln::Armature* makeStick()
    {
        if (!kiln::ArmatureDataManager::getInstance()->getArmatureData("stick"))
            loadStickFigure();
        kiln::Armature* a = kiln::Armature::create("stick");
        EXPECT_NE(a, nullptr);
        if (!a)
            return nullptr;
        scene->addChild(a);
        record(a);
        return a;
    }

    void record(kiln::Armature* a)
    {
        a->getAnimation()->setMovementEventCallFunc(
            [this](kiln::Armature*, kiln::MovementEventType type, const std::string& movement) {
                events.push_back({type, movement, director()->getTotalFrames()});
            });
    }

    size_t countEvents(kiln::MovementEventType type) const
    {
        size_t n = 0;
        for (const RecordedEvent& e : events)
            n += e.type == type;
        return n;
    }

    uint64_t now() const { return director()->getTotalFrames(); }

    kiln::Scene* scene = nullptr;
    std::vector<RecordedEvent> events;
};

}  // namespace armaturetest
