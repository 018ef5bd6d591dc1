#pragma once

// CPerson: one individual of the organisation, held by a scenario and independent of charts.
// Its data is a field value (class -46) for each person field of the project that holds
// something; an empty field has no value object until its first change (see CPersonValues),
// though the stored form still lists an empty value for it. A value that carries nothing but
// a value, and that nobody else holds, is kept in a compact table instead of as an object (as
// boxes keep theirs, see CBoxValueTable): an object is made from its entry when one is asked
// for, and goes back at the end of the step once nobody else holds it. Records name a
// person (the person keeps them, in link order and with repeats, without holding them); a
// person no record names may sit in a staging area (staging-area items name it) or hang under
// another person in the scenario's staging tree.

#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Persons/PersonRecordList.h"
#include "Corvalin/Persons/PersonValues.h"
#include "Smorvale/Model/XChRecord.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kvx {

template <class T> class TClassCreator;

class CDoing;
class CFieldDef;
class CPersonCreator;
class CProjectServices;
class CRecord;
class CSharedValueText;
class CValueFolds;
class XStagingParents;
class XUpdator;

class CPerson : public XChPerson, public CDataTNamed
{
public:
    friend class CPersonCreator;
    friend class CPersonValueReports;

    /// The staging parent; the data is the parent as a CDataUnknown pointer (or null).
    static constexpr int stagingParentTag = -4;
    /// The notice sent just before the first link is stored, and when the person goes.
    static constexpr int linksChangedTag = 28;
    static constexpr int stagingChangedMask = 16;
    /// The record of a table entry put or changed by SetValueOf (counted bytes; never stored,
    /// only replayed by undo and redo): the field id, the kind, the value's data (see
    /// PersonValueSetting.cpp), the entry before as the old side, the entry after as the new.
    static constexpr int tableEntryTag = 1009;
    /// The undo record of a person made in the step: the whole table it was filled with (the
    /// second when a designated field is among its entries, so that the replay's report says
    /// so without looking each field up). Its side before is a mark and its side after empty:
    /// the person keeps the entries it had when undo took them (see PersonTableFold.cpp); for a
    /// step that change tracking may take, the sides name every field, with no entry before and
    /// its value after.
    static constexpr int tableFoldTag = 1025;
    static constexpr int tableFoldDesignatedTag = 1041;

    // XChPerson
    void AttachRecord(XChRecord *record) override;
    void DetachRecord(XChRecord *record) override;

    /// The records that name the person, in link order.
    void GetRecords(XPtr<XIterator> *out);
    /// The field values in ascending field-definition id.
    void GetFieldValues(XPtr<XIterator> *out);
    /// The value of a person field; for a field that holds nothing, its stand-in (a value
    /// object that becomes the person's own on its first change). False and null for a field
    /// that is not a person field.
    bool GetFieldValue(int fieldDefId, XPtr<XObj> *out);
    /// What reading a field of a box uses: the value held for `fieldDefId` (made from its table
    /// entry when it is kept there), or the stand-in of an empty person field; null for any
    /// other field. Kept by the person, until the end of the step for one made from the table.
    CDataUnknown *ValueForReading(int fieldDefId);
    /// What reading a field of a box in place uses: the stored value the person keeps for the
    /// field (its object's, or its table entry put into `scratch`), the empty value of an empty
    /// person field; null for any other field. Makes no object for a table entry.
    const XVariant *StoredValueForReading(int fieldDefId, XVariant &scratch);
    /// StoredValueForReading without making a stand-in: null where the person keeps nothing
    /// (a calculation reading many empty fields of many persons makes no object for each).
    const XVariant *KeptValueForReading(int fieldDefId, XVariant &scratch);
    /// Whether the person keeps a value of the field, as an object or in its table (a value
    /// handed out for any other field is a stand-in). Makes no object.
    bool KeepsValueOf(int fieldDefId) const
    {
        return m_values.ValueOf(fieldDefId) || m_table.Has(fieldDefId);
    }
    /// Whether the person keeps a value (an object or a table entry) of some field whose id is
    /// `lowestId` or above: asked once a person before many fields made last are told.
    bool KeepsValueFrom(int lowestId) const
    {
        return (!m_values.empty() && m_values.IdAt(m_values.size() - 1) >= lowestId) ||
               (!m_table.Empty() && m_table.IdAt(m_table.Size() - 1) >= lowestId);
    }
    /// Sets `seen` at the id of each field of `ids` (marked in `marks`, indexed by id) of which
    /// the person keeps a value that is not empty, as a calculation reads it (object, table
    /// entry or stand-in); false, nothing set, when its values are not loaded yet.
    bool NoteKeptValues(const std::vector<int> &ids, const std::vector<std::uint8_t> &marks,
                        std::vector<std::uint8_t> &seen) const;
    /// The values kept without objects.
    const CBoxValueTable &ValueTable() const { return m_table; }
    /// Takes the value objects that nobody else holds and that carry nothing but a value back
    /// into the table; answers how many. A reference the step's changes (`stepChanges`) keep
    /// does not count; `heldBack` tells whether a value that could go was held by another.
    int FoldValues(XUpdator *stepChanges = nullptr, bool *heldBack = nullptr);
    /// Takes one value object back into the table when it carries nothing but a value and at
    /// most `otherHolders` references besides the person's are held to it; answers whether it
    /// went.
    bool FoldValue(CDataUnknown &value, int otherHolders);
    /// A stand-in of this person is about to take its first value: it joins the person as a
    /// new value, recorded as made for undo. False (and nothing done) for any other object.
    bool AdoptStandIn(CDataUnknown *standIn);
    /// What SetValueOf did.
    enum class ESetValue {
        InTable,       ///< kept in the table (or already so), one compact record, no object
        ThroughObject, ///< set through the field's value object or its stand-in
        NoField,       ///< `fieldDefId` names no person field of the project: nothing set
    };
    /// Sets the value of a person field as SetValue of its value object does: converted to
    /// the field's type, recorded for undo and reported to the person's boxes. A field whose
    /// value is an object, or whose stand-in was handed out, is set through that object, so
    /// that whoever holds it sees the value; so is a value only an object converts (a text to
    /// parse, a picture), one under change tracking and one the default design gives a link.
    /// Any other value goes into the table, recorded as one compact record of the person (the
    /// field, the entry before and the entry after), and no value object is made.
    ESetValue SetValueOf(int fieldDefId, const XVariant &value);
    /// One value of SetValuesOf: the field and its value (held by the caller meanwhile).
    struct NamedValue
    {
        int fieldDefId;
        const XVariant *value;
    };
    /// Sets `count` values in their order, each as SetValueOf sets it, with what the person
    /// itself decides (whether its values may go into the table) asked once for all of them,
    /// the table given room for them at once, and one note of the change for the values the
    /// table took in a row (rules and reports see each value as SetValueOf leaves it). What a
    /// reader or builder of many values of one person uses. Answers how many values named a
    /// person field (SetValueOf answering other than NoField).
    std::size_t SetValuesOf(const NamedValue *values, std::size_t count);
    /// Room in the table for `count` more values, for a maker about to set that many by name
    /// (an import knows its columns), so that the table is made once at its size instead of
    /// grown a few entries at a time. Stores nothing and records nothing.
    void ReserveValues(std::size_t count);
    /// Whether a reader may decode the value of `fieldDefId` without an object and file it
    /// with FileReadValue: the person is live, nothing is recorded or announced, no object of
    /// the field is out and the default design gives new values no link. `current` takes the
    /// value the table keeps for the field (empty when none). See PersonValueReading.cpp.
    bool ReadsValueIntoTable(int fieldDefId, XVariant &current);
    /// The two halves of ReadsValueIntoTable, for a reader of many values of one person: the
    /// person's own (live, nothing recorded or announced, no link from the default design),
    /// asked once for the person's values in a row, and the field's (no object of the field is
    /// out; `current` as above), asked for each value.
    bool ReadsValuesIntoTable();
    bool ReadsFieldIntoTable(int fieldDefId, XVariant &current) const;
    /// Files a value a reader decoded into the table, with nothing recorded or reported; false,
    /// and nothing filed, when the table cannot keep it or an object of the field is out.
    bool FileReadValue(int fieldDefId, const XVariant &value);
    /// FileReadValue for a text of `length` units, filed from where the reader decoded it.
    bool FileReadText(int fieldDefId, const char16_t *units, std::uint32_t length);
    /// FileReadText for a long text the reader made already: the entry shares it.
    bool FileReadText(int fieldDefId, CSharedValueText &text);
    /// Whether a copy may file its value of `fieldDefId` into the table with FileCopiedValue:
    /// as a reader may (ReadsValueIntoTable), or, in a recorded step, when the person was made
    /// in the step and its table is still to be recorded whole when the step is sealed (no
    /// change tracking, no link from the default design, no object of the field out).
    /// `current` as for ReadsValueIntoTable. See PersonTableFold.cpp.
    bool TakesCopiedValueIntoTable(int fieldDefId, XVariant &current);
    /// Files a copied value into the table: as FileReadValue with nothing recorded; for a
    /// person whose table is recorded at the step's seal, as part of that record, and reported
    /// as SetValueOf reports a value. False, and nothing filed, as for FileReadValue.
    bool FileCopiedValue(int fieldDefId, const XVariant &value);
    bool GetStagingParent(XPtr<XChPerson> *out);
    /// The persons hanging directly under this one; false and null when none.
    bool GetStagingChildren(XPtr<XIterator> *out);
    /// Whether the person has no place in `chart` (no box and no staging entry there; always
    /// for a chart of another scenario). Without a chart: whether nothing names it at all.
    bool IsOrphan(XObj *chart);
    /// Whether the person sits in the staging area of `chart`'s hierarchy. Without a chart:
    /// whether only staging items (no records) name it.
    bool IsInStagingArea(XObj *chart);
    /// The first of the person's staging-area items that sits in `chart`'s hierarchy into `out`
    /// (may be null); false and null without a chart, for a chart of another scenario or when
    /// none sits there.
    bool GetStagingItem(XObj *chart, XPtr<XObj> *out);
    /// A staging-area item starts naming the person; false when it already did.
    bool AttachStagingItem(CDataUnknown *item);
    void DetachStagingItem(CDataUnknown *item);
    /// The scenario holding the person; -1 when there is none.
    int GetScenarioId();

    // Persistent base
    int GetClassId() override;
    CPerson *AsPerson() override { return this; }
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void SetKeyNumber(int number) override;
    std::unique_ptr<IExternAction> GetExternActionPtr(EExtAction action) override;
    bool Attach() override;
    void Detach() override;
    void Finalize() override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    // A field definition's notices go to the person's value of that field only.
    void OnFieldTypeChanging(XObj *fieldDef, int newType) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void OnFieldFlagChanging(XObj *fieldDef) override;
    void OnFieldFlagChanged(XObj *fieldDef) override;
    /// A field coming to persons gives the person its value; one leaving takes it.
    void OnFieldKindChanging(XObj *fieldDef, int newKind) override;
    void OnFieldKindChanged(XObj *fieldDef, int oldKind) override;
    void ApplyValueSubstitutions(int fieldDefId,
                                 std::shared_ptr<nsField::Score> substitutions) override;
    void WriteChildren(XAction &action) override;
    /// Its attributes name no object: the mark pass and forAllData skip them. The field
    /// definitions of the values kept in the table are named as their objects would name them.
    void WriteObjectLinks(XAction &action) override;
    std::int64_t GetKey64() override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;

    /// True when every field value of the person is blank (a person without values is): an
    /// empty text or a value of another kind than text, money, amount, date or picture; a
    /// picture value is blank without its picture. What the project deletes persons by when
    /// they are left without content.
    bool IsBlank();

    /// `text` on one line: every run of CR and LF becomes one blank; blanks at the ends go.
    static QString OneLineName(const QString &text);

    std::int32_t Number() const { return m_number; }
    const CPersonRecordList &Records() const { return m_records; }
    /// Record `at` of Records() as the engine's class; null past the end or for a record of
    /// another class.
    CRecord *OwnRecordAt(std::size_t at) const;
    /// Calls `visit(box, context)` for every box of the engine's own class of every record that
    /// names the person, in link order.
    void ForEachBox(void (*visit)(CPosition &box, void *context), void *context) const;
    const std::vector<CDataUnknown *> &StagingItems() const
    {
        return m_stagingItems ? *m_stagingItems : noStagingItems();
    }
    /// Unlinks every record and staging item and hands the staging children up (what deleting
    /// the person does before it goes).
    void ReleaseLinks();

protected:
    CPerson(CDataUnknown *holder, int id);
    ~CPerson() override;

private:
    XStagingParents *stagingParents() const;
    /// The hierarchy of `chart` when the chart belongs to the person's scenario; else null.
    CDataUnknown *hierarchyOfChart(XObj *chart) const;
    bool hasStagingItemIn(CDataUnknown *hierarchy) const { return stagingItemIn(hierarchy); }
    /// The first staging item whose hierarchy is `hierarchy`; null when none.
    CDataUnknown *stagingItemIn(CDataUnknown *hierarchy) const;
    CPerson *stagingParent() const;
    int setStagingParent(CDataUnknown *parent);
    void linksChanged();
    bool hasNoLinks() const { return m_records.empty() && StagingItems().empty(); }
    static const std::vector<CDataUnknown *> &noStagingItems();
    // Empty fields (PersonStandIns.cpp).
    /// Whether `fieldDefId` names a person field of the project.
    bool isPersonField(int fieldDefId) const;
    /// The ids of the project's person fields, ascending.
    std::vector<int> personFieldIds() const;
    /// A new stand-in for `fieldDefId` (not kept); null when none can be made.
    XPtr<CDataUnknown> makeStandIn(int fieldDefId);
    /// The kept stand-in for `fieldDefId`, made and kept first when there is none; null for a
    /// field that is not a person field.
    CDataUnknown *standInFor(int fieldDefId);
    /// Lets go of every stand-in; they no longer name the person as their holder.
    void releaseStandIns();
    /// Lets go of the stand-in of `fieldDefId` unless it is `except`.
    void releaseStandIn(int fieldDefId, CDataUnknown *except);

    // The table of values kept without objects (PersonValueTable.cpp).
    /// The value object of the field made from its table entry; null when there is none.
    CDataUnknown *materialiseValue(int fieldDefId);
    void materialiseAllValues();
    /// A value object to write the table entry at `at` through; not attached, not kept.
    XPtr<CDataUnknown> writingValue(std::size_t at);
    /// Notes the person for the folding of values at the end of the step.
    void noteValuesForFold();
    /// The text of the person-name field into `out`; false when there is none.
    bool nameText(QString &out);
    /// One side of a table entry's record replayed by undo or redo (PersonValueSetting.cpp).
    void replayTableEntry(const void *data, int count);
    // A person made in the step records its table once, when the step is sealed, instead of
    // once per value set by name (PersonTableFold.cpp).
    void putOffTableRecords(CDataFactory *factory);
    void settleTableRecords();
    /// Whether a reader's value of the field may be filed into the table now (readied for it).
    bool opensReadFiling(int fieldDefId);
    /// What filing a reader's value of the field into the table does besides the entry.
    void closeReadFiling(int fieldDefId);
    void writeTableFold(CDoing *doing);
    static void writeTableFoldOf(CDataUnknown *object, CDoing *doing);
    void replayTableFold(const void *data, int count, bool designated);
    /// Undo of the record of a person made in the step: every value the person holds is set
    /// aside for the redo as it is taken out. Answers whether it held any.
    bool setTableAside(CDataFactory *factory, CValueFolds *folds);
    /// Its redo: what undo set aside comes back; false when nothing was set aside.
    bool bringBackTable(CDataFactory *factory, CValueFolds *folds);
    /// One field's entry taken back or brought back by undo or redo (reported by the caller).
    void replayEntry(CDataFactory *factory, CValueFolds *folds, int fieldDefId, bool present,
                     const XVariant &value);
    /// A value of `fieldDef` in the table changed: the boxes' rule caches go now, the report
    /// waits for the end of the step (PersonValueSetting.cpp).
    void noteTableChange(CProjectServices *project, bool designated);
    static bool isDesignated(const CFieldDef *fieldDef);
    /// A value of `fieldDef` changed in the table: when formulas read the field, the charts
    /// of the person's boxes calculate them again at the step's end.
    void noteFormulaInput(const CFieldDef *fieldDef);
    /// Whether the table may take values at all: a live person, no history replayed, no change
    /// tracking, no link the default design gives (values then go through their objects).
    bool tableTakesValues(CDataFactory *factory);
    /// What putInTable came to: the value needs its object, was there already, or was put.
    enum class ETablePut { NeedsObject, Unchanged, Put };
    /// Puts `value` of `fieldDef` into the table and records the entry's change (put off for a
    /// person made in this step); `designated` then says whether the field is designated.
    /// `current` and `converted` are room the caller lends.
    ETablePut putInTable(CDataFactory &factory, const CFieldDef &fieldDef, int fieldDefId,
                         const XVariant &value, XVariant &current, XVariant &converted,
                         bool &designated);

    CPersonValues m_values;
    CBoxValueTable m_table;             ///< values of fields that hold no object in m_values
    CPersonRecordList m_records;        ///< not counted; one record in place
    /// Not counted; made with the first (few persons are in a staging area, and a person's
    /// size is a heap class of its own: 176 bytes).
    std::unique_ptr<std::vector<CDataUnknown *>> m_stagingItems;
    std::int32_t m_number = 0;
    bool m_foldNoted = false; ///< noted for the folding of values at the end of the step
    bool m_tableRecordsPutOff = false; ///< made in the step: the table is recorded at its seal
    bool m_tableFoldDesignated = false; ///< a designated field among the values put off
    bool m_reportNoted = false;      ///< noted for the value report at the end of the step
    bool m_reportDesignated = false; ///< a designated field among the values reported

    /// The values the undo of the person's table record took out, until the redo brings them
    /// back (setTableAside); empty otherwise.
    CBoxValueTable m_tableAside;
};

} // namespace kvx
