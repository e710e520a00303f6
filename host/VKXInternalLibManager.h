#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kiln {
class Image;
}

// The phone's system services (album, rating, mail, dialogs) as the game
// sees them. Two forms, chosen at start-up:
//   - the desktop form (default): an honest local equivalent. saveToAlbum
//     writes the picture as a PNG into <pictures folder>/<album name>/ and
//     answers by what happened; rateUs logs, records and traces "rate"; the
//     rest log. hasRated answers from the stored setting "rated" (the game
//     sets it when the player chooses to rate).
//   - the recording form (setRecording(true), for tests): nothing leaves
//     the process; every call is recorded, saveToAlbum answers
//     setRecordedAlbumAnswer's value.
// Both forms keep the list of calls.
class VKXInternalLibManager {
public:
    using AlbumCallback = std::function<void(bool saved)>;

    struct Call {
        std::string name;
        std::vector<std::string> args;
    };

    static VKXInternalLibManager* getInstance();
    virtual ~VKXInternalLibManager();

    // In this order, as the phone's facade declares them.
    virtual void popAlertDialog(const std::string& title, const std::string& message);
    // No network service is used on the desktop: false.
    virtual bool checkNetworkAvailable();
    // A screen of 7 inches or more (DeviceInfo) counts as a tablet.
    virtual bool isTablet();
    // The callback gets the result before saveToAlbum returns. The image is
    // only read. The file is "<album name>_NNNN.png", NNNN the first number
    // not yet taken in the album folder. Traced as "album" {"ok", "path",
    // "bytes"}.
    virtual void saveToAlbum(kiln::Image* image, const AlbumCallback& callback, const std::string& albumName);
    virtual void rateUs();
    virtual void sendEmail(const std::string& subject, const std::string& body);
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& body, const std::string& path);
    virtual void endSession();
    virtual bool hasRated();

    void setRecording(bool recording) { _recording = recording; }
    bool isRecording() const { return _recording; }
    void setRecordedAlbumAnswer(bool saved) { _recordedAlbumAnswer = saved; }

    // Where album folders go. Default: $XDG_PICTURES_DIR, else ~/Pictures.
    void setPicturesFolder(const std::string& dir);
    std::string getPicturesFolder() const;
    // The file the last successful save wrote ("" if none).
    const std::string& getLastSavedPath() const { return _lastSavedPath; }

    const std::vector<Call>& getCalls() const { return _calls; }
    bool wasCalled(const std::string& name) const;
    // The desktop form, the default folder, no calls (tests).
    void reset();

protected:
    VKXInternalLibManager() = default;

private:
    void record(const std::string& name, std::vector<std::string> args = {});
    bool writeToAlbum(const kiln::Image* image, const std::string& albumName, std::string& path, long long& bytes);

    bool _recording = false;
    bool _recordedAlbumAnswer = true;
    std::string _picturesFolder;  // "" for the default
    std::string _lastSavedPath;
    std::vector<Call> _calls;
};
