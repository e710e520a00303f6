#pragma once
#include "EngineTest.h"

// The engine fixture plus fresh host services: no visible-rect set-up, no
// back-key receivers, no analytics record, the default diagonal, and
// permissions granted.
class HostTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the view with a headless screen of that size.
    void useScreen(float width, float height);
};
