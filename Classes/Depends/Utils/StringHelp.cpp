#include "Depends/Utils/StringHelp.h"

std::vector<std::string> StringHelp::split(std::string text, std::string separator)
{
    if (separator.empty())
        return {text};

    std::vector<std::string> parts;
    // With the separator appended, every part, the last included, ends at one.
    text += separator;
    std::string::size_type pos = 0;
    while (pos < text.size()) {
        std::string::size_type found = text.find(separator, pos);
        if (found == std::string::npos)
            break;
        parts.push_back(text.substr(pos, found - pos));
        pos = found + separator.size();
    }
    return parts;
}
