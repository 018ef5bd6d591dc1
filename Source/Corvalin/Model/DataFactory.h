#pragma once

// XDataFactory: the project's object factory as persistent objects and their callers reach it.
// It makes objects by class id for their holders, hands out ids, keeps the running step's
// result code, indexes objects by their 64-bit key and hears about accesses to content that
// is loaded on demand. The project completes it with the undo records and update notes.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDataUnknown;
class XObject;
class XProject;

class XDataFactory : public virtual XObj
{
public:
    /// The persistent object at the root of the factory's tree (the project).
    virtual CDataUnknown *GetRoot() = 0;
    /// An object of that class and id under `holder`: `existing` (an object of this factory)
    /// is attached and announced; otherwise a new object is made through the class registry,
    /// attached and announced. Null, with result code -6 recorded, when nothing could be made.
    virtual XPtr<CDataUnknown> CreateObject(CDataUnknown *holder, int classId, int id,
                                            CDataUnknown *existing) = 0;
    /// The shared format object of that class equal to `prototype` (a property object or a
    /// format object of the class), made when none exists; null for a class that is not
    /// cached or a prototype that cannot describe one.
    virtual XPtr<CDataUnknown> GetCached(XObj *prototype, int classId) = 0;
    /// The project the factory belongs to; null for a factory that is no project.
    virtual XProject *GetProject() = 0;
    /// True while nothing is recorded (bulk work, reading).
    virtual bool IsRecordingOff() = 0;
    /// True while the factory works quietly: created and deleted objects are not announced.
    virtual bool IsQuiet() = 0;
    /// Records a result code for the running step unless one is already recorded; `force`
    /// always records.
    virtual void SetResult(int code, bool force) = 0;
    /// Index of objects by their 64-bit key.
    virtual void RegisterKey(XObject *object) = 0;
    virtual void UnregisterKey(XObject *object) = 0;

    // Objects filled wholesale by a copy
    /// Takes `object` out of its completed state before a copy fills it; nothing by default.
    virtual void BeginObjectCopy(CDataUnknown * /*object*/) {}
    /// Brings `object` into its completed state after a copy filled it; nothing by default.
    virtual void EndObjectCopy(CDataUnknown * /*object*/) {}
};

} // namespace kvx
