#pragma once

// Receives the answer to a runtime permission request.
class RuntimePermissionDelegate {
public:
    virtual ~RuntimePermissionDelegate();
    virtual void onPermissionGrantedResult(int requestCode, bool granted) = 0;
};
