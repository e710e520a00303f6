#pragma once
#include <cstdint>
#include <string>

// Where the harness meets engine services that live outside the core: each
// hook is called by EngineTest and does whatever that service needs for a
// fresh, deterministic test.
namespace harness {

// Points the file utilities at the assets and at the test's own writable
// folder (called in SetUp, after the director reset).
void setUpFiles(const std::string& assetRoot, const std::string& writablePath);
// Lets go of file and settings state before the writable folder is removed.
void tearDownFiles();
// Seeds every random source the engine and the game draw from.
void seedRandomSources(uint64_t seed);

}  // namespace harness
