#pragma once
#include <functional>
#include <string>

#include "kiln/node/Node.h"

namespace kiln {
class ClippingNode;
class Sprite;
}  // namespace kiln

// The bar over the mixing bowl and the oven: a bar picture with a face
// marker that slides from the bar's left end to its right end, changing its
// face at two stage percentages. It runs by itself, one fixed step a frame
// (steps are sized for 60 frames a second; the frame time plays no part),
// or one step per doSchedule() call from its owner, or is placed at a
// percentage directly.
//
// The bar picture is centred on the node's origin, so with w its width it
// spans x -w/2 .. +w/2 and the marker's distance from the left end is
// d = marker x + w/2. stageCallback receives 1 and 2 at the stages, 3 at
// the end, and 0 when the marker passes the middle (where it also shows its
// first face again).
class ProgressBar : public kiln::Node {
public:
    static constexpr int kHorizontal = 1;

    static ProgressBar* create(const std::string& bar, const std::string& face1, const std::string& face2,
                               const std::string& face3, const std::string& mask, int direction);

    virtual bool init(const std::string& bar, const std::string& face1, const std::string& face2,
                      const std::string& face3, const std::string& mask, int direction);

    // The third value has no effect: the end is always the right end.
    void setPercentStage(int stage1, int stage2, int stage3);
    // Back to the left end with the first face, one more pulse loop on the
    // marker, and a step of w / duration / 60. With scheduleNow the bar
    // steps every frame; otherwise the owner calls doSchedule. A duration
    // of 0 or less crosses the bar in one step.
    void beginProgress(float duration, bool scheduleNow);
    // One step, exactly as one frame of the automatic run.
    void doSchedule();
    void stopProgress();
    // Holds the pictures' actions (the marker's pulse) and the stepping.
    void pauseProgress();
    void resumeProgress();
    // Puts the marker at p % of the bar; 100 reports 3 every time, above 100
    // reports 3 unless the last value was already 100, and leaves the
    // marker. No face changes and no stage reports.
    void setPercent(float percent);

    void update(float dt) override;

    kiln::Sprite* getBarSprite() const { return barSprite; }
    kiln::Sprite* getMarkerSprite() const { return markerSprite; }
    kiln::ClippingNode* getMaskClip() const { return maskClip; }
    float getStepLength() const { return stepLength; }
    float getPercent() const { return percent; }
    int getStage1Percent() const { return stage1Percent; }
    int getStage2Percent() const { return stage2Percent; }

    std::function<void(int)> stageCallback;

protected:
    ProgressBar() = default;
    float barWidth() const;
    void showFace(const std::string& image);
    void report(int stage);

    std::string barImage;
    std::string face1Image;
    std::string face2Image;
    std::string face3Image;
    int direction = kHorizontal;
    int stage1Percent = 100;
    int stage2Percent = 0;
    kiln::ClippingNode* maskClip = nullptr;
    kiln::Sprite* barSprite = nullptr;
    kiln::Sprite* markerSprite = nullptr;
    float stepLength = 0;
    float percent = 0;
};
