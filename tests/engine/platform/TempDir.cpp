/*
 * Creates a uniquely named folder, fills and lists it through paths glued straight onto `_path`
 * (hence the trailing slash), and deletes the whole tree at destruction.
 */
#include "TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace platformtest {

TempDir::TempDir()
{
    // mkdtemp overwrites the six X's in place, so the pattern needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "kiln-platform-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    _path = pattern + "/";
}

TempDir::~TempDir()
{
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

void TempDir::write(const std::string& relative, const std::string& content) const
{
    std::filesystem::path target(_path + relative);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << content;
}

std::vector<std::string> TempDir::list(const std::string& relative) const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_path + relative))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order; sorting lets callers compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platformtest
