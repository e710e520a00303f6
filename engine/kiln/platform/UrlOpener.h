#pragma once
#include <string>
#include <vector>

namespace kiln {

// Hands a web address to the system's browser. Only http:// and https://
// addresses are accepted (scheme in any case, something after it, no spaces
// or control characters); anything else is refused and logged.
//
// The program is started directly with the address as its only argument (no
// shell) and is not waited for; a background thread reaps it when it exits.
//
// Recording mode, on by default so that tests and headless runs never start
// a browser, keeps the accepted addresses instead. The desktop program turns
// it off when it runs with a window.
class UrlOpener {
public:
    static bool openURL(const std::string& url);
    static bool isAllowed(const std::string& url);

    static void setRecording(bool recording);
    static bool isRecording();
    static const std::vector<std::string>& recordedUrls();
    static void clearRecorded();

    // The program that opens addresses ("xdg-open"), looked up in PATH.
    static void setOpenerProgram(const std::string& program);
    static const std::string& getOpenerProgram();

    UrlOpener() = delete;
};

}  // namespace kiln
