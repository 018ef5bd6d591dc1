#pragma once

// XChRecord: one box of an organisation, independent of the charts that draw it. Every chart of
// its hierarchy shows it with one box carrying the record's id; the record names at most one
// person. Its place in the organisation (superior, peers, the records below it) is read from
// its first box.

#include "Smorvale/Model/XChBackBone.h"

namespace kvx {

class XChHierarchy;
class XChPerson;
class XChScenario;

class XChRecord : public XChBackBone
{
public:
    /// The hierarchy holding the record into `out`; false (and null) when there is none.
    virtual bool GetHierarchy(XPtr<XChHierarchy> *out) = 0;
    /// The scenario above the hierarchy into `out`; false (and null) when there is none.
    virtual bool GetScenario(XPtr<XChScenario> *out) = 0;
    /// The number of steps up to the hierarchy; a top-level record answers 1.
    virtual int GetLevel() = 0;
    /// The record of the nearest box above the first box that shows a record, and that box's
    /// kind; the hierarchy and -1 at the top.
    virtual int GetSuperior(XPtr<XChBackBone> *out) = 0;
    /// 1 for the record of a co-manager box, otherwise the kind of the first box.
    virtual int GetKind() = 0;
    /// The record's box in `chart` (a chart of the hierarchy); false and null when none.
    virtual bool GetPosition(XObj *chart, XPtr<XChPosition> *out) = 0;
    /// The boxes that show the record, in the order they were linked.
    virtual void GetPositions(XPtr<XIterator> *out) = 0;
    /// The person the record names; false and null when none.
    virtual bool GetPerson(XPtr<XChPerson> *out) = 0;
};

// XChPerson: a person of a scenario, shown by the records that name it. Persons are kept by the
// persons' own code; the record only tells a person when it starts and stops naming it.
class XChPerson : public virtual XObj
{
public:
    /// `record` starts naming this person. Nothing by default.
    virtual void AttachRecord(XChRecord *record) { (void)record; }
    /// `record` stops naming this person. Nothing by default.
    virtual void DetachRecord(XChRecord *record) { (void)record; }
};

template <> struct XCastTraits<XChRecord> : XRememberedCast<XChRecord>
{};

} // namespace kvx
