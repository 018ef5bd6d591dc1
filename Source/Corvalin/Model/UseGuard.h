#pragma once

// CDataUseGuard: a scoped pin on a persistent object. It keeps the object alive across work
// that may drop the object's ordinary references (attaching it to or detaching it from its
// holder) by adding one reference of its own.
//
// The pin changes the count with interlocked operations, unlike the plain AddRef and Release
// of persistent objects, and dropping it never destroys the object: the pin brackets work
// inside the object's own operations (Attach and Detach overrides), where destroying the object
// would pull it away from under its caller. Whoever owned the object before the pin owns it
// after.
//
// Attach overrides hold a pin across their work and end it with UnpinNoted, which records the
// object's arrival for undo; Detach overrides begin with the noting Pin, which records the
// departure, and end with Unpin.

namespace kvx {

class CDataUnknown;

class CDataUseGuard
{
public:
    CDataUseGuard() = default;
    /// Pins `object` (nothing for null).
    explicit CDataUseGuard(CDataUnknown *object) { Pin(object); }
    /// Drops a pin still held, without noting anything.
    ~CDataUseGuard() { Unpin(); }

    CDataUseGuard(const CDataUseGuard &) = delete;
    CDataUseGuard &operator=(const CDataUseGuard &) = delete;

    /// Adds one reference to `object`. A pin already held on another object is dropped first.
    /// Null pins nothing.
    void Pin(CDataUnknown *object);
    /// As Pin; with `noteDetaching` the object's factory then notes for undo that the object is
    /// detaching (a child record with the code -20), when the factory records.
    void Pin(CDataUnknown *object, bool noteDetaching);
    /// Drops the pin; the object is never destroyed here. Nothing when nothing is pinned.
    void Unpin();
    /// The object's factory first notes for undo that the object was attached (a child record
    /// with the code -36), then the pin is dropped. Nothing when nothing is pinned.
    void UnpinNoted();

    /// The pinned object, or null.
    CDataUnknown *Pinned() const { return m_object; }

private:
    CDataUnknown *m_object = nullptr;
};

} // namespace kvx
