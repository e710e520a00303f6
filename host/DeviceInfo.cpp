/*
 * Keeps one screen diagonal for the whole process.
 */
#include "DeviceInfo.h"

#include "kiln/base/Log.h"

namespace {
float g_diagonal = DeviceInfo::kDefaultDiagonal;
}

float DeviceInfo::getDiagonal() { return g_diagonal; }

void DeviceInfo::setDiagonal(float inches)
{
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(inches > 0)) {
        kiln::log("DeviceInfo: diagonal %g refused, keeping %g", inches, g_diagonal);
        return;
    }
    g_diagonal = inches;
}

void DeviceInfo::reset() { g_diagonal = kDefaultDiagonal; }
