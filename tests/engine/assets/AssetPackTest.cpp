// The generated placeholder pack: every manifest entry is in the asset
// folder in the form the manifest promises, and the generator is
// deterministic. The manifest is read here independently of the generator,
// following docs/asset-manifest.md, so a drift between the two shows up.

#include <gtest/gtest.h>
#include <png.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both roots are macros that the build must define: the first is the generated asset folder, the
// second the source tree that holds the manifest and the data files.
const fs::path kAssets = BAKEWISE_ASSET_DIR;
const fs::path kSource = BAKEWISE_SOURCE_DIR;
// The generator's executable is found relative to the asset folder, so the tests rely on the two
// staying side by side in the build tree.
const fs::path kTool = kAssets.parent_path() / "tools" / "assetgen" / "assetgen";

// Binary mode keeps the bytes exact for the size and equality checks. A file that can't be opened
// gives an empty string, which the size readers below turn into (0, 0), so a missing picture shows
// up as a failed size check.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// One manifest entry after parsing. The number counts from 1 over all lines of the file, blank and
// comment lines included, so a failure message points at the right place.
struct Line {
  int number = 0;
  std::vector<std::string> words;
};

// Manifest lines with comments removed, as the format describes them.
std::vector<Line> manifestLines() {
  std::vector<Line> lines;
  std::istringstream in(readBytes(kSource / "assets" / "manifest.txt"));
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    // Position of the first character that is not a blank, taken before anything is cut; a # there
    // makes the whole line a comment. It is npos for a blank line, which no index can equal.
    const std::size_t first = text.find_first_not_of(" \t\r");
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text[at] == '"') quoted = !quoted;
      if (quoted || text[at] != '#') continue;
      // A # starts a comment only at the start of the line, at its end or before a blank, so
      // colours survive. In "rect #11223380   # trailing comment" the first # is followed by 1 and
      // stays, while the second is followed by a blank and cuts the rest. The end-of-text test
      // must come before the read of the next character.
      if (at == first || at + 1 == text.size() || std::isspace(static_cast<unsigned char>(text[at + 1]))) {
        text.erase(at);
        break;
      }
    }
    Line line;
    line.number = number;
    // Blanks separate the fields; a quoted field keeps its blanks, without the quotes.
    std::istringstream words(text);
    for (std::string w; words >> w;) {
      if (w.front() == '"') {
        // The stream has already split a quoted field at its blanks, so the pieces are joined
        // until one ends in a quote. The size test stops a lone quote from counting as its own
        // closing one. A run of several blanks inside the quotes comes back as a single space.
        while (w.size() < 2 || w.back() != '"') {
          std::string more;
          if (!(words >> more)) break;
          w += " " + more;
        }
        // Drops the two quotes: "a/two words.png" is 17 characters with them, and the 15 from
        // index 1 are kept.
        w = w.substr(1, w.size() - 2);
      }
      line.words.push_back(w);
    }
    // Lines left without words are dropped, which is why the tests can read words[0] without
    // checking.
    if (!line.words.empty()) lines.push_back(line);
  }
  return lines;
}

// A line whose first word is not one of these is taken as a picture, with its path in that word. A
// new kind of manifest line has to be added here, or the picture tests will try to read it as an
// image.
bool isKeyword(const std::string& w) { return w == "sheet" || w == "sound" || w == "font"; }

bool endsWith(const std::string& s, const std::string& tail) {
  // The length test comes first because the subtraction is unsigned and would wrap for a string
  // shorter than the tail. The match is case-sensitive.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Big-endian read, as PNG and TrueType store their numbers. Each char goes through uint8_t first,
// since a signed char of 0x80 or more would otherwise spread its sign into the higher bytes. The
// caller must know that four bytes exist at this offset.
uint32_t be32(const std::string& b, std::size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}

// Little-endian counterpart for the sizes in a WAVE header, with the same casts and the same
// demand on the caller.
uint32_t le32(const std::string& b, std::size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

// Width and height from a PNG's IHDR chunk, or (0, 0) when it is no PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::string& b) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // 24 bytes cover the 8-byte signature, the chunk's length and type (4 each) and the two 4-byte
  // sizes. That puts the type at 12, the width at 16 and the height at 20, so both reads below
  // stay in range.
  if (b.size() < 24 || b.compare(0, 8, kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
  return {be32(b, 16), be32(b, 20)};
}

// Width and height from a JPEG's baseline frame header, or (0, 0).
std::pair<uint32_t, uint32_t> jpegSize(const std::string& b) {
  if (b.size() < 4 || static_cast<uint8_t>(b[0]) != 0xff || static_cast<uint8_t>(b[1]) != 0xd8) return {0, 0};
  std::size_t at = 2;
  // Walks the segments after the two-byte start marker. The bound keeps the frame header's last
  // byte, at + 8, inside the data.
  while (at + 9 < b.size() && static_cast<uint8_t>(b[at]) == 0xff) {
    const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
    const std::size_t length = (static_cast<uint8_t>(b[at + 2]) << 8) | static_cast<uint8_t>(b[at + 3]);
    // Only the baseline frame marker is accepted, so a progressive JPEG ends in (0, 0). After the
    // length comes one precision byte, then the height before the width, hence the swapped order
    // in the return.
    if (marker == 0xc0) {
      const uint32_t h = (static_cast<uint8_t>(b[at + 5]) << 8) | static_cast<uint8_t>(b[at + 6]);
      const uint32_t w = (static_cast<uint8_t>(b[at + 7]) << 8) | static_cast<uint8_t>(b[at + 8]);
      return {w, h};
    }
    // The stored length counts its own two bytes but not the two of the marker. A segment at 2
    // with length 16 is therefore followed by one at 20.
    at += 2 + length;
  }
  return {0, 0};
}

struct Rgba {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> pixels;
  // Pixels lie row by row, four bytes each with alpha last. In a picture 20 wide, (10, 10) is
  // pixel 210, so its alpha is byte 843. Nothing checks the range: x and y must be below width and
  // height.
  uint8_t alpha(uint32_t x, uint32_t y) const { return pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

// Decodes through libpng's simplified API, which converts whatever the file stores to 8-bit RGBA.
// The version must be set before the read begins, and the format before the buffer is sized,
// because PNG_IMAGE_SIZE depends on it. The row stride of 0 means rows without padding, as alpha()
// expects.
bool decodePng(const fs::path& path, Rgba& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGBA;
  out.width = image.width;
  out.height = image.height;
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// Every regular file under root, relative path → bytes.
std::map<std::string, std::string> tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Keys use forward slashes and are relative to the root, so trees from different folders can
    // be compared directly. Empty folders leave no trace in the result.
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = readBytes(entry.path());
  }
  return files;
}

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchDir {
 public:
  ScratchDir() {
    static int counter = 0;
    // The process id separates test processes running at the same time, and the counter separates
    // the folders within one process. Leftovers from an earlier process with the same id are
    // cleared before the folder is made.
    path_ = fs::temp_directory_path() /
            ("bakewise-assetgen-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the whole test program.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The status is the raw value from std::system, so the tests only compare it with 0 and read no
// exit code out of it.
struct RunResult {
  int status = -1;
  std::string errors;
};

// Runs the generator through the shell, with the paths quoted so that blanks in them don't split
// an argument. An empty data path leaves out --data. The scratch folder must already exist,
// because the shell opens the log there. Each run overwrites that log, so the result holds the
// errors of this run alone.
RunResult runTool(const fs::path& manifest, const fs::path& data, const fs::path& out, const fs::path& scratch) {
  const fs::path log = scratch / "stderr.txt";
  std::string command = "'" + kTool.string() + "' --manifest '" + manifest.string() + "' --out '" +
                        out.string() + "'";
  if (!data.empty()) command += " --data '" + data.string() + "'";
  command += " >/dev/null 2>'" + log.string() + "'";
  RunResult result;
  result.status = std::system(command.c_str());
  result.errors = readBytes(log);
  return result;
}

}  // namespace

TEST(AssetPack, EveryPictureIsAnImageOfItsManifestSize) {
  ASSERT_TRUE(fs::is_directory(kAssets)) << kAssets;
  int pictures = 0;
  for (const Line& line : manifestLines()) {
    if (isKeyword(line.words[0])) continue;
    ASSERT_GE(line.words.size(), 4u) << "manifest line " << line.number;
    const std::string& path = line.words[0];
    const std::string bytes = readBytes(kAssets / path);
    // The dimensions come straight from the file's header, without decoding the pixels. A path
    // that doesn't end in .jpg has to be a PNG.
    const auto size = endsWith(path, ".jpg") ? jpegSize(bytes) : pngSize(bytes);
    EXPECT_EQ(size.first, static_cast<uint32_t>(std::stoul(line.words[1]))) << path;
    EXPECT_EQ(size.second, static_cast<uint32_t>(std::stoul(line.words[2]))) << path;
    ++pictures;
  }
  // Without a lower bound, a parser that returned no lines would let the loop pass without
  // checking anything. The other counters in these tests serve the same purpose.
  EXPECT_GT(pictures, 80);
}

// Alpha is what the logic reads (masks, hit tests), so every shape must be
// hard-edged: each pixel is either transparent or the fill's alpha, and the
// characteristic pixels of the shape are in or out as drawn.
TEST(AssetPack, PictureAlphaIsExactlyTheShape) {
  int checked = 0;
  for (const Line& line : manifestLines()) {
    if (isKeyword(line.words[0]) || !endsWith(line.words[0], ".png")) continue;
    const std::string& path = line.words[0];
    const std::string& shape = line.words[3];
    Rgba img;
    ASSERT_TRUE(decodePng(kAssets / path, img)) << path;
    const uint32_t w = img.width;
    const uint32_t h = img.height;
    // Collects the distinct alpha values of the picture, so a single soft edge pixel adds a third
    // value and fails the comparison for round shapes.
    std::set<int> alphas;
    for (uint32_t y = 0; y < h; ++y) {
      for (uint32_t x = 0; x < w; ++x) alphas.insert(img.alpha(x, y));
    }
    const uint8_t corner = img.alpha(0, 0);
    const uint8_t centre = img.alpha(w / 2, h / 2);
    const uint8_t topMiddle = img.alpha(w / 2, 0);
    if (shape == "rect") {
      // The expected 255 means that pictures in the real manifest have opaque fills. A translucent
      // colour there would fail here even if it were drawn correctly.
      EXPECT_EQ(alphas, std::set<int>{255}) << path;
    } else if (shape == "clear") {
      EXPECT_EQ(alphas, std::set<int>{0}) << path;
    } else if (shape == "frame") {
      // A frame is an opaque border around a transparent middle; only one pixel of each is
      // sampled.
      EXPECT_EQ(topMiddle, 255) << path;
      EXPECT_EQ(centre, 0) << path;
    } else {  // ellipse, round
      EXPECT_EQ(alphas, (std::set<int>{0, 255})) << path;
      EXPECT_EQ(corner, 0) << path;
      EXPECT_EQ(img.alpha(w - 1, h - 1), 0) << path;
      EXPECT_EQ(centre, 255) << path;
      // The shape has to reach the top edge of its picture as well as leave the corners empty, so
      // one drawn too small fails.
      EXPECT_EQ(topMiddle, 255) << path;
    }
    ++checked;
  }
  EXPECT_GT(checked, 80);
}

TEST(AssetPack, LoadingSheetHoldsFrames001To054) {
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile((kAssets / "loading" / "loading.plist").c_str()), tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement* root = doc.FirstChildElement("plist")->FirstChildElement("dict");
  ASSERT_NE(root, nullptr);
  const tinyxml2::XMLElement* frames = nullptr;
  const tinyxml2::XMLElement* metadata = nullptr;
  // A plist dict is a flat list in which each key is followed by its value, so the value is the
  // key's next sibling element.
  for (const tinyxml2::XMLElement* key = root->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
    if (std::string(key->GetText()) == "frames") frames = key->NextSiblingElement();
    if (std::string(key->GetText()) == "metadata") metadata = key->NextSiblingElement();
  }
  ASSERT_NE(frames, nullptr);
  ASSERT_NE(metadata, nullptr);

  const auto sheetSize = pngSize(readBytes(kAssets / "loading" / "loading.png"));
  std::map<std::string, std::string> meta;
  for (const tinyxml2::XMLElement* key = metadata->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
    const tinyxml2::XMLElement* value = key->NextSiblingElement();
    // GetText returns null for an element without text, and a std::string must not be built from
    // null.
    meta[key->GetText()] = value->GetText() ? value->GetText() : "";
  }
  EXPECT_EQ(meta["textureFileName"], "loading.png");
  EXPECT_EQ(meta["size"], "{" + std::to_string(sheetSize.first) + "," + std::to_string(sheetSize.second) + "}");

  std::vector<std::string> names;
  std::set<std::pair<int, int>> origins;
  for (const tinyxml2::XMLElement* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
    names.push_back(key->GetText());
    const tinyxml2::XMLElement* dict = key->NextSiblingElement("dict");
    ASSERT_NE(dict, nullptr);
    std::string rect;
    for (const tinyxml2::XMLElement* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
      // The rectangle is stored as text such as {{0,160},{160,160}}: origin first, then size.
      if (std::string(k->GetText()) == "frame") rect = k->NextSiblingElement()->GetText();
    }
    int x = -1, y = -1, fw = 0, fh = 0;
    ASSERT_EQ(std::sscanf(rect.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &fw, &fh), 4) << rect;
    EXPECT_EQ(fw, 160);
    EXPECT_EQ(fh, 160);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(static_cast<uint32_t>(x + fw), sheetSize.first) << names.back();
    EXPECT_LE(static_cast<uint32_t>(y + fh), sheetSize.second) << names.back();
    // insert reports false for an origin already seen. As the frames share one size, a repeated
    // origin would mean the same picture under two names.
    EXPECT_TRUE(origins.insert({x, y}).second) << "two frames share " << rect;
  }
  // Fatal on purpose, since the loop below indexes the names up to 53. That loop also fixes their
  // order in the file: 001.png first, 054.png last.
  ASSERT_EQ(names.size(), 54u);
  char expected[16];
  for (int i = 1; i <= 54; ++i) {
    std::snprintf(expected, sizeof expected, "%03d.png", i);
    EXPECT_EQ(names[static_cast<std::size_t>(i - 1)], expected);
  }
}

TEST(AssetPack, SoundsAreSilentWaveFiles) {
  int sounds = 0;
  for (const Line& line : manifestLines()) {
    if (line.words[0] != "sound") continue;
    const std::string b = readBytes(kAssets / line.words[1]);
    ASSERT_GE(b.size(), 44u) << line.words[1];
    EXPECT_EQ(b.substr(0, 4), "RIFF") << line.words[1];
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ") << line.words[1];
    // The RIFF size leaves out the first 8 bytes and the data size the whole 44-byte header. A
    // file of 1044 bytes must therefore store 1036 and 1000.
    EXPECT_EQ(le32(b, 4), b.size() - 8) << line.words[1];
    EXPECT_EQ(b.substr(36, 4), "data") << line.words[1];
    EXPECT_EQ(le32(b, 40), b.size() - 44) << line.words[1];
    EXPECT_EQ(b.find_first_not_of('\0', 44), std::string::npos) << line.words[1] << " is not silent";
    ++sounds;
  }
  EXPECT_GT(sounds, 40);
}

TEST(AssetPack, DataFilesAreCopiedUnchangedAndParse) {
  const fs::path data = kSource / "assets" / "data";
  int files = 0;
  for (const auto& [relative, bytes] : tree(data)) {
    // A file under assets/data keeps its relative path but lands directly in the asset folder,
    // without the data part.
    EXPECT_EQ(readBytes(kAssets / relative), bytes) << relative;
    if (endsWith(relative, ".plist")) {
      tinyxml2::XMLDocument doc;
      ASSERT_EQ(doc.Parse(bytes.data(), bytes.size()), tinyxml2::XML_SUCCESS) << relative;
      const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
      ASSERT_NE(plist, nullptr) << relative;
      EXPECT_NE(plist->FirstChildElement("dict"), nullptr) << relative;
    }
    ++files;
  }
  EXPECT_GE(files, 6);
  const std::string font = readBytes(kAssets / "fonts" / "Chewy.ttf");
  // Ensures there are bytes to read before the version number at the start of the font is checked.
  ASSERT_GT(font.size(), 1000u);
  EXPECT_EQ(be32(font, 0), 0x00010000u) << "fonts/Chewy.ttf is not a TrueType font";
}

TEST(AssetGenerator, GivesTheSameBytesOnEveryRun) {
  ScratchDir scratch;
  const fs::path manifest = kSource / "assets" / "manifest.txt";
  const fs::path data = kSource / "assets" / "data";
  // All runs get the same inputs, and the first folder is written twice. The trees are read only
  // after the third run, so files left over or changed by rebuilding in place would show up
  // against the second folder.
  const RunResult first = runTool(manifest, data, scratch.path() / "one", scratch.path());
  ASSERT_EQ(first.status, 0) << first.errors;
  const RunResult second = runTool(manifest, data, scratch.path() / "two", scratch.path());
  ASSERT_EQ(second.status, 0) << second.errors;
  // A third run over the first folder rebuilds it in place.
  const RunResult again = runTool(manifest, data, scratch.path() / "one", scratch.path());
  ASSERT_EQ(again.status, 0) << again.errors;

  const auto one = tree(scratch.path() / "one");
  const auto two = tree(scratch.path() / "two");
  // Equal counts, together with every path of the first tree being found in the second, prove that
  // both hold the same set of files.
  ASSERT_EQ(one.size(), two.size());
  for (const auto& [path, bytes] : one) {
    ASSERT_TRUE(two.count(path)) << path;
    EXPECT_TRUE(bytes == two.at(path)) << path << " differs between runs";
  }
  // The build's own folder came from the same inputs.
  EXPECT_TRUE(one == tree(kAssets)) << "the build's asset folder is stale or was made differently";
}

TEST(AssetGenerator, ExplicitColourAndTinyPicturesHaveNoLabel) {
  ScratchDir scratch;
  writeText(scratch.path() / "manifest.txt",
            "# a comment line\n"
            "\n"
            "a/tint.png 20 10 rect #11223380   # trailing comment\n"
            "a/dot.png 20 20 ellipse #ff000080\n");
  const RunResult run = runTool(scratch.path() / "manifest.txt", {}, scratch.path() / "out", scratch.path());
  ASSERT_EQ(run.status, 0) << run.errors;

  Rgba tint;
  ASSERT_TRUE(decodePng(scratch.path() / "out" / "a" / "tint.png", tint));
  // Every pixel must be exactly the colour from the manifest, read as red, green, blue, alpha; a
  // label drawn on top would change some of them. The assertions stop at the first wrong pixel
  // instead of reporting up to 200.
  for (std::size_t i = 0; i < tint.pixels.size(); i += 4) {
    ASSERT_EQ(tint.pixels[i], 0x11);
    ASSERT_EQ(tint.pixels[i + 1], 0x22);
    ASSERT_EQ(tint.pixels[i + 2], 0x33);
    ASSERT_EQ(tint.pixels[i + 3], 0x80);
  }
  Rgba dot;
  ASSERT_TRUE(decodePng(scratch.path() / "out" / "a" / "dot.png", dot));
  EXPECT_EQ(dot.alpha(0, 0), 0);
  EXPECT_EQ(dot.alpha(10, 10), 0x80);
  // Red byte of pixel (10, 10), at 210 * 4 = 840. It stays 0xff at half alpha, so the colour is
  // not premultiplied.
  EXPECT_EQ(dot.pixels[(10 * 20 + 10) * 4], 0xff);
}

TEST(AssetGenerator, AQuotedPathMayHoldABlank) {
  ScratchDir scratch;
  writeText(scratch.path() / "manifest.txt",
            "\"a/two words.png\" 30 20 rect   # a picture whose name has a space\n"
            "sound \"s/one # two.mp3\"\n");
  const RunResult run = runTool(scratch.path() / "manifest.txt", {}, scratch.path() / "out", scratch.path());
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(pngSize(readBytes(scratch.path() / "out" / "a" / "two words.png")), (std::pair<uint32_t, uint32_t>(30, 20)));
  // The # between blanks belongs to the name because it is inside quotes. The content is a wave
  // file although the name ends in .mp3.
  EXPECT_EQ(readBytes(scratch.path() / "out" / "s" / "one # two.mp3").substr(0, 4), "RIFF");

  // A quote left open, or closed against the next field, is a bad line.
  writeText(scratch.path() / "bad.txt",
            "\"a/open.png 30 20 rect\n"
            "\"a/b.png\"30 20 rect\n"
            "\"\" 30 20 rect\n");
  const RunResult bad = runTool(scratch.path() / "bad.txt", {}, scratch.path() / "bad", scratch.path());
  EXPECT_NE(bad.status, 0);
  // One run has to name all three lines, so the generator must carry on after the first bad one.
  for (const char* line : {"line 1:", "line 2:", "line 3:"}) {
    EXPECT_NE(bad.errors.find(line), std::string::npos) << line << " not reported in:\n" << bad.errors;
  }
}

TEST(AssetGenerator, RefusesBadManifestsAndForeignFolders) {
  ScratchDir scratch;
  // Every bad line is reported, and nothing is written.
  writeText(scratch.path() / "bad.txt",
            "ok.png 10 10 rect\n"
            "bad.png 10 ten rect\n"
            "../escape.png 10 10 rect\n"
            "odd.png 10 10 hexagon\n"
            "sheet s.plist s.png frame.png 1 3 8 8\n"
            "ok.png 20 20 rect\n");
  const RunResult bad = runTool(scratch.path() / "bad.txt", {}, scratch.path() / "out", scratch.path());
  EXPECT_NE(bad.status, 0);
  for (const char* line : {"line 2:", "line 3:", "line 4:", "line 5:", "line 6:"}) {
    EXPECT_NE(bad.errors.find(line), std::string::npos) << line << " not reported in:\n" << bad.errors;
  }
  EXPECT_EQ(bad.errors.find("line 1:"), std::string::npos) << bad.errors;
  // Even the output folder must be missing, so the whole manifest has to be checked before
  // anything is created.
  EXPECT_FALSE(fs::exists(scratch.path() / "out"));

  // A folder with files that assetgen did not make is never cleared.
  writeText(scratch.path() / "good.txt", "ok.png 10 10 rect\n");
  fs::create_directories(scratch.path() / "real");
  writeText(scratch.path() / "real" / "keep.txt", "mine");
  // The manifest is valid this time, which leaves the foreign file as the reason to refuse.
  // Compare the test above, where the generator accepts a folder it filled itself.
  const RunResult foreign = runTool(scratch.path() / "good.txt", {}, scratch.path() / "real", scratch.path());
  EXPECT_NE(foreign.status, 0);
  EXPECT_NE(foreign.errors.find("refusing"), std::string::npos) << foreign.errors;
  EXPECT_EQ(readBytes(scratch.path() / "real" / "keep.txt"), "mine");
}
