/*
 * Defines the interface's virtual destructor out of line.
 */
#include "kiln/audio/AudioBackend.h"

namespace kiln {

AudioBackend::~AudioBackend() = default;

}  // namespace kiln
