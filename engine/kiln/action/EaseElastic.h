#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Base of the spring easings, which take a period (0.3 unless given).
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return _period; }
    void setPeriod(float period) { _period = period; }

protected:
    bool initWithAction(ActionInterval* action, float period);

    float _period = 0.3f;
};

}  // namespace kiln
