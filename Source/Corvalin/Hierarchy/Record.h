#pragma once

// CRecord: one box of an organisation, independent of the charts that draw it. It is held by
// a hierarchy, names at most one person (stored field 26, the person's id), and keeps the boxes
// that show it (one per chart, and a clone where a chart has one; see CRecordBoxList) and the
// auxiliary-line formats that end at it. Its place in the organisation is read from its first
// box.

#include "Corvalin/Hierarchy/RecordBoxList.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

template <class T> class TClassCreator;

class CHierarchy;
class CPerson;
class CPosition;
class XChRecordBox;

class CRecord : public XChRecord, public XChAuxBox, public CDataHolded
{
public:
    friend class TClassCreator<CRecord>;

    /// The stored field of the person's id (-1 for none) and of the flag byte.
    static constexpr int personTag = 26;
    static constexpr int flagsTag = 32;
    /// The first file format that carries the two fields.
    static constexpr int fieldsFromVersion = fileVersion8;
    /// The text shown for a record without a person.
    static constexpr const char16_t *invalidName = u"--invalid name--";

    // XChBackBone
    int GetPeers(XPtr<XIterator> *out) override;
    int GetDown(XPtr<XIterator> *out) override;
    int AppendDown(std::vector<XObj *> &below) override;

    // XChRecord
    bool GetHierarchy(XPtr<XChHierarchy> *out) override;
    bool GetScenario(XPtr<XChScenario> *out) override;
    int GetLevel() override;
    int GetSuperior(XPtr<XChBackBone> *out) override;
    int GetKind() override;
    bool GetPosition(XObj *chart, XPtr<XChPosition> *out) override;
    void GetPositions(XPtr<XIterator> *out) override;
    bool GetPerson(XPtr<XChPerson> *out) override;

    // XChAuxBox
    XChPosition *GetBoxInSubChart(XChSubChart *subChart) override;
    XChAuxBox *GetAuxBoxOf(XChPosition *box) override;
    int GetAuxId() override;

    // Persistent base
    int GetClassId() override;
    CRecord *AsRecord() override { return this; }
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    std::unique_ptr<IExternAction> GetExternActionPtr(EExtAction action) override;
    bool Attach() override;
    void Detach() override;
    void Finalize() override;
    void WriteHeader(XAction &action) override;
    /// The person through `mapper`: linked again by the answer's id, unlinked for none.
    void RemapRefs(XRecache &mapper) override;
    void WriteOwnFields(XAction &action) override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;

    // What boxes and auxiliary-line formats tell the record.
    /// A box starts showing the record.
    void AddPosition(XChPosition *box);
    /// AddPosition for a box of this engine: `box` is it as a box that shows records (no checked
    /// cast for the first one) and `own` the same box as the engine's class.
    void AddOwnPosition(XChRecordBox *box, CPosition *own);
    /// A box stops showing the record; the record goes with its last box.
    void RemovePosition(XChPosition *box);
    /// A box that goes without being detached (refused by its holder, or freed with its tree)
    /// leaves the list; nothing is recorded and the record stays, even without boxes.
    void ForgetPosition(XChPosition *box);
    /// An auxiliary-line format starts naming the record at `end` (0 or 1).
    void AddAuxEnd(int end, CDataUnknown *format);
    /// An auxiliary-line format stops naming the record at `end`.
    void RemoveAuxEnd(int end, CDataUnknown *format);
    /// The record of a co-manager box: it reports kind 1 and is made without a person.
    void SetOwnKindFlag(bool on);
    bool HasOwnKindFlag() const { return (m_flags & ownKindFlag) != 0; }

    /// Completion tells the record whether the project's record map filed a person for it.
    /// A record linked by the map makes its boxes show that person, even when the link was
    /// made while nothing was recorded (a reader's batch) and the boxes heard nothing; a
    /// record the map has no entry for keeps the person it was read with.
    void OnPersonMapped(bool keyMissing);

    /// The first box that shows the record, as the tree walks ask it; null without boxes.
    XChRecordBox *FirstBox() const { return m_firstBox; }
    /// Where the record keeps its first box: a walk that lists records ahead of visiting them
    /// asks the processor to load it early.
    const void *FirstBoxSlot() const { return &m_firstBox; }
    /// How many boxes show the record (a box added twice counts twice).
    std::size_t PositionCount() const { return m_positions.size(); }
    /// A box that shows the record: as the model interface, and as the engine's class when
    /// it is a box of this engine (null otherwise).
    using ShownBox = CShownBox;
    /// The boxes that show the record (not counted), two of them without a block of their own.
    const CRecordBoxList &Positions() const { return m_positions; }
    /// The person the record shows (not counted); null for none.
    XChPerson *Person() const { return m_person.Get(); }
    /// The same person as the engine's class; null for none or a person of another class.
    CPerson *OwnPerson() const;
    /// The person's id; -1 for none.
    int PersonId() const;
    /// The formats ending at `end` (0 or 1), in link order.
    const std::vector<CDataUnknown *> &AuxEnds(int end) const;
    std::uint8_t Flags() const { return m_flags; }
    bool IsAttachedRecord() const { return (GetState() & dsAttached) != 0; }

protected:
    CRecord(CDataUnknown *holder, int id);
    ~CRecord() override;

private:
    void addPosition(XChPosition *box, XChRecordBox *asRecordBox, CPosition *own);
    friend struct CRecordFields;

    static constexpr std::uint8_t ownKindFlag = 0x1;

    /// Links the person with that id of the record's scenario (none for -1 or an unknown id).
    void linkPerson(int personId);
    void changeFlags(std::uint8_t flags);
    /// Takes every entry of `box` out of the list; the first box follows.
    void unlistPosition(XChPosition *box);
    /// The boxes, their charts and sub-charts hear that the record's person changed.
    void tellBoxesPersonChanged();
    CDataUnknown *personObject() const;

    XPtr<XChPerson> m_person;
    CRecordBoxList m_positions;             ///< not counted
    XChRecordBox *m_firstBox = nullptr;     ///< the first of them, as the walks ask it
    std::uint8_t m_flags = 0;
    /// The formats ending at either end, made with the first: few records end a line.
    struct AuxEndLists
    {
        std::vector<CDataUnknown *> ends[2]; ///< not counted
    };
    /// Kept until the record goes, so that a list handed out stays valid.
    std::unique_ptr<AuxEndLists> m_auxEnds;
    /// The empty lists of a record without its own.
    static AuxEndLists &noAuxEnds();
};

} // namespace kvx
