#pragma once

// XTrackingLog: what the project's change tracking offers the project while an undo step
// records: whether it tracks now, and a copy of every field, reference and child record that
// the project appends to the running step's doing, with the same arguments in the same order.

namespace kvx {

class CDataUnknown;

class XTrackingLog
{
public:
    /// Whether changes are tracked now.
    virtual bool IsActive() = 0;

    virtual void RecordFieldChange(CDataUnknown *object, int tag, const void *oldData,
                                   const void *newData, int oldCount, int newCount) = 0;
    virtual void RecordFieldOld(CDataUnknown *object, int tag, const void *oldData,
                                int count) = 0;
    virtual void RecordFieldNew(CDataUnknown *object, int tag, const void *newData,
                                int count) = 0;
    virtual void RecordRefChange(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                                 CDataUnknown *newRef) = 0;
    virtual void RecordRefOld(CDataUnknown *object, int tag, CDataUnknown *oldRef) = 0;
    virtual void RecordRefNew(CDataUnknown *object, int tag, CDataUnknown *newRef) = 0;
    virtual void RecordRefChangeReversed(CDataUnknown *object, int tag, CDataUnknown *newRef,
                                         CDataUnknown *oldRef) = 0;
    virtual void RecordChildChange(CDataUnknown *object, int code, CDataUnknown *linked,
                                   int state) = 0;

protected:
    ~XTrackingLog() = default;
};

} // namespace kvx
