// assetgen: writes the placeholder asset folder described by a manifest.
//
//   assetgen --manifest assets/manifest.txt --data assets/data
//            --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --out build/assets
//
// Exit status 0 on success, 1 on any error (each printed on its own line).

#include <cstdio>
#include <cstring>
#include <string>

#include "AssetGenerator.h"

namespace {

// Goes to stderr even for --help, which keeps stdout for the summary line.
void usage() {
  std::fprintf(stderr,
               "usage: assetgen --manifest FILE --out DIR [--data DIR] [--font FILE]\n"
               "  --manifest  the picture/sound/sheet list (see docs/asset-manifest.md)\n"
               "  --out       folder to (re)build; it must be empty or made by assetgen\n"
               "  --data      text files copied into the folder unchanged\n"
               "  --font      label font, also copied by 'font' lines\n"
               "              (default /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)\n");
}

}  // namespace

int main(int argc, char** argv) {
  assetgen::AssetGenerator::Options options;
  // Set before the loop so that --font can replace it.
  options.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const bool hasValue = i + 1 < argc;
    // Tested before the check for a value, because help takes none. It counts only where an option
    // is expected: in "--out --help" the second word is the folder's name.
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      usage();
      return 0;
    }
    // Every other option needs a value, so a last argument standing alone ends here, before its
    // name is even looked at.
    if (!hasValue) {
      usage();
      return 1;
    }
    // Steps past the value, so the loop next sees an option. An option given twice keeps its last
    // value.
    const std::string value = argv[++i];
    if (std::strcmp(arg, "--manifest") == 0) {
      options.manifestPath = value;
    } else if (std::strcmp(arg, "--out") == 0) {
      options.outDir = value;
    } else if (std::strcmp(arg, "--data") == 0) {
      options.dataDir = value;
    } else if (std::strcmp(arg, "--font") == 0) {
      options.fontPath = value;
    } else {
      std::fprintf(stderr, "assetgen: unknown option %s\n", arg);
      usage();
      return 1;
    }
  }
  // --data may be left out; dataDir then keeps its default.
  if (options.manifestPath.empty() || options.outDir.empty()) {
    usage();
    return 1;
  }

  assetgen::AssetGenerator generator(options);
  const bool ok = generator.run();
  // Printed whatever run() returned; the exit status depends on ok alone.
  for (const std::string& error : generator.errors()) std::fprintf(stderr, "assetgen: %s\n", error.c_str());
  if (!ok) return 1;
  std::printf("assetgen: %d pictures, %d sounds, %d data files in %s\n", generator.pictureCount(),
              generator.soundCount(), generator.dataCount(), options.outDir.c_str());
  return 0;
}
