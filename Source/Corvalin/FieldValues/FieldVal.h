#pragma once

// CFieldVal: the value one position, person or office holds for one field definition (its id
// is the definition's id). Every change of the stored value goes through one record of
// ExchAttr, so that reading a chart, editing and undo share one path: the record converts
// nothing, it stores, records the change for undo and reports it. SetValue is where a value
// of any kind is converted to the field's type; a value that does not convert clears the
// field rather than storing something of the wrong kind.
//
// A field that has rules (smart fields and conditionally computed ones) is computed when it
// is read, for the box of the holder person's first record; a field whose rule names another
// field reads that field's value, and a chain of such rules that comes back to a field it is
// already reading ends there with the stored value.
//
// Link fields keep a link text beside the value, served as member 0x1 of property kind 14.
//
// A value is the most numerous object of a project: it keeps one XVariant, an owned link only
// when there is one, and its field definition.

#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/HeldFieldDef.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>

namespace kvx {

namespace field_val {
class CFieldValCreator;
}

class CDataFactory;
class CDataHolder;
class CFieldDef;
class CFieldValueText;
class CPerson;
class CPosition;
class CProjectServices;
class XChPosition;

class CFieldVal final : public XChFieldVal, public CDataHolded
{
public:
    friend class field_val::CFieldValCreator;

    /// Stored records.
    enum ETag : int {
        tagPicture = 26, ///< reference to a picture source (class -32): its id
        tagText = 35,    ///< UTF-16 text
        tagMoney = 54,   ///< 64-bit money in ten-thousandths
        tagNumber = 72,  ///< double: an amount or a date
        tagClear = 92,   ///< no data: the value becomes empty (never written)
        tagLink = 99,    ///< UTF-16 link text of a link field
    };
    /// Change masks the value reports.
    enum EChange : int {
        chHolder = 4,
        chSubChart = 64,
        chBox = 0x2000,
        chLink = 0x8000,
        chChartValues = 0x20000,
        chChartMarked = 0x200000,
        chChartDesignated = 0x4000000,
    };
    /// Bits of the schema word.
    static constexpr std::int32_t mappedSchemaBit = 0x10000;
    static constexpr std::int32_t smartSchemaBit = 0x40000;
    /// The field definition's option bits the value reads.
    static constexpr std::uint16_t linkFlag = 0x8;
    static constexpr std::uint16_t designatedFlag = 0x10;
    /// The version before which smart fields are written with their computed value.
    static constexpr std::int32_t versionSmartValues = fileVersion9;

    // XChFieldVal
    int GetFieldDefId() override { return GetId(); }
    bool GetFieldDef(XPtr<XChFieldDef> *out) override;
    bool GetStyle(CFieldValStyle &style) override;
    std::int32_t GetSchema() override;
    int GetType() override;
    int GetValueKind() override;
    bool SetSharedValue(const XVariant &value, bool clearCaches) override;
    int GetPerson(XPtr<XChPerson> *out) override;
    int GetOffice(XPtr<XChOffice> *out) override;

    // Persistent base
    int GetClassId() override;
    CFieldVal *AsFieldVal() override { return this; }
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    void RemapRefs(XRecache &mapper) override;
    void OnFieldTypeChanging(XObj *fieldDef, int newType) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void OnFieldFlagChanging(XObj *fieldDef) override;
    void OnFieldFlagChanged(XObj *fieldDef) override;
    void ApplyValueSubstitutions(int fieldDefId,
                                 std::shared_ptr<nsField::Score> substitutions) override;
    int GetPropIds(const int **ids) override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    /// Its attributes name no object: the mark pass and forAllData skip them.
    void WriteObjectLinks(XAction &action) override { writeHeaderAndChildren(action); }

    /// The stored value, as kept (no rule applied, no empty-value replacement).
    const XVariant &StoredValue() const { return m_value; }
    /// The field definition the value was made with (none when the project had none).
    const CFieldDef *HeldFieldDef() const { return m_fieldDef.Get(); }
    CFieldDef *HeldFieldDef() { return m_fieldDef.Get(); }
    /// The person that holds the value; null for a value held by anything else.
    CPerson *OwnPerson() const { return holderPerson(); }
    /// The value as GetValue gives it, without a copy where it is the stored value (no rule
    /// of its field, something stored); otherwise computed into `scratch`.
    const XVariant &ValueAsShown(XVariant &scratch);
    /// The link text; null when there is none.
    const QString *Link() const { return m_link.get(); }
    /// The copy machinery's remapping: a picture value refers to `replacement` instead.
    void RemapPicture(CDataUnknown *replacement);
    /// Whether the field definition marks the field as a link field.
    bool IsLinkField() const;
    bool IsSmartField() const;

    /// Readies a value that is not attached to stand in for a person's empty field: it takes
    /// the link a new value takes, unrecorded. Its first change makes it the person's own.
    void PrepareStandIn();
    /// A stand-in whose person let it go keeps no holder and never joins anything.
    void LeaveStandInHolder() { setHolder(nullptr); }

    /// A value made from its box's table entry takes the entry's value, unrecorded and
    /// unreported; `live` makes it count as attached (with the box's mark when `marked`), else
    /// it stays out of the chart (a value made to be written).
    void TakeTableValue(const XVariant &value, bool live, bool marked);
    /// Whether the value carries nothing a box's value table could not keep.
    bool FitsTable() const;
    /// Writes the records that a value made from a table entry holding `value` writes of
    /// itself (WriteOwnFields), without the object; only where WritesTableValueAsKept says so.
    static void WriteTableValue(const CBoxValueTable::View &value, XAction &action);
    /// Whether the value `holder` would make from its table entry of `fieldDefId` writes the
    /// entry as kept into `action` (so that WriteTableValue writes what it would): not for a
    /// writer that gives fields the types of its own version, nor for a smart field written
    /// computed for a version before smart values.
    static bool WritesTableValueAsKept(CDataUnknown &holder, int fieldDefId, XAction &action);
    /// A value that passes through a reader (never attached) takes the records of `holder`'s
    /// value of its field, starting from `value`; a null holder when it is done. Only where
    /// nothing is recorded or announced (CPerson::ReadsValueIntoTable answered so): until it
    /// is done its records ask no recorder and no stand-in question; the model's change is
    /// noted once for the value.
    void PassFor(CDataUnknown *holder, const XVariant &value);
    /// PassFor for the next value of a row of values the model's change was noted for already
    /// (a reader's values of one person).
    void PassOn(CDataUnknown *holder, const XVariant &value);
    /// The text a text record of `stored` gives the value: `text` views it where it is stored
    /// or in `widened` (a copy with its tabs widened). False when the record clears the value
    /// instead (a text or name field given blanks and tabs only).
    bool KeptTextOf(QStringView stored, QString &widened, QStringView &text);
    /// What a value of a field of type `fieldType` that holds nothing keeps once it takes the
    /// records WriteTableValue writes of `entry` (as its text, money and number records apply
    /// them), into `out`: what a copy files of a table entry without a passing value.
    static void KeptOfTableValue(int fieldType, const CBoxValueTable::View &entry, XVariant &out);
    /// Whether new values of the project `factory` take a link from its default design.
    static bool DesignGivesLink(CDataHolder *factory);

    /// What setting a value of a field of `fieldDef` through SetValue would store, for a
    /// holder that keeps the value in a table (`current`: the value kept now, empty for none).
    enum class ETableSetting {
        Put,         ///< `out` is the value to keep in place of `current`
        Unchanged,   ///< SetValue would change nothing
        NeedsObject, ///< only a value object converts it (a text to parse, a picture, a rule)
    };
    /// With `outIsGiven`, a Put of a value kept as it was given (a text without tabs) leaves
    /// `out` empty and says so there, so that the text is not copied on its way in.
    static ETableSetting TableSettingFor(const CFieldDef &fieldDef, const XVariant &given,
                                         const XVariant &current, XVariant &out,
                                         bool *outIsGiven = nullptr);
    /// What the reports of several persons' changes in a row share: the charts and sub-charts
    /// reported last (a person's boxes stand in several charts), so that the boxes of one
    /// chart report it once.
    struct PersonReportMemo
    {
        static constexpr int kept = 4;
        CDataUnknown *charts[kept] = {};
        bool chartsDesignated[kept] = {};
        CDataUnknown *subCharts[kept] = {};
        int nextChart = 0;
        int nextSubChart = 0;
    };
    /// Reports a change of `person`'s values (of a designated field among them when
    /// `designated`) as a value's own change reports it: to the boxes that show the person,
    /// their charts and sub-charts, and to the person. Nothing while the project records
    /// nothing.
    static void ReportPersonValueChange(CDataUnknown *person, bool designated,
                                        PersonReportMemo &memo);
    /// The rule caches of the boxes that show `person` go (one of its values changed).
    static void ResetPersonRuleCaches(CDataUnknown *person);
    /// The value a replayed table record gives a value object made from its entry: kept as
    /// given, unrecorded and unreported (the holder reports it).
    void TakeReplayedValue(const XVariant &value) { m_value = value; }

private:
    friend struct CFieldValFields;

    CFieldVal(CDataUnknown *holder, int id);
    ~CFieldVal() override;

    CDataFactory *factory() const;
    /// Whether the value passes quietly through a reader or a copy on this thread (PassFor).
    bool passingQuiet() const;
    /// The factory that records the value's changes: none for a value passing quietly.
    CDataFactory *recorder() const;
    CFieldValueText valueText() const;
    bool recordingOn() const;
    bool replaying() const;
    /// The link the project's default design gives new values; false when it gives none.
    bool designLink(QString &link);
    static bool designLinkOf(CDataHolder *factory, QString &link);
    /// The design's answer itself, asked through the project's collections.
    static bool lookUpDesignLink(CProjectServices &project, QString &link);
    /// A stand-in about to be changed joins its person first (see PrepareStandIn).
    /// True when the value joined its person just now (within a recorded step).
    bool joinHolderBeforeChange();
    /// The type the writer's target version gives this field (the present type when the
    /// writer names none); -1 when the target version has no such field.
    int writtenTypeFor(XAction &action);

    // Records (FieldValRecords.cpp).
    void applyLink(const QString &text);
    void applyPicture(std::int32_t id);
    /// The text of a text record, read where it is stored.
    void applyText(QStringView text);
    void applyMoney(std::int64_t money);
    void applyNumber(double number);
    void applyClear();
    /// Records the no-value flag (record 92) as the old state (`asOld`) or the new one. Undo
    /// keeps no data for a flag, so the flag is recorded as a replay action that clears the
    /// value when undo (old) or redo (new) comes back to it.
    void recordNoValue(bool asOld);
    /// Records the stored value's removal: its own record as the old one.
    void recordOldValue();
    /// Records the stored value's addition: its own record as the new one.
    void recordNewValue();
    void reportValueChange();
    void reportToBoxesOf(CDataUnknown *holder);

    // Reading (FieldValReading.cpp).
    /// Applies the field's rule to `out` for the holder person's first box; false when the
    /// field has no rule there.
    bool applyRule(XVariant &out, bool forLink);
    /// The first box that the holder person fills (its first record's); null for any other
    /// holder.
    XChPosition *contextBox() const;
    /// The person that holds the value; null for a value held by anything else.
    CPerson *holderPerson() const;
    void fillEmpty(XVariant &out) const;

    // Setting (FieldValSetting.cpp): the texts to parse and the pictures.
    void setMoney(const XVariant &value);
    void setAmount(const XVariant &value);
    void setPicture(const XVariant &value);
    void setDate(const XVariant &value);
    /// The id of this project's picture source for `value` (an object or a reference text);
    /// 0 when there is none.
    std::int32_t pictureIdFor(const XVariant &value);
    void putText(int tag, const QString &text);

    XVariant m_value;
    std::unique_ptr<QString> m_link;
    CHeldFieldDef m_fieldDef;
};

} // namespace kvx
