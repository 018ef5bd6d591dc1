#pragma once

// CTrackDoing: the changes of one step of a tracked operation, kept as a live undo step that
// can be played backwards (undo) and forwards (redo), filed under the tracked change (item) it
// belongs to. Besides the step it keeps the information about the objects the step touched,
// the branch style in force when a box moved or left, and, for a removal, the shared format
// objects the removed objects used, so that bringing them back finds their formats.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/UndoKeeper.h"
#include "Smorvale/Model/FileVersions.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace kvx {

template <class T> class TClassCreator;
class CDoing;
class CTrackItem;
class CTracking;
class ITrackFixer;
class ITrackResurrectHandler;

class CTrackDoing final : public CDataHolded
{
public:
    friend class TClassCreator<CTrackDoing>;
    friend struct CTrackDoingFields;

    static constexpr int tagKind = 4;
    /// The identity table of the step's objects (in-session only: it names objects by
    /// address and is never written).
    static constexpr int tagStepHead = 17;
    /// A whole undo buffer, read only: never taken as records (they would name objects by
    /// address); the tracking hands a recorded step over through TakeStep.
    static constexpr int tagStepBuffer = 33;
    /// The step's stored form (objects named by identities), written with the chart.
    static constexpr int tagStepBody = 49;
    static constexpr int tagOwner = 74;
    static constexpr int tagInformation = 81;
    static constexpr int tagFixerValue = 100;
    static constexpr int tagReferenced = 113;
    /// The last file version whose doings keep no referenced objects.
    static constexpr int lastVersionWithoutReferenced = fileVersion10Beta;

    int GetKind() const { return m_kind; }
    int GetFixerValue() const { return m_fixerValue; }
    CTrackItem *Owner() const { return m_owner; }
    /// The id of the item the doing belongs to (-1: none), also while that item is away.
    std::int32_t OwnerId() const { return m_ownerId; }
    /// The tracking tells the doing that its item arrived or left.
    void LinkOwner(CTrackItem *item);
    void UnlinkOwner();
    const QByteArray &Information() const { return m_information; }
    const std::vector<XPtr<CDataUnknown>> &Referenced() const { return m_referenced; }
    /// The live undo step, rebuilt from the stored form read with the chart on first demand;
    /// null when the doing holds none or its stored data were refused.
    CDoing *Step() const;
    const CUndoKeeper &Keeper() const { return m_keeper; }
    /// False when the doing's stored undo data were refused (it cannot be played back).
    bool CanReject() const;

    /// Shares a closed step as the doing's live step (its stored form made at once) and files
    /// it in the tracking's object index; nothing when the doing holds one already or the
    /// step holds no records.
    void TakeStep(const CSelfDestroyDoing &step, nmStream::IZtStream *scratch = nullptr);
    /// Keeps the shared format objects `objects` refer to, for a removal only.
    void SetReferencedObjects(const std::vector<CDataUnknown *> &objects);
    /// Files the objects the live step's records name in the tracking's object index (not
    /// while the tracking is being read; nothing without a live step).
    void AddToIndex();
    /// Takes the doing's entries out of the tracking's object index (same conditions).
    void RemoveFromIndex();
    /// Plays the step backwards (undo) or forwards (redo) with the project replaying tracked
    /// changes and the tracking suspended, inside the fix-ups of `fixer` (one is made for the
    /// doing when none is given); false, nothing done, without a live step.
    bool UndoStep(ITrackFixer *fixer = nullptr);
    bool RedoStep(ITrackFixer *fixer = nullptr);
    /// Rolls the doing back: deletes it through the project (recorded) and plays its step
    /// backwards with the project replaying; false, nothing done, without a live step.
    bool RejectStep();
    /// Hands the information to the project's reader; false when there is none or no reader.
    bool ApplyInformation();
    /// Brings the objects the information names back through `handler`; false without a
    /// handler, information or reader.
    bool ResurrectFromInformation(ITrackResurrectHandler *handler);

    // XDataUnknown
    int GetClassId() override;
    CTrackDoing *AsTrackDoing() override { return this; }
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;
    void Finalize() override;

    // CDataHolded
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;

private:
    CTrackDoing(CDataUnknown *holder, int id);
    ~CTrackDoing() override;

    bool isRemoval() const;
    void setOwner(const void *data);
    void setBytes(int tag, QByteArray &field, const void *data, int count);
    void setReferenced(const void *data, int count);
    QByteArray referencedValue() const;
    bool replay(int mode, ITrackFixer *fixer);
    void setStepHead(const void *data, int count);
    void setStepBody(const void *data, int count);
    void splitBuffer(const void *data, int count);
    CTracking *tracking() const;
    bool indexable() const;

    std::int32_t m_kind = 0;
    std::int32_t m_fixerValue = 0;
    std::int32_t m_ownerId = -1;
    CTrackItem *m_owner = nullptr; ///< not counted: the item lists the doing while both are in
    CUndoKeeper &keeper() const;

    mutable CUndoKeeper m_keeper;
    bool m_leaving = false; ///< while Detach runs: the doing is not filed again
    QByteArray m_information;
    std::vector<XPtr<CDataUnknown>> m_referenced;
};

} // namespace kvx
