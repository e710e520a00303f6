/*
 * Turns manifest text into a list of checked entries and a list of error messages. Each line has
 * its comment cut off, is split into words and is then read according to its first word; a blank
 * line adds nothing. The checks on a line stop at the first problem, so it yields either one entry
 * or one message. Later code can rely on the ranges and patterns tested here without testing them
 * again.
 */
#include "Manifest.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace assetgen {
namespace {

// The cast matters for bytes above 127, as in UTF-8 names: isspace is undefined for negative
// values.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Fields are separated by blanks. A field that opens with '"' runs to the next
// '"' and may hold blanks (a path with a space in its name); the quotes are
// not part of it. False, with the reason, for a quote left open or a closing
// quote that a blank or the line's end does not follow.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& problem) {
  std::size_t at = 0;
  while (at < line.size()) {
    if (isBlank(line[at])) {
      ++at;
      continue;
    }
    // Only a quote that opens a field is special here; in ab"c it is an ordinary character.
    if (line[at] == '"') {
      const std::size_t close = line.find('"', at + 1);
      if (close == std::string::npos) {
        problem = "a quoted field is not closed";
        return false;
      }
      if (close + 1 < line.size() && !isBlank(line[close + 1])) {
        problem = "a closing quote must be followed by a blank";
        return false;
      }
      // A pair of quotes with nothing between them adds an empty word, which still counts as a
      // field.
      words.push_back(line.substr(at + 1, close - at - 1));
      at = close + 1;
      continue;
    }
    std::size_t end = at;
    while (end < line.size() && !isBlank(line[end])) ++end;
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return true;
}

// Accepts digits only, so the result is never negative. Nine digits reach at most 999999999, which
// fits an int, so atoi cannot overflow. out is written only on success.
bool parseInt(const std::string& text, int& out) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  out = std::atoi(text.c_str());
  return true;
}

// Relative, inside the output folder, with no empty or ".." parts.
bool isSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  // Windows reads a backslash as a separator, and the split at '/' below would not see it.
  if (path.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  // The last part ends at path.size(), which puts start one past it and ends the loop. "a//b"
  // yields an empty part at index 2 and fails there.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool parseColour(const std::string& text, uint32_t& out) {
  // A '#' with six digits or with eight.
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  uint32_t value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return false;
    }
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  // Six digits mean an opaque colour: "#ff8000" reads as 0xff8000 and becomes 0xff8000ff. out is
  // set only after each digit has passed.
  if (text.size() == 7) value = (value << 8) | 0xffu;
  out = value;
  return true;
}

bool parseShape(const std::string& text, ManifestEntry::Shape& out) {
  using Shape = ManifestEntry::Shape;
  if (text == "rect") { out = Shape::Rect; return true; }
  if (text == "ellipse") { out = Shape::Ellipse; return true; }
  if (text == "round") { out = Shape::Round; return true; }
  if (text == "clear") { out = Shape::Clear; return true; }
  if (text == "frame") { out = Shape::Frame; return true; }
  return false;
}

// The messages in parseLine spell this limit out as 4096, so change them together.
constexpr int kMaxSide = 4096;

bool sizeInRange(int w, int h) { return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide; }

}  // namespace

Manifest Manifest::parse(const std::string& text) {
  Manifest manifest;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before anything is skipped, so blank and comment lines keep the reported numbers in
    // step with the file.
    ++number;
    // A comment starts at a '#' that opens the line (after any blanks) or that
    // a blank or the line's end follows, so "#rrggbbaa" stays a colour field;
    // a '#' inside a quoted field is part of it.
    std::size_t cut = std::string::npos;
    // '\r' is listed because getline leaves it at the end of lines from CRLF files.
    const std::size_t firstWord = line.find_first_not_of(" \t\r");
    bool quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
      if (line[at] == '"') quoted = !quoted;
      if (quoted || line[at] != '#') continue;
      const bool opensLine = at == firstWord;
      // In "a.png 8 8 rect #ff0000 # red" the first '#' is followed by 'f' and stays; the second
      // is followed by a blank and starts the comment.
      const bool blankAfter = at + 1 >= line.size() || std::isspace(static_cast<unsigned char>(line[at + 1]));
      if (opensLine || blankAfter) {
        cut = at;
        break;
      }
    }
    if (cut != std::string::npos) line.erase(cut);
    manifest.parseLine(line, number);
  }
  return manifest;
}

void Manifest::addError(int number, const std::string& message) {
  errors_.push_back("line " + std::to_string(number) + ": " + message);
}

// Builds the entry locally and appends it only after its last check, so entries_ never holds a
// half-read line.
void Manifest::parseLine(const std::string& line, int number) {
  std::vector<std::string> words;
  std::string problem;
  if (!splitWords(line, words, problem)) {
    addError(number, problem);
    return;
  }
  if (words.empty()) return;

  ManifestEntry entry;
  entry.line = number;
  // Quotes are already stripped, so a quoted "sheet" is taken as the keyword too.
  const std::string& head = words[0];

  if (head == "sound" || head == "font") {
    if (words.size() != 2) {
      addError(number, "'" + head + "' takes exactly one path");
      return;
    }
    entry.kind = head == "sound" ? ManifestEntry::Kind::Sound : ManifestEntry::Kind::Font;
    entry.path = words[1];
    if (!isSafeRelativePath(entry.path)) {
      addError(number, "path must be relative and stay inside the asset folder: " + entry.path);
      return;
    }
    entries_.push_back(entry);
    return;
  }

  if (head == "sheet") {
    if (words.size() != 8) {
      addError(number, "'sheet' takes: plist-path png-path frame-pattern first last width height");
      return;
    }
    entry.kind = ManifestEntry::Kind::Sheet;
    entry.path = words[1];
    entry.imagePath = words[2];
    entry.pattern = words[3];
    std::string probe;
    if (!isSafeRelativePath(entry.path) || !isSafeRelativePath(entry.imagePath)) {
      addError(number, "sheet paths must be relative and stay inside the asset folder");
      return;
    }
    // A trial run with number 0, only to test the pattern. SpriteSheet expands the same pattern
    // later without looking at the result, so a bad one has to be stopped here.
    if (!formatFrameName(entry.pattern, 0, probe)) {
      addError(number, "frame pattern needs exactly one %d or %0Nd: " + entry.pattern);
      return;
    }
    // Both numbers are parsed before they are compared. Neither can be negative, so the
    // subtraction cannot overflow. Frames 0 to 1023 pass as 1024 frames; 0 to 1024 are refused.
    if (!parseInt(words[4], entry.first) || !parseInt(words[5], entry.last) ||
        entry.first > entry.last || entry.last - entry.first >= 1024) {
      addError(number, "frame numbers must satisfy 0 <= first <= last, at most 1024 frames");
      return;
    }
    if (!parseInt(words[6], entry.width) || !parseInt(words[7], entry.height) ||
        !sizeInRange(entry.width, entry.height)) {
      addError(number, "frame size must be two whole numbers from 1 to 4096");
      return;
    }
    entries_.push_back(entry);
    return;
  }

  // A picture line.
  if (words.size() != 4 && words.size() != 5) {
    addError(number, "a picture line is: path width height shape [#rrggbbaa]");
    return;
  }
  entry.kind = ManifestEntry::Kind::Picture;
  entry.path = words[0];
  if (!isSafeRelativePath(entry.path)) {
    addError(number, "path must be relative and stay inside the asset folder: " + entry.path);
    return;
  }
  if (!parseInt(words[1], entry.width) || !parseInt(words[2], entry.height) ||
      !sizeInRange(entry.width, entry.height)) {
    addError(number, "size must be two whole numbers from 1 to 4096");
    return;
  }
  if (!parseShape(words[3], entry.shape)) {
    addError(number, "unknown shape '" + words[3] + "' (rect, ellipse, round, clear, frame)");
    return;
  }
  if (words.size() == 5) {
    if (!parseColour(words[4], entry.colour)) {
      addError(number, "colour must be #rrggbb or #rrggbbaa: " + words[4]);
      return;
    }
    // A separate flag is needed because "#00000000" is a valid colour equal to the field's
    // default.
    entry.hasColour = true;
  }
  entries_.push_back(entry);
}

// Expands the field by hand instead of passing the pattern to printf. With "run_%03d.png" and 7,
// at is 4, width is 3, "7" is padded to "007" and out becomes "run_007.png". out is untouched on
// failure.
bool Manifest::formatFrameName(const std::string& pattern, int number, std::string& out) {
  const std::size_t at = pattern.find('%');
  if (at == std::string::npos) return false;
  std::size_t pos = at + 1;
  int width = 0;
  if (pos < pattern.size() && pattern[pos] == '0') {
    ++pos;
    // Refuses "%0d" and "%00d"; a width without the leading zero, as in "%3d", fails at the test
    // for 'd' below.
    if (pos >= pattern.size() || pattern[pos] < '1' || pattern[pos] > '9') return false;
    width = pattern[pos] - '0';
    ++pos;
  }
  if (pos >= pattern.size() || pattern[pos] != 'd') return false;
  // A second '%' fails wherever it stands, so "%%" is no way to write a literal percent sign.
  if (pattern.find('%', pos + 1) != std::string::npos) return false;
  std::string digits = std::to_string(number);
  // The width is a minimum: 1234 in a "%03d" field keeps its four digits.
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  out = pattern.substr(0, at) + digits + pattern.substr(pos + 1);
  return true;
}

}  // namespace assetgen
