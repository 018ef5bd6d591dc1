#pragma once

// XSaveFilter: what a writer sees of a save. The filter has prepared the project to write (the
// user's project, a full copy, or a new project holding a chart, a sub-chart or a selection);
// the writer asks it for that project, for the objects of a class that go with it, and writes
// its bytes through it.

#include "Smorvale/Model/XPtr.h"

namespace kvx {
class XIterator;
}

class XSaveFilter : public virtual kvx::XObj
{
public:
    /// Whether objects of `classId` are saved, as the prepared project's save choice answers;
    /// `out` receives the objects when the choice names them (none: all of the class). Without
    /// a prepared project `out` is emptied and the answer is false.
    virtual bool GetClassList(int classId, kvx::XPtr<kvx::XIterator> *out) = 0;
    /// The prepared project (not counted); null when nothing could be prepared.
    virtual kvx::XObj *GetRootObject() = 0;
    /// Appends `count` bytes to the sink: `count` when written, -1 when the sink failed; 0 for
    /// a count of 0 (the sink is not called).
    virtual long Write(const void *data, long count) = 0;

protected:
    ~XSaveFilter() override = default;
};
