#pragma once
#include <string>

#include "kiln/base/Ref.h"

namespace kiln {

// A string that can travel where the engine hands objects around as Ref*,
// such as a notification's payload. Receivers read it with a dynamic_cast,
// which gives none for any other kind of object.
class StringRef : public Ref {
public:
    // Handed to the frame's pool.
    static StringRef* create(const std::string& text);

    const std::string& getString() const { return _text; }

private:
    explicit StringRef(std::string text) : _text(std::move(text)) {}

    std::string _text;
};

}  // namespace kiln
