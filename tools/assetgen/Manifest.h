#pragma once

#include <string>
#include <vector>

#include "ManifestEntry.h"

namespace assetgen {

// Parses the manifest text (format in docs/asset-manifest.md). Bad lines are
// collected as messages "line N: ..." and left out of the entries, so one run
// reports every mistake at once.
class Manifest {
 public:
  static Manifest parse(const std::string& text);

  const std::vector<ManifestEntry>& entries() const { return entries_; }
  const std::vector<std::string>& errors() const { return errors_; }

  // Expands a frame-name pattern holding one "%d" or "%0Nd" (N from 1 to 9).
  // Returns false when the pattern holds no such field, or more than one.
  static bool formatFrameName(const std::string& pattern, int number, std::string& out);

 private:
  void parseLine(const std::string& line, int number);
  void addError(int number, const std::string& message);

  std::vector<ManifestEntry> entries_;
  std::vector<std::string> errors_;
};

}  // namespace assetgen
