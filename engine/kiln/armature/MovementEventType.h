#pragma once

namespace kiln {

enum class MovementEventType {
    // A movement was started by play or playWithIndex.
    START,
    // A movement played once reached its end.
    COMPLETE,
    // A repeating movement came round to its start again.
    LOOP_COMPLETE,
};

}  // namespace kiln
