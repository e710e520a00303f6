#pragma once

// What the host knows of the device. The phone reports its screen diagonal;
// the desktop has no honest answer, so it is a setting (default 6.0 inches)
// that the program (--diagonal) and tests change.
class DeviceInfo {
public:
    static constexpr float kDefaultDiagonal = 6.0f;

    // The screen diagonal in inches.
    static float getDiagonal();
    // Values that are not positive are refused with a log line.
    static void setDiagonal(float inches);
    static void reset();
};
