#pragma once
#include <string>
#include <vector>

#include "kiln/ui/TextInputKeyboard.h"

// A platform keyboard for tests: installs itself for its lifetime, records
// every open and close ("open", "close") and types on demand into the box it
// is open on.
class RecordingKeyboard : public kiln::ui::TextInputKeyboard {
public:
    RecordingKeyboard();
    ~RecordingKeyboard() override;

    // Each does nothing while the keyboard is closed.
    void type(const std::string& text);
    void backspace();
    // Return: the keyboard closes and the box is told.
    void pressReturn();

    const std::vector<std::string>& events() const { return _events; }
    int opens() const;
    int closes() const;
    void clear() { _events.clear(); }

protected:
    void onOpen() override { _events.push_back("open"); }
    void onClose() override { _events.push_back("close"); }

private:
    std::vector<std::string> _events;
};
