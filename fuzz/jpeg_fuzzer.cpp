// Picture decoding from memory, as the texture cache and the embedded
// pictures of particle files call it: JPEG (the seeds), though a mutation may
// turn one into anything else.
#include "ImageChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ImageChecks::decodeAndCheck(data, size);
    return 0;
}
