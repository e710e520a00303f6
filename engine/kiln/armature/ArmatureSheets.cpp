#include "kiln/armature/ArmatureSheets.h"

namespace kiln {

void ArmatureSheets::load(const ArmatureData::Sheet&) {}

void ArmatureSheets::unload(const ArmatureData::Sheet&) {}

}  // namespace kiln
