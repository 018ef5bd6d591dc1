#pragma once

// CDataUnknown: the base of every persistent chart object (the project, charts, positions,
// persons, field definitions, designs, shared formats...). It gives each object its identity in
// the project (class id and object id), its holder (the object containing it), the project's
// object factory, one 32-bit state word, a plain reference count, and the default behaviour of
// XDataUnknown, XProped and XObject.
//
// Persistent objects are made only by the class registry through the factory: constructors
// are protected and every class has a nested Creator (see DataHolder.h). The objects live in
// the engine's private heap.
//
// Life cycle: constructed (deleted and new, count 0) -> Attach through its holder (attached,
// unmarked) -> Delete (deleted; the object holds its holder, and so every holder above, for
// as long as it lives, so that undo can attach it again) -> the last Release runs Finalize once
// and destroys the object. A part that someone still holds when its holder's last reference
// goes (a cell of a layout released) is deleted by the holder's Finalize and answers as
// detached from then on: no holder, nothing kept alive. A project and its objects are used by
// one thread at a time: the count is not interlocked.

#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/RecordError.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProped.h"
#include "Smorvale/Model/XProperty.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

/// The error a format object reports to its project when a property cannot give it a value.
inline constexpr int formatTakeError = -4;

class CDataFactory;

/// State bits the engine keeps beside those of EDataState (the bits EDataState leaves free).
/// A deleted object holding one reference to its holder, so that every holder above it stays.
inline constexpr std::uint32_t dsHolderHeld = 0x02000000u;
/// A field value made part of its holder by the change being applied to it.
inline constexpr std::uint32_t dsJoinedNow = 0x01000000u;
/// The object's last reference is going: it finalises and is destroyed. A part it deletes
/// meanwhile cannot keep it (see holdHolder) and forgets it instead.
inline constexpr std::uint32_t dsLastRelease = 0x04000000u;

class CAuxFmt;
class CBoxDesign;
class CChart;
class CClamping;
class CDataCached;
class CDataHolder;
class CDataUseGuard;
class CDesignItem;
class CDesignList;
class CDesignMap;
class CDrawing;
class CFieldDef;
class CFieldFmt;
class CFieldVal;
class CHierarchy;
class CPerson;
class CPictureUrl;
class CPosition;
class CProfile;
class CRecord;
class CSubChart;
class CTrackDoing;
class CTrackItem;
class CTracking;
struct EngineHeapGroup;

// The parties of property enumeration (EnumProps).

// Chooses the properties that are handed on: first by kind, then by the filled property.
class IXPropSelector : public virtual XObj
{
public:
    /// The kinds this selector is limited to into `ids`; answers their number (default none).
    virtual int getPropIds(const EXProperty *&ids)
    {
        ids = nullptr;
        return 0;
    }
    /// Looks at (and may adjust) a filled property before it is handed on; false refuses it.
    virtual bool preAnalyze(XProperty *) { return true; }
    /// Whether properties of kind `id` are wanted; by default, whether getPropIds lists it.
    virtual bool hasPropId(EXProperty id);
};

// Receives the enumerated properties. The property stays the enumerator's: a receiver that
// keeps it takes its own reference.
class IXPropSink
{
public:
    /// One filled property; the answer tells whether the receiver took it.
    virtual bool analyze(XProperty *property) = 0;

protected:
    ~IXPropSink() = default;
};

// Lets a caller take kinds out of the enumeration and narrow what the properties define.
class IXPropFilter
{
public:
    /// True: kind `id` of `owner` is handled elsewhere and is skipped.
    virtual bool SkipProp(EXProperty id, XObj *owner) = 0;
    /// May propose, in `*members`, a new defined-members word for a filled property of kind
    /// `id` (answering true). A proposal naming a member the property does not define is not
    /// applied.
    virtual bool NarrowFlags(EXProperty id, std::uint32_t *members) = 0;

protected:
    ~IXPropFilter() = default;
};

class CDataUnknown : public XDataUnknown, public XProped, public XObject, public CObj
{
public:
    using EExtAction = kvx::EExtAction;

    /// Storage from the engine's private heap. A size of 0 or an exhausted heap gives null, and
    /// `new` then gives null without constructing anything.
    static void *operator new(std::size_t size) noexcept;
    /// The same, placed with the other objects of `group` (objects read one after the other).
    static void *operator new(std::size_t size, EngineHeapGroup group) noexcept;
    static void operator delete(void *block) noexcept;
    static void operator delete(void *block, EngineHeapGroup group) noexcept;

    // XObj
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override;
    unsigned long Release() override;

    // XDataUnknown
    int GetLoadState() override;
    void SetLoadState(int state) override;
    int GetClassId() override;
    int GetId() override;
    void DoEnum(XDataIterator &iterator) override;
    void Finalize() override;
    /// Fills `property` (its own kind says which). The base empties it (no members defined,
    /// none applicable) and answers false.
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    /// What is wrong with a record read from outside, asked before any record of the object is
    /// stored; a class whose stored form is a table answers from it. The base takes every record.
    virtual ERecordFault CheckField(int tag, const void *data, int count);
    /// A record read from outside checked as CheckField checks it and, when sound, stored as
    /// ExchAttr stores it; answers the fault (nothing stored unless it is None). A class whose
    /// stored form is a table finds the record's row once for both.
    virtual ERecordFault ReadCheckedField(int tag, const void *data, int count);

    // The engine's classes that lower folders keep without knowing them: a value's holder (a
    // box or a person), a part or child found by its class id, the chart a sub-chart or a
    // drawing lies in, the hierarchy of a record, a field definition the project's lists keep,
    // a drawing or a box's field format found among children, the tracking that holds track
    // items and their doings and those children, a design map (a box design among them), design
    // list or design item found by its class id, a cached format, a picture format, a field's
    // rule set, a profile, a hierarchy's line ends format. Each class answers itself (a design
    // map, a design item and a cached format for their derived classes too); every other object
    // null. A question of the object's class, answered without a run-time cast
    // (AsFieldDefinition answers the engine's class, the model's AsFieldDef its interface).
    virtual CPosition *AsBox() { return nullptr; }
    virtual CPerson *AsPerson() { return nullptr; }
    virtual CChart *AsChart() { return nullptr; }
    virtual CSubChart *AsSubChart() { return nullptr; }
    virtual CHierarchy *AsHierarchy() { return nullptr; }
    virtual CRecord *AsRecord() { return nullptr; }
    virtual CFieldVal *AsFieldVal() { return nullptr; }
    virtual CFieldDef *AsFieldDefinition() { return nullptr; }
    virtual CDrawing *AsDrawing() { return nullptr; }
    virtual CFieldFmt *AsFieldFmt() { return nullptr; }
    virtual CTracking *AsTracking() { return nullptr; }
    virtual CTrackItem *AsTrackItem() { return nullptr; }
    virtual CTrackDoing *AsTrackDoing() { return nullptr; }
    virtual CDesignMap *AsDesignMap() { return nullptr; }
    virtual CBoxDesign *AsBoxDesign() { return nullptr; }
    virtual CDesignList *AsDesignList() { return nullptr; }
    virtual CDesignItem *AsDesignItem() { return nullptr; }
    virtual CDataCached *AsCached() { return nullptr; }
    virtual CPictureUrl *AsPictureUrl() { return nullptr; }
    virtual CClamping *AsClamping() { return nullptr; }
    virtual CProfile *AsProfile() { return nullptr; }
    virtual CAuxFmt *AsAuxFmt() { return nullptr; }
    void SetKeyNumber(int number) override;
    std::unique_ptr<IExternAction> GetExternActionPtr(EExtAction action) override;
    bool IsMarked() override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void RemapRefs(XRecache &mapper) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnObjectCreated(XDataUnknown *subject) override;
    void OnFieldTypeChanging(XObj *fieldDef, int newType) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void OnFieldKindChanging(XObj *fieldDef, int newKind) override;
    void OnFieldKindChanged(XObj *fieldDef, int oldKind) override;
    void OnFieldFlagChanging(XObj *fieldDef) override;
    void OnFieldFlagChanged(XObj *fieldDef) override;
    void ApplyTypeChanges(const std::map<XObj *, const ITypeChange *> &changes) override;
    void ApplyValueSubstitutions(int fieldDefId,
                                 std::shared_ptr<nsField::Score> substitutions) override;

    // XProped
    /// Forwards to GetProp (property, mode).
    bool GetProp(bool mode, XProperty *property) override;
    /// For each kind GetPropIds lists, in list order: the selector may refuse the kind, the
    /// filter may declare it handled elsewhere; otherwise a property of that kind is made and
    /// filled by GetProp (kinds this engine cannot make, and kinds the object does not fill,
    /// are passed over). The filter may then narrow the filled property's defined members, the
    /// selector may refuse it, and the sink receives what is left. Every part is optional.
    void EnumProps(bool mode, IXPropSink *sink, IXPropSelector *selector,
                   IXPropFilter *filter) override;
    /// The kinds the object carries; the base carries none (0 and a null array).
    int GetPropIds(const int **ids) override;

    // XObject
    std::int64_t GetKey64() override;
    bool IsDeleted() override;
    XProject *GetProject() override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;
    bool GetValueWatched(XVariant &out) override;
    void SetFlags(unsigned bits, bool on) override;
    unsigned GetFlags() override;

    /// Takes the object out of the chart: the first call detaches it, flags it deleted and
    /// hands it to its holder's RemoveChild; a second call on a deleted object that is still
    /// flagged attached (the holder's RemoveChild calling back) clears the attached flag and
    /// keeps its holders alive. A deleted, unattached object is left alone. The object holds a
    /// reference to itself throughout, so the call may destroy it at its end.
    static void Delete(CDataUnknown *object);

    /// Marks (true) or unmarks (false) the object; changes no other bit.
    void SetMark(bool marked);
    /// The stamp of the stamped mark pass that marked the object last (0: none).
    std::uint32_t GetPassStamp() const { return m_passStamp; }
    /// Marks the object for the stamped pass `stamp` (the mark and the stamp).
    void SetPassStamp(std::uint32_t stamp)
    {
        m_state &= ~std::uint32_t(dsUnmarked);
        m_passStamp = stamp;
    }
    /// Forgets the stamp (keeps the mark).
    void ClearPassStamp() { m_passStamp = 0; }
    /// Takes the mark and the pass stamp of `source` (a part made from it during a pass).
    void TakeMarkOf(const CDataUnknown &source)
    {
        m_state = (m_state & ~std::uint32_t(dsUnmarked)) | (source.m_state & dsUnmarked);
        m_passStamp = source.m_passStamp;
    }
    /// Runs `action` on this object and on every object below it, depth first, each object
    /// before its children; the children are those the objects' WriteFields hand out, except
    /// the ones that exist only in the written form (see IsLiveObjectWalk).
    void forAllData(XDataAction &action);
    /// The same walk, not entering the objects `enters` answers false for: the action still
    /// runs on them, but not on the objects below them.
    void forAllData(XDataAction &action, bool (*enters)(CDataUnknown *object));
    /// Whether `action` is the walk of forAllData rather than a writer: an object whose written
    /// form lists children it holds no object for (empty values) hands such a walk only the
    /// objects it holds.
    static bool IsLiveObjectWalk(const XAction &action);
    /// What WriteFields hands out without the attributes: the objects referred to and the
    /// children, in the same order, for walks that follow objects only (forAllData, the mark
    /// pass). By default WriteFields itself; a class whose attributes name no object hands out
    /// its references and children alone.
    virtual void WriteObjectLinks(XAction &action);

    /// The watched forms: objects whose content arrives on demand tell the factory before the
    /// plain operation runs (bit 16: value access, bit 17: child access).
    bool QueryNotified(int classId, int id, XPtr<XObj> *out);
    void GetChildrenWatched(int classId, XPtr<XIterator> *out);
    void WriteNotified(const XVariant &value);
    void ReadNotified(XProperty *property);
    /// Stores one attribute through ExchAttr; answers its change mask.
    int SetFieldValue(int tag, const void *data, int count);

    /// Records `code` as the running step's result through the factory; a code recorded
    /// earlier in the step stays. Nothing without a factory.
    void ReportStatus(int code);
    /// For SetKeyNumber overrides: stores `number` in `*where`, the member the object's key is
    /// made from, and keeps the factory's key index in step. A live object (attached, not
    /// deleted) that has a key is taken out of the index under its old key and filed under
    /// the new one; any other object is filed by Attach, so only the number changes.
    void StoreKeyNumber(int number, std::int32_t *where);
    /// The id of the project's shared format object of class `classId` equal to `prototype`
    /// (a property or a format object of the class), made when none exists; into `out` the
    /// object itself when asked. -1, and `out` null, when there is none: no factory or cache,
    /// a class that is not shared, or a prototype that cannot describe one.
    int CachedIdOf(XObj *prototype, int classId, XPtr<CDataUnknown> *out = nullptr);

    /// What ApplyFormatProp did.
    enum class EFormatApply {
        NothingToApply, ///< the property defines none of the members asked for
        Stored,         ///< the field now refers to the shared format of the merged values
        Refused,        ///< nothing stored: the values could not be completed or shared
    };
    /// The common step of SetProp for a field (`tag`) that refers by id to a shared format
    /// object of class `classId`. The members of `property` named in `members` are applied:
    /// the members asked for but not defined by the property are taken from `current`, the
    /// format the field refers to now; the shared format equal to the result is found or made
    /// and its id stored through SetFieldValue, which records the change. When members are
    /// missing and `current` cannot give them, or no shared format can be had, nothing is
    /// stored (the field keeps its reference) and the factory is told the failed take
    /// (formatTakeError, the code a format object reports when a property cannot fill it).
    EFormatApply ApplyFormatProp(XProperty *property, CDataUnknown *current, int tag, int classId,
                                 std::uint32_t members);

    CDataUnknown *GetHolder() const { return m_holder; }
    CDataHolder *GetFactory() const { return m_factory; }
    /// The factory as a project's recording factory; null for a plain holder or none.
    CDataFactory *GetDataFactory() const;
    /// The whole state word (for the factory, diagnostics and tests).
    std::uint32_t GetState() const { return m_state; }
    /// The plain reference count.
    std::int32_t GetRefCount() const { return plainCount(); }

protected:
    friend class CDataUseGuard; // pins change the count with interlocked operations
    friend class CFinalMark;    // marks a project's objects new before it is taken apart

    CDataUnknown(CDataUnknown *holder, int id);
    ~CDataUnknown() override;

    CDataUnknown(const CDataUnknown &) = delete;
    CDataUnknown &operator=(const CDataUnknown &) = delete;

    /// Hands a filled property of kind `id` on as EnumProps does: the filter may narrow its
    /// defined members, the selector may refuse it, and the sink receives what is left.
    static void HandOnProp(EXProperty id, XProperty *property, IXPropSink *sink,
                           IXPropSelector *selector, IXPropFilter *filter);

    /// The factory itself has no holder and is its own factory.
    void setOwnFactory(CDataHolder *factory) { m_factory = factory; }
    /// Moves the object to another holder of the same factory (a box moved in its tree, an item
    /// re-parented; the holders' child lists are the caller's to keep in step).
    void setHolder(CDataUnknown *holder);
    /// Re-parents the object without deleting it and without recording a step: it leaves its
    /// old holder's lists (RemoveChild, while flagged unattached), takes `holder` and `id`, is
    /// flagged live and attached, and is offered to the new holder (AcceptChild). Answers
    /// whether the new holder took it; when not (or without a holder) it stays unattached.
    /// For objects that move between lists of one structure (a layout item between a cell and
    /// its layout's palette); the object is kept alive throughout.
    bool moveToHolder(CDataUnknown *holder, int id);
    void setStateBits(std::uint32_t bits) { m_state |= bits; }
    /// Gives the object another id; only while it is out of its holder's lists (a sub-chart
    /// takes the id of the box it is linked to).
    void setObjectId(int id) { m_id = id; }
    void clearStateBits(std::uint32_t bits) { m_state &= ~bits; }

    /// Tells the factory about an access of that kind when the object asks for it.
    void notifyAccess(std::uint32_t kind);

private:
    /// A deleted object keeps its holder alive (and through it every holder above, each
    /// deleted one keeping its own), so that undo can attach it again. A holder in its last
    /// release cannot be kept: the object forgets it and stands detached.
    void holdHolder();
    void releaseHolder();

    std::int32_t m_id;
    CDataUnknown *m_holder; ///< not counted; null for the project
    CDataHolder *m_factory; ///< not counted; null without a holder
    std::uint32_t m_state = initialDataState;
    /// The stamp of the stamped mark pass that marked the object last (0: none; see CMarker).
    /// It fills the four bytes the members above leave at the object's end.
    std::uint32_t m_passStamp = 0;
};

// CDataHolded: a persistent object whose content is written in three parts: the objects it
// refers to, its own attributes, the end mark, then its children.
class CDataHolded : public CDataUnknown
{
public:
    /// WriteHeader, WriteOwnFields, the end mark (tag -1, no data, count 0), WriteChildren.
    void WriteFields(XAction &action) override;

    /// Reports every object this one refers to (XAction::OnReference).
    virtual void WriteHeader(XAction &action);
    /// Reports the object's own attributes as (tag, data, count).
    virtual void WriteOwnFields(XAction &action);
    /// Reports the object's children (XAction::OnChild).
    virtual void WriteChildren(XAction &action);

protected:
    /// WriteObjectLinks for a class whose WriteOwnFields reports attributes only: WriteHeader
    /// (which a walk of the live objects, taking children only, does without) and WriteChildren.
    void writeHeaderAndChildren(XAction &action)
    {
        if (!IsLiveObjectWalk(action))
            WriteHeader(action);
        WriteChildren(action);
    }

    CDataHolded(CDataUnknown *holder, int id)
        : CDataUnknown(holder, id)
    {}
    ~CDataHolded() override;
};

} // namespace kvx
