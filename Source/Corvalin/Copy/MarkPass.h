#pragma once

// The mark pass over a project's objects: an overseer names the root and the extra roots of
// the project, a controller marks each of them, and a marker walks everything reachable from
// a marked object (its children and the objects it refers to) and marks it too. A marked copy
// then copies the content of marked objects only, and the viewer-format save writes them.

#include "Corvalin/Persons/HeldValuesWalk.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XPtr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

class CDataUnknown;
class XDataFactory;

// The receiving side of a marker walk.
class XStorage
{
public:
    /// An object about to be walked; false leaves it (and what only it reaches) alone.
    virtual bool BeginObject(int classId, int id, bool nested) = 0;
    /// One attribute of the object being walked.
    virtual void WriteField(int tag, const void *data, int count) = 0;
    /// The object's walk ended.
    virtual void EndObject(int classId, int id, bool nested) = 0;
    /// Whether the nested walk may hand this storage a value that a holder keeps in its table
    /// of values (begun and ended as a field value, with the value's own records) without
    /// making its object: while it begins, CMarker::GetBeginning is null. False by default: a
    /// copy makes the value's counterpart from its object.
    virtual bool TakesTableValues() const { return false; }
    /// Such a value whole, for a storage that takes it in one call: what beginning a field
    /// value of `id` (nested), its one record (`tag`, `data`, `count`; none when `tag` is
    /// endOfAttributesTag), the end of its attributes and its end would hand on. False
    /// (nothing done, by default): the value is begun, written and ended call by call.
    virtual bool WriteTableValue([[maybe_unused]] int id, [[maybe_unused]] int tag,
                                 [[maybe_unused]] const void *data, [[maybe_unused]] int count)
    {
        return false;
    }
    /// Whether every box this storage makes gets, when it is made, the connectors a new box
    /// has by itself, so that the nested walk need not hand it the connectors a box only
    /// implies (made fresh for the walk, they hold nothing of their own). False by default.
    virtual bool GivesBoxesConnectors() const { return false; }
    /// Whether the storage keeps what the nested walk of a fresh connector (one a box only
    /// implies, made for the walk) wrote into it, to write it again for the same id: such a
    /// connector's records depend on its id alone. False by default.
    virtual bool KeepsImpliedConnectors() const { return false; }
    /// What was kept for a fresh connector of `id` written again, as its nested walk would
    /// write it; false (nothing written) when nothing is kept for that id.
    virtual bool WriteImpliedConnector([[maybe_unused]] int id) { return false; }
    /// Around the nested walk of a fresh connector of `id`: what it writes is kept.
    virtual void BeginKeptConnector([[maybe_unused]] int id) {}
    virtual void EndKeptConnector([[maybe_unused]] int id) {}

protected:
    XStorage() = default;
    ~XStorage() = default;
};

// Supervises a mark pass over one project.
class IMarkedOverseer
{
public:
    /// Before marking: 0, or an error code that skips the marking.
    virtual int OnMarkBegin() = 0;
    /// Before a stamped marking (CMarker::SetPassStamp), which tells the objects it marks from
    /// those an earlier pass marked without unmarking any first: by default OnMarkBegin.
    virtual int OnStampedMarkBegin() { return OnMarkBegin(); }
    /// After marking: 0 or an error code.
    virtual int OnMarkEnd() = 0;
    /// The object marking starts from.
    virtual XObj *GetMarkRoot() = 0;
    /// Appends the further roots; false when there is nothing to collect from.
    virtual bool CollectMarkRoots(std::vector<XObj *> &roots) = 0;
    /// Reserved; the standard overseer does nothing.
    virtual void OnMarkNotice(XObj *object) = 0;

protected:
    ~IMarkedOverseer() = default;
};

// The marker of marked saves and copies: an action over a storage. Marking an object that is
// not marked yet asks the storage to begin it; when the storage agrees, the object is marked,
// writes itself into the marker, and the storage ends it. The objects it refers to and its
// children are then marked the same way; attributes are dropped. The walk keeps its own list
// of pending objects, so deep trees do not deepen the call stack.
//
// The nested walk hands a whole tree to the storage: every object is begun and ended (nested),
// its children walked in between; only a marked object's attributes reach the storage, so an
// unmarked object is walked through to its marked descendants without content of its own.
//
// A stamped marker (SetPassStamp) needs no unmarking of the tree first: a live object (attached,
// not deleted) counts as marked when it carries the pass's stamp besides its mark; any other
// object keeps its mark alone, as an unmarking of the live tree would leave it.
class CMarker final : public XAction, public XHeldValuesWalk
{
public:
    CMarker(XStorage *storage, std::int32_t version = currentFileVersion);
    ~CMarker();
    CMarker(const CMarker &) = delete;
    CMarker &operator=(const CMarker &) = delete;

    /// Marks `object` and everything it reaches, unless it is marked already.
    void MarkUnlessMarked(XObj *object);
    /// The nested walk of `root` and everything below it. A storage that refuses to begin an
    /// object leaves its subtree out.
    void WalkNested(XObj *root);
    /// Makes the marker stamped with `stamp` (from 1; 0 for an unstamped marker).
    void SetPassStamp(std::uint32_t stamp) { m_stamp = stamp; }
    /// Whether `object` is marked for this marker's pass.
    bool IsMarkedNow(CDataUnknown *object) const;
    /// The object being written into the marker right now (null between objects).
    CDataUnknown *GetCurrent() const { return m_current; }
    /// While the storage is asked to begin an object: that object.
    CDataUnknown *GetBeginning() const { return m_beginning; }
    /// While the storage is asked to begin an object: whether it is marked for this pass (an
    /// entry of a holder's table of values, begun without an object, is, as the value made
    /// from it would be).
    bool BeginningMarkedNow() const
    {
        return m_beginning ? IsMarkedNow(m_beginning) : m_beginningTableEntry;
    }
    /// While the storage is asked to begin an object met by marking: the object marked
    /// directly whose walk led to it (null for an object marked directly).
    CDataUnknown *GetOrigin() const { return m_origin; }
    /// Whether persons hand the marker their held values only (false unless set): for a pass
    /// whose roots bring every field definition, as a whole project's do.
    void SetHeldValuesOnly(bool only) { m_heldValuesOnly = only; }
    /// Also true while the nested walk passes through an unmarked object, whose empty fields
    /// are not copied.
    bool TakesHeldValuesOnly() const override
    {
        return m_heldValuesOnly || passingThrough();
    }
    /// Marking passes over a value a holder makes from its table: an object that joins no
    /// tree counts as marked already (IsMarkedNow), so nothing is followed from it. The nested
    /// walk writes such values, except while it passes through an unmarked holder, whose
    /// content (the values of its table among it) is not copied.
    bool PassesTableValues() const override { return !isNested() || passingThrough(); }
    /// Also in the nested walk into a storage whose boxes get their connectors when made.
    bool PassesImpliedConnectors() const override
    {
        return PassesTableValues() || (isNested() && m_storage && m_storage->GivesBoxesConnectors());
    }
    /// The nested walk writes a table entry straight from the table into a storage that takes
    /// such values (TakesTableValues), the records its value object would write.
    bool WritesTableEntry(CDataUnknown &holder, const CBoxValueTable &table,
                          std::size_t at) override;
    /// A run of entries with the checks made once: from the version of smart values on, it
    /// writes every entry from `from` on.
    std::size_t WritesTableEntries(CDataUnknown &holder, const CBoxValueTable &table,
                                   std::size_t from) override;
    /// In the nested walk into a storage that keeps fresh connectors' records
    /// (KeepsImpliedConnectors): the kept records written again, or the connector made and
    /// walked once while the storage keeps what it writes.
    bool WritesImpliedConnector(CDataUnknown &box, int id) override;

    // XAction
    void OnReference(XObj *object) override;
    void OnField(int tag, const void *data, int count) override;
    void OnLazyValue(XOnDmnd *part) override;
    void OnChild(XObj *child) override;
    const int *GetVersion() override { return &m_version; }

private:
    /// No origin: the object was marked directly.
    static constexpr std::size_t directly = std::size_t(-1);
    struct Met
    {
        XPtr<CDataUnknown> object;
        std::size_t origin = directly; ///< in m_origins: the object marked directly that led to it
    };

    void markOne(const Met &met);
    bool isNested() const { return m_nesting > 0; }
    /// In the nested walk: whether the object walked is unmarked, so that nothing of it, nor
    /// an object made for the walk from it, reaches the storage.
    bool passingThrough() const { return isNested() && m_current && !m_currentMarked; }
    /// Whether the nested walk writes table entries straight into the storage.
    bool writesTableEntries() const
    {
        return isNested() && m_storage && m_storage->TakesTableValues();
    }
    /// The entry of `table` at `at` written into the storage, whole where it takes the value
    /// so, else begun, written and ended call by call.
    void writeTableEntry(const CBoxValueTable &table, std::size_t at);

    XStorage *m_storage;
    std::int32_t m_version;
    CDataUnknown *m_current = nullptr;
    CDataUnknown *m_beginning = nullptr;
    CDataUnknown *m_origin = nullptr;
    std::vector<Met> m_pending;            ///< marked last first
    /// The objects marked directly whose walk met others, held until the walk ends.
    std::vector<XPtr<CDataUnknown>> m_origins;
    std::vector<XPtr<CDataUnknown>> m_met; ///< met while the current object writes itself
    bool m_walking = false;
    int m_nesting = 0;            ///< > 0 inside a nested walk
    bool m_currentMarked = false; ///< in a nested walk: the current object's content is passed
    bool m_heldValuesOnly = false;
    bool m_beginningTableEntry = false; ///< a table entry is being begun (no object)
    std::uint32_t m_stamp = 0; ///< the pass stamp; 0: the objects' marks alone
};

// The standard overseer of one project, reached through its factory.
class CStdMarkedOverseer final : public IMarkedOverseer
{
public:
    explicit CStdMarkedOverseer(XDataFactory *projectFactory);
    ~CStdMarkedOverseer();
    CStdMarkedOverseer(const CStdMarkedOverseer &) = delete;
    CStdMarkedOverseer &operator=(const CStdMarkedOverseer &) = delete;

    /// Unmarks every object of the project and raises its marking flag; -5 without a project.
    int OnMarkBegin() override;
    /// Raises the marking flag, unmarking nothing; -5 without a project.
    int OnStampedMarkBegin() override;
    /// Lowers the marking flag; -5 without a project.
    int OnMarkEnd() override;
    /// The project itself (null without one).
    XObj *GetMarkRoot() override;
    /// The project's authors, constants, field definitions, its two default maps, profiles,
    /// reports, its three built-in directories (when present), the other directories,
    /// summaries, easy designs, box designs, expression groups, scenarios and its change
    /// tracking (when present), in this order; false (nothing collected) without a project.
    bool CollectMarkRoots(std::vector<XObj *> &roots) override;
    void OnMarkNotice(XObj *) override {}

private:
    XPtr<XDataFactory> m_factory;
};

} // namespace kvx

namespace QY5 {

// Marks one object for a mark pass.
class IMarkController
{
public:
    virtual void Mark(kvx::XObj *object) = 0;

protected:
    ~IMarkController() = default;
};

} // namespace QY5

namespace kvx {

/// The mark pass: the overseer's begin result (an absent overseer counts as -5); when it is 0,
/// the controller marks the overseer's root and then each collected root in order. Answers
/// the begin result, or the end result when the begin result was 0 (absent overseer: -5).
int RunMarkPass(QY5::IMarkController *controller, IMarkedOverseer *overseer);
/// The same for a stamped marker: the overseer's OnStampedMarkBegin instead of OnMarkBegin.
int RunStampedMarkPass(QY5::IMarkController *controller, IMarkedOverseer *overseer);
/// The stamp of a new stamped pass from `root` (1 to 255, from the counter of the root's
/// factory); when the stamps begin again, every object of the factory's tree forgets its stamp
/// first. 0 (no stamping) for a root without a factory.
std::uint32_t TakePassStamp(XObj *root);

} // namespace kvx
