// The particle description reader: a parsed property list (the keys of
// docs/particle-format.md, an embedded base64 and gzip'd picture included)
// to the configured system, which then runs a second of frames, stops and
// runs out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/platform/PlistParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const kiln::ValueMap settings = kiln::PlistParser::parseValueMap(text, "particle/fuzz.plist");
    if (kiln::ParticleSystemQuad* system = kiln::ParticleSystemQuad::create()) {
        system->retain();
        system->initWithDictionary(settings, "particle/", "particle/fuzz.plist");
        fuzz::FuzzEnvironment::stage()->addChild(system);
        fuzz::FuzzEnvironment::runFrames(60);
        system->stopSystem();
        fuzz::FuzzEnvironment::runFrames(30);
        system->resetSystem();
        fuzz::FuzzEnvironment::runFrames(2);
        system->release();
    }
    fuzz::FuzzEnvironment::endInput();
    return 0;
}
