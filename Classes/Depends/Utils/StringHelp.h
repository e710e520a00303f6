#pragma once
#include <string>
#include <vector>

class StringHelp {
public:
    // Cuts the text at every occurrence of the separator. Empty parts stay,
    // so there is always one part more than there are separators: "a,,"
    // gives "a", "" and "". An empty separator cuts nothing and gives the
    // text as the one part.
    static std::vector<std::string> split(std::string text, std::string separator);
};
