/*
 * Sets each inner offset afresh from t and the vertex's place, never from the previous offset, so
 * skipped frames leave no error behind.
 */
#include "kiln/grid/Liquid.h"

#include <cmath>
#include <new>

#include "kiln/grid/Grid.h"

namespace kiln {

Liquid* Liquid::create(float duration, const Size& gridSize, unsigned waves, float amplitude)
{
    auto* action = new (std::nothrow) Liquid();
    if (action && action->initWithDuration(duration, gridSize, waves, amplitude)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool Liquid::initWithDuration(float duration, const Size& gridSize, unsigned waves, float amplitude)
{
    _waves = waves;
    _amplitude = amplitude;
    return GridAction::initWithDuration(duration, gridSize);
}

Liquid* Liquid::clone() const
{
    Liquid* copy = create(_duration, _gridSize, _waves, _amplitude);
    if (copy)
        copy->setAmplitudeRate(_amplitudeRate);
    return copy;
}

void Liquid::distort(Grid& grid, float t)
{
    constexpr double kTwoPi = 6.283185307179586;
    const int cols = grid.getColumns(), rows = grid.getRows();
    const double phase = kTwoPi * _waves * t;
    const double reach = static_cast<double>(_amplitude) * _amplitudeRate;
    // Starting at 1 and stopping short of the last index pins the border; a grid one cell wide or
    // high has no inner vertex and stays flat.
    for (int j = 1; j < rows; ++j) {
        for (int i = 1; i < cols; ++i) {
            // With 1 wave, 4 rows, t = 0.25 and a positive reach, row 2 gets sin(pi/2 + pi) = -1
            // and moves left by the full reach.
            const double dx = reach * std::sin(phase + kTwoPi * j / rows);
            const double dy = reach * std::sin(phase + kTwoPi * i / cols);
            grid.setOffset(i, j, Vec2(static_cast<float>(dx), static_cast<float>(dy)));
        }
    }
}

}  // namespace kiln
