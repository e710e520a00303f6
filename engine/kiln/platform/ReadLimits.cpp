/*
 * Measures input before a reader takes it in. Two linear scans find how deeply JSON or XML text
 * nests, keeping only a counter and a little state, so the measuring itself never recurses. Two
 * overloads ask the system for a file's size, by path or by open descriptor, and share one check
 * that compares it with the limit and logs a refusal. Nothing is kept between calls.
 */
#include "kiln/platform/ReadLimits.h"

#include <sys/stat.h>

#include <cstring>

#include "kiln/base/Log.h"

namespace kiln {
namespace {

bool sizeAllowed(const struct stat& st, const std::string& path, const char* reader)
{
    // Only a regular file's st_size tells how much there is to read, so pipes, devices and the
    // like pass here. The limit is inclusive: a file of exactly 67108864 bytes is accepted.
    if (!S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) <= ReadLimits::kMaxFileBytes)
        return true;
    log("%s: %s is %lld bytes, larger than the %zu a file may have; not read", reader, path.c_str(),
        static_cast<long long>(st.st_size), ReadLimits::kMaxFileBytes);
    return false;
}

// Where `needle` starts at or after `from`, or the end of the text.
size_t findFrom(const std::string& text, size_t from, const char* needle)
{
    const size_t at = text.find(needle, from);
    return at == std::string::npos ? text.size() : at;
}

}  // namespace

// Brackets are counted but not matched by kind, so "[}" returns to depth 0. For [[1],{"a":"]"}]
// the answer is 2, because the bracket inside the string is skipped.
int ReadLimits::jsonNesting(const std::string& text, int limit)
{
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit)
                    return limit + 1;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 test above keeps stray closers from driving the count negative, which
            // would hide the same number of later openers.
            --depth;
        }
    }
    return deepest;
}

int ReadLimits::xmlNesting(const std::string& text, int limit)
{
    int depth = 0, deepest = 0;
    size_t i = 0;
    const size_t n = text.size();
    while ((i = text.find('<', i)) != std::string::npos) {
        if (text.compare(i, 4, "<!--") == 0) {
            // A construct that is never closed makes findFrom give the text's size, so i lands
            // past the end and the check at the bottom of the loop stops the scan.
            i = findFrom(text, i + 4, "-->") + 3;
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = findFrom(text, i + 9, "]]>") + 3;
        } else if (text.compare(i, 2, "<?") == 0) {
            i = findFrom(text, i + 2, "?>") + 2;
        } else if (text.compare(i, 2, "<!") == 0) {
            i = findFrom(text, i + 2, ">") + 1;
        } else if (text.compare(i, 2, "</") == 0) {
            if (depth > 0)
                --depth;
            i = findFrom(text, i + 2, ">") + 1;
        } else {
            // A start tag: up to its '>', over quoted attribute values; one
            // that ends in "/>" closes itself. A tag cut short by the end of
            // the text still counts, as a parser would have entered it.
            size_t j = i + 1;
            char quote = 0;
            while (j < n && (quote || text[j] != '>')) {
                if (quote) {
                    if (text[j] == quote)
                        quote = 0;
                } else if (text[j] == '"' || text[j] == '\'') {
                    quote = text[j];
                }
                ++j;
            }
            // In "<a/>" the '>' is at j = 3 and text[2] is '/', so the depth stays as it was.
            // Testing j < n first keeps a cut-off tag from being taken for a closed one.
            const bool selfClosing = j < n && text[j - 1] == '/' && !quote;
            if (!selfClosing && ++depth > deepest) {
                deepest = depth;
                if (deepest > limit)
                    return limit + 1;
            }
            i = j + 1;
        }
        if (i >= n)
            break;
    }
    return deepest;
}

bool ReadLimits::fileSizeAllowed(const std::string& path, const char* reader)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return true;
    return sizeAllowed(st, path, reader);
}

bool ReadLimits::fileSizeAllowed(int fd, const std::string& path, const char* reader)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return true;
    return sizeAllowed(st, path, reader);
}

}  // namespace kiln
