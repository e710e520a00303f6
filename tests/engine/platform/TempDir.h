#pragma once
#include <string>
#include <vector>

namespace platformtest {

// A fresh folder under the system's temporary folder, removed with its
// content when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends in '/'.
    const std::string& path() const { return _path; }
    std::string file(const std::string& relative) const { return _path + relative; }

    // Writes `content` at `relative`, creating the folders on the way.
    void write(const std::string& relative, const std::string& content) const;
    // The names in a folder (relative to this one), sorted.
    std::vector<std::string> list(const std::string& relative = "") const;

private:
    std::string _path;
};

}  // namespace platformtest
