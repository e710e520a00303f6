#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// A short silent sound in RIFF/WAVE form (PCM, 16 bits, mono, 22050 Hz,
// 0.1 s). Audio loaders recognise the format by its content, so the bytes
// serve for names ending in ".mp3" as well.
class SilentWav {
 public:
  static constexpr int kSampleRate = 22050;
  static constexpr int kSamples = kSampleRate / 10;

  static std::vector<uint8_t> bytes();
};

}  // namespace assetgen
