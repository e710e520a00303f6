#pragma once
#include <functional>
#include <string>

#include "kiln/math/Color.h"
#include "kiln/node/Node.h"

namespace kiln {
class ClippingNode;
class Sprite;
}  // namespace kiln

// A timed bar: a bar picture slides into a mask picture by a fixed step a
// frame (the frame time plays no part: it fills in duration / 0.03 frames),
// passing numbered marks spread over three sections. Each mark is reported
// to progressCallback, the bar takes a new colour at the section
// boundaries, and in the step in which it is full it stops and removes
// itself from its parent (an owner's pointer to it dangles from then on).
//
// The filled length F is the bar's x + its width (along x) or its y + its
// height (along y), from 0 (empty) to L, the bar's width or height. Each step
// examines one section, the first whose range holds the new F:
//   one:   0 <= F <= firstFlag,          marks 1..firstCount at i * firstFlag / firstCount;
//   two:   firstFlag < F <= secondFlag,   marks firstCount + i at
//          firstFlag + i * (secondFlag - firstFlag) / secondCount;
//   three: secondFlag <= F <= L + step,   marks firstCount + secondCount + i at
//          secondFlag + i * (L - secondFlag) / thirdCount.
// A mark fires when F lies in [its position - step, its position]. So a step
// landing exactly one step before a mark and then on it fires the mark
// twice, and a step longer than the marks' spacing can jump over marks: for
// L 100, section ends 30 and 60, counts 2, 2, 2 and a step of 30, only marks
// 2, 4 and 6 fire. Colours: firstColor from the start and again at mark 1;
// secondColor at the last mark of section one (when it is not also its
// first) and at the first of section two; thirdColor at the last of section
// two (likewise) and at the first of section three.
//
// Set-up order: create, setFlag, the colours and the callback, add to a
// parent, beginProgress. Until setFlag the flags and counts are 0, so a bar
// begun without it fires no mark.
class ProgressBarNew : public kiln::Node {
public:
    // 1 fills along x, left to right; any other value along y, bottom to top.
    enum Direction : int { VERTICAL = 0, HORIZONTAL = 1 };

    static ProgressBarNew* create(const std::string& bar, const std::string& background, const std::string& mask,
                                  Direction direction);
    bool init(const std::string& bar, const std::string& background, const std::string& mask, Direction direction);

    void setFlag(float firstFlag, float secondFlag, int firstCount, int secondCount, int thirdCount);
    // Empties the bar and starts it. A duration of 0 or less (or not a
    // number) fills it in one step, logged.
    void beginProgress(float duration);
    // Holds the bar picture's actions and the stepping, and hides the bar.
    void pauseProgress();
    void resumeProgress();
    // Freezes the bar where it is, visible.
    void stopProgress();
    // One step at once, exactly as a frame's.
    void doSchedule();
    void update(float dt) override;

    float getStep() const { return step; }
    float getFilledLength() const;
    float getFullLength() const;

    std::function<void(ProgressBarNew*, int)> progressCallback;
    Direction direction = HORIZONTAL;
    kiln::ClippingNode* clipNode = nullptr;
    kiln::Sprite* barSprite = nullptr;
    kiln::Sprite* bgSprite = nullptr;
    float step = 0;
    float firstFlag = 0;
    float secondFlag = 0;
    int firstCount = 0;
    int secondCount = 0;
    int thirdCount = 0;
    kiln::Color3B firstColor = kiln::Color3B::BLACK;
    kiln::Color3B secondColor = kiln::Color3B::BLACK;
    kiln::Color3B thirdColor = kiln::Color3B::BLACK;

protected:
    ProgressBarNew() = default;
    bool alongX() const { return direction == HORIZONTAL; }
    void fireMark(int mark);
};
