#pragma once

// CChangeRecorder: what the project's running step has changed, for code that works inside a
// step and must know which objects its work reached (the save filter announces the objects its
// clean-ups deleted). The project keeps one only while its outermost step records a doing
// (CProjectSteps::ChangeRecorder): no step, a batch, temporary work or the undo lock leave it
// without one. Its answers come from the objects the step has reported so far.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CUpdateInfo;
class XIterator;

class CChangeRecorder final
{
public:
    explicit CChangeRecorder(CUpdateInfo &changes);
    CChangeRecorder(const CChangeRecorder &) = delete;
    CChangeRecorder &operator=(const CChangeRecorder &) = delete;

    /// The objects of class `classId` changed with change kind `kind` (1 created, 2 deleted,
    /// 8, or any other change bits) while the recorder lived, into `out`; false when the
    /// class has none.
    bool GetChangedObjects(int kind, int classId, XPtr<XIterator> *out) const;

private:
    CUpdateInfo &m_changes;
};

} // namespace kvx
