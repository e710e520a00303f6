/*
 * Builds a complete WAV file in memory: a 44-byte header followed by zero samples. The header
 * fields must be appended in exactly this order.
 */
#include "SilentWav.h"

namespace assetgen {
namespace {

// Low byte first whatever the host's byte order, as RIFF requires.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> SilentWav::bytes() {
  const uint16_t channels = 1;
  const uint16_t bits = 16;
  const uint32_t blockAlign = channels * bits / 8;
  // 2205 samples of 2 bytes make 4410 bytes.
  const uint32_t dataSize = static_cast<uint32_t>(kSamples) * blockAlign;

  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  putTag(out, "RIFF");
  // Counts what follows this field: 36 more header bytes plus the data, 4446 in all.
  put32(out, 36 + dataSize);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  // Length of the format fields that follow, up to and including bits.
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, kSampleRate);
  put32(out, kSampleRate * blockAlign);
  put16(out, static_cast<uint16_t>(blockAlign));
  put16(out, bits);
  putTag(out, "data");
  put32(out, dataSize);
  // Signed 16-bit samples are silent at zero.
  out.resize(out.size() + dataSize, 0);
  return out;
}

}  // namespace assetgen
