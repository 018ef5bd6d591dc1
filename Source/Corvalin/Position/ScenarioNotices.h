#pragma once

// CScenarioNotices: what the field-definition notices that a scenario passes down through its
// hierarchies, charts and sub-charts do to a box (a person answers its own, in Persons/). A box
// keeps values of its own only for the fields whose values are kept per box (formula fields); the
// other fields read the value of the box's person. So when a field definition is made, deleted or
// changes whose values it keeps, the boxes make, drop or hand over their own values. Only record
// boxes (co-managed, assistant and subordinate boxes) hold values; every other box ignores these
// notices.
//
// Everything is done through the factory, so each change is one undo item of the step the
// field definition's change runs in.
//
// Declared here, with the box that passes these notices on; the scenario's folder answers them
// (Scenarios/ScenarioNotices.cpp), for a value handed between a person and a box goes over
// with a full copy of it.

namespace kvx {

class CDataUnknown;
class CFieldOwnerChanges;
class CPosition;
class XObj;

class CScenarioNotices
{
public:
    /// A box joined its chart: it makes its own value of every field kept per box, a clone a
    /// copy of its partner's (not while a file is read, whose boxes bring their stored values).
    static void BoxAttached(CPosition &box);
    /// A field definition was made: a box keeps its own value of a field kept per box.
    static void FieldCreated(CPosition &box, CDataUnknown *fieldDef);
    /// A field definition was deleted: the box's value and format of it go.
    static void FieldDeleted(CPosition &box, CDataUnknown *fieldDef);
    /// The field's values are about to be kept by `newOwner` (3: per box): then the box makes
    /// its own value of it, holding what the box's person holds for it.
    static void FieldOwnerChanging(CPosition &box, XObj *fieldDef, int newOwner);
    /// The same for a field whose owner was `oldOwner` when the change came (a batch of owner
    /// changes done after the fields changed, SubCharts/OwnerChangeBatch.h).
    static void FieldOwnerChangingFrom(CPosition &box, XObj *fieldDef, int newOwner,
                                       int oldOwner);
    /// FieldOwnerChangingFrom for each of `changes` in turn (one walk of a sub-chart hands the
    /// same changes to every box). Where the box enters an empty value in its table for every
    /// field, the entries are one undo item; otherwise each change goes as on its own.
    static void FieldOwnersChangingFrom(CPosition &box, CFieldOwnerChanges &changes);
    /// The field's values were kept by `oldOwner` (3: per box): then the box of the
    /// scenario's first chart hands its value to its person, and every box lets its own go.
    static void FieldOwnerChanged(CPosition &box, XObj *fieldDef, int oldOwner);

    CScenarioNotices() = delete;
};

} // namespace kvx
