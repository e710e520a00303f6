#pragma once
// Intrusive reference counting. A new object starts with one reference held
// by its creator; autorelease() hands that reference to the frame's pool,
// which drops it when the frame ends.
namespace kiln {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

}  // namespace kiln
