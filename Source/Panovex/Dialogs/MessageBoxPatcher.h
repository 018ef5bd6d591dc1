#pragma once
// CMessageBoxPatcher: the scoped object that code around a message box makes so that the box
// looks like the system's own dialogs. Message boxes here are Qt dialogs shown through the
// prompter in the application's style already, so there is nothing to catch or re-skin and
// the object does nothing. It keeps no process-wide pointer: nested patchers are harmless and
// none can be left pointing at one that has gone.

namespace kvx {

class CMessageBoxPatcher
{
public:
    // Declared with bodies: a patcher is made for its scope alone, never read.
    CMessageBoxPatcher() {}
    ~CMessageBoxPatcher() {}
    CMessageBoxPatcher(const CMessageBoxPatcher &) = delete;
    CMessageBoxPatcher &operator=(const CMessageBoxPatcher &) = delete;
};

} // namespace kvx
