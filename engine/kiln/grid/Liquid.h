#pragma once
#include "kiln/grid/GridAction.h"

namespace kiln {

// A liquid wobble: every inner vertex of the grid swings on two sine waves,
// sideways with a phase that changes along y and up and down with one that
// changes along x, `waves` full swings over the duration, by up to
// `amplitude` points (times the amplitude rate). The border vertices stay
// put, so the picture keeps its outline and never tears at its edges.
// With a whole number of waves the last frame of one run meets the first of
// the next, so it loops seamlessly in a repeat.
class Liquid : public GridAction {
public:
    static Liquid* create(float duration, const Size& gridSize, unsigned waves, float amplitude);

    unsigned getWaves() const { return _waves; }
    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    float getAmplitudeRate() const { return _amplitudeRate; }
    void setAmplitudeRate(float rate) { _amplitudeRate = rate; }

    Liquid* clone() const override;

protected:
    bool initWithDuration(float duration, const Size& gridSize, unsigned waves, float amplitude);
    void distort(Grid& grid, float t) override;

    unsigned _waves = 0;
    float _amplitude = 0;
    float _amplitudeRate = 1;
};

}  // namespace kiln
