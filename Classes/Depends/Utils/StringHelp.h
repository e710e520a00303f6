#pragma once
#include <string>
#include <vector>

class StringHelp {
public:
    // Cuts the text at every occurrence of the separator. Empty pieces stay,
    // so there is always one piece more than there are separators: "a,,"
    // gives "a", "" and "". An empty separator cuts nothing and gives the
    // text as the one piece.
    static std::vector<std::string> split(std::string text, std::string separator);
};
