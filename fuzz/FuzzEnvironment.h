#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kiln {
class Scene;
}

namespace fuzz {

// What every fuzz target shares: a quiet engine (its log and standard output
// go nowhere, so a million bad inputs do not drown the fuzzer's own report),
// a headless director for the readers that build nodes, and a scratch folder
// for the readers that take a file, in memory when the machine has
// /dev/shm.
class FuzzEnvironment {
public:
    // Once, from LLVMFuzzerInitialize (FuzzEnvironment.cpp defines it for
    // every target).
    static void setUp();
    // Writes the input to `name` in the scratch folder; its full path.
    static std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);
    static const std::string& scratchFolder();
    // The running scene, on which nodes run their updates and actions.
    static kiln::Scene* stage();
    // Frames of the director's loop (1/60 s each; nothing is drawn).
    static void runFrames(int frames);
    // After each input: the stage emptied, the deferred-release pool drained, the picture,
    // frame and armature caches emptied and the random streams seeded
    // again, so every input runs as if it were the only one.
    static void endInput();
    // Stops the run with a message when an expectation of the target fails:
    // libFuzzer reports the input as a crash.
    [[noreturn]] static void fail(const char* what);
};

}  // namespace fuzz
