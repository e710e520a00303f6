#pragma once
#include <functional>
#include <string>
#include <vector>

class RuntimePermissionDelegate;

// Runtime permissions. A desktop has nothing to ask, so every request is
// answered, always on the NEXT frame (never inside the request, as a phone's
// dialog never answers at once): granted by default, refused after
// setAnswer(false) (the program's --permissions refuse, or a test).
//
// The answer goes to the answer callback when one is set, else to the
// registered delegate; it is traced as "permission" {"code", "granted"}. A
// delegate that is also an engine object is kept alive until its answer has
// been delivered. A director reset drops answers not yet given.
class RuntimePermissionManager {
public:
    using Callback = std::function<void(int requestCode, bool granted)>;

    static RuntimePermissionManager* getInstance();

    void setDelegate(RuntimePermissionDelegate* delegate);
    RuntimePermissionDelegate* getDelegate() const { return _delegate; }
    // Forgets the delegate if it is this one (a screen leaving).
    void removeDelegate(RuntimePermissionDelegate* delegate);
    void setPermissionCallback(Callback callback) { _callback = std::move(callback); }

    // The mask is what the phone would be asked for; here it is only logged.
    void requestRuntimePermissions(int requestCode, unsigned mask);

    void setAnswer(bool granted) { _grant = granted; }
    bool getAnswer() const { return _grant; }
    // Off (tests): like a phone whose question the player leaves open, a
    // request is recorded but never answered, and its receivers are not
    // kept alive.
    void setAnswering(bool answering) { _answering = answering; }
    bool isAnswering() const { return _answering; }

    struct Request {
        int requestCode;
        unsigned mask;
    };
    const std::vector<Request>& getRequests() const { return _requests; }

    // Default answer, answering, no delegate, no callback, no record (tests).
    void reset();

private:
    RuntimePermissionManager() = default;
    void answer(int requestCode, bool granted, RuntimePermissionDelegate* delegate, Callback callback);

    RuntimePermissionDelegate* _delegate = nullptr;
    Callback _callback;
    bool _grant = true;
    bool _answering = true;
    std::vector<Request> _requests;
    unsigned _nextKey = 1;
};
