/*
 * Copies an asset folder and then damages or deletes files in the copy, leaving the source alone.
 * Both public ways in go through copy(), which fills the file list that the damage is drawn from.
 * The sorted list and the seeded engine together decide what is hit, so their order of use
 * matters: another draw or another file order changes the result. Files are noted as damaged or
 * deleted only after the change to them has succeeded.
 */
#include "DamagedPack.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The engine comes by reference, so each file carries on the sequence where the last one stopped.
std::string randomBytes(size_t n, std::mt19937_64& random)
{
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

}  // namespace

const char* DamagedPack::name(Damage damage)
{
    switch (damage) {
    case Damage::HALVED: return "Halved";
    case Damage::EMPTIED: return "Emptied";
    case Damage::RANDOM_PICTURES: return "RandomPictures";
    case Damage::RANDOM_TEXTS: return "RandomTexts";
    case Damage::HALF_DELETED: return "HalfDeleted";
    case Damage::OTHER_HALF_DELETED: return "OtherHalfDeleted";
    }
    return "?";
}

bool DamagedPack::isPicture(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

bool DamagedPack::isText(const std::string& bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f)
                return false;
            ++i;
            continue;
        }
        // Continuation bytes announced by the lead byte: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives 3,
        // and a stray 0x80 gives -1.
        const int more = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
        // The last continuation byte must lie inside the string: 0xE2 0x82 alone has 0 + 2 >= 2
        // and is refused before anything is read past the end.
        if (more < 0 || i + static_cast<size_t>(more) >= bytes.size())
            return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]) & 0xc0) != 0x80)
                return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

bool DamagedPack::copy(const std::string& source, const std::string& folder, std::vector<std::string>& files)
{
    std::error_code ec;
    // Only the parent is made here, since fs::copy creates the folder itself; if this fails, the
    // copy fails too and reports it.
    fs::create_directories(fs::path(folder).parent_path(), ec);
    fs::copy(source, folder, fs::copy_options::recursive, ec);
    if (ec)
        return false;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string relative = fs::relative(it->path(), folder, ec).string();
        if (it->path().filename().string().front() != '.')
            files.push_back(relative);
    }
    // Directory iteration has no set order; without sorting, the same seed could pick other files
    // on another run.
    std::sort(files.begin(), files.end());
    // Taken before any deletion, so files() goes on naming the files that are deleted later.
    _files = std::set<std::string>(files.begin(), files.end());
    return !ec;
}

bool DamagedPack::remove(const std::string& folder, const std::vector<std::string>& files)
{
    for (const std::string& relative : files) {
        std::error_code ec;
        // fs::remove also returns false for a file that is not there, so a misspelt name fails
        // instead of yielding a whole pack.
        if (!fs::remove(fs::path(folder) / relative, ec))
            return false;
        _deleted.insert(relative);
    }
    return true;
}

bool DamagedPack::makeWithout(const std::string& source, const std::string& folder, const std::set<std::string>& gone)
{
    std::vector<std::string> all;
    return copy(source, folder, all) && remove(folder, std::vector<std::string>(gone.begin(), gone.end()));
}

bool DamagedPack::make(const std::string& source, const std::string& folder, Damage damage, uint64_t seed)
{
    std::vector<std::string> all;
    if (!copy(source, folder, all))
        return false;
    std::mt19937_64 random(seed);
    if (deletes(damage)) {
        // Both deleting kinds shuffle the same sorted list with the same seed, so they split it
        // without overlap. Of 5 files, HALF_DELETED deletes the first 2 of the shuffled order and
        // OTHER_HALF_DELETED the last 3.
        std::shuffle(all.begin(), all.end(), random);
        const auto half = all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2);
        if (damage == Damage::HALF_DELETED)
            all.erase(half, all.end());
        else
            all.erase(all.begin(), half);
        return remove(folder, all);
    }
    for (const std::string& relative : all) {
        const fs::path path = fs::path(folder) / relative;
        const std::string bytes = readAll(path);
        std::string damaged;
        switch (damage) {
        // Rounds down: 5 bytes leave 2, and a single byte leaves none.
        case Damage::HALVED: damaged = bytes.substr(0, bytes.size() / 2); break;
        case Damage::EMPTIED: break;
        case Damage::RANDOM_PICTURES:
            // This continue belongs to the for loop: the file keeps its bytes and is not listed as
            // damaged.
            if (!isPicture(relative))
                continue;
            damaged = randomBytes(bytes.size(), random);
            break;
        case Damage::RANDOM_TEXTS:
            if (!isText(bytes))
                continue;
            damaged = randomBytes(bytes.size(), random);
            break;
        case Damage::HALF_DELETED:
        case Damage::OTHER_HALF_DELETED: break;
        }
        if (!writeAll(path, damaged))
            return false;
        _damaged.insert(relative);
    }
    return true;
}
