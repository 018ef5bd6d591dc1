#pragma once

// XRecache: the mapper handed to RemapRefs. After a copy between projects it answers, for an
// object of the source project, the object that stands for it in the target; when the project
// merges equal shared formats it answers the one object kept for each group of equals.

namespace kvx {

class XDataUnknown;

class XRecache
{
public:
    /// What takes the place of `cached`: `cached` itself when nothing replaces it, null when
    /// the reference must be dropped (it would otherwise point outside the project).
    virtual XDataUnknown *Recache(XDataUnknown *cached) = 0;

protected:
    ~XRecache() = default;
};

} // namespace kvx
