#pragma once

#include <string>
#include <vector>

#include "ManifestEntry.h"

namespace assetgen {

// Builds the asset folder: every manifest line, then the committed data files
// copied unchanged. The output folder is rebuilt from nothing on each run, so
// a line taken out of the manifest does not leave a stale file behind; to
// keep a wrong --out from wiping real files, a non-empty folder is only
// cleared when an earlier run marked it as generated.
class AssetGenerator {
 public:
  struct Options {
    std::string manifestPath;
    std::string dataDir;  // may be empty: no data files
    std::string fontPath;
    std::string outDir;
  };

  // Name of the marker file written into every generated folder.
  static constexpr const char* kMarker = ".assetgen";

  explicit AssetGenerator(Options options) : options_(std::move(options)) {}

  // Returns true on success; every problem is in errors().
  bool run();

  const std::vector<std::string>& errors() const { return errors_; }
  int pictureCount() const { return pictures_; }
  int soundCount() const { return sounds_; }
  int dataCount() const { return dataFiles_; }

 private:
  bool readFile(const std::string& path, std::string& out);
  bool writeFile(const std::string& relative, const void* data, std::size_t size);
  bool prepareOutput();
  bool checkDuplicates(const std::vector<ManifestEntry>& entries, const std::vector<std::string>& data);
  std::vector<std::string> listDataFiles();
  std::string outPath(const std::string& relative);
  bool makeParent(const std::string& fullPath);

  Options options_;
  std::vector<std::string> errors_;
  int pictures_ = 0;
  int sounds_ = 0;
  int dataFiles_ = 0;
};

}  // namespace assetgen
