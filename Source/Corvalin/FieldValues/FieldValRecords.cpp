// The stored records of a field value, described once in its record table: each stores,
// records the change for undo and reports it; none converts. Text records come as UTF-16 with
// a length (or up to their terminator).

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldSchemaMap.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/PlainValueSetting.h"
#include "Corvalin/FieldValues/ValueHolders.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace kvx {

namespace field_val_records {
/// Taken as stored: a text beginning with what would be a byte-order mark keeps it.
QString textOf(const void *data, int count)
{
    return fieldtable::StoredText(data, count);
}

/// The units of a counted UTF-16 record where they are stored (a count of 0 runs to the
/// terminator), as textOf reads them; null data is no text.
QStringView unitsOf(const void *data, int count)
{
    if (!data)
        return {};
    const auto *units = static_cast<const char16_t *>(data);
    const std::size_t length =
        count > 0 ? static_cast<std::size_t>(count) : std::char_traits<char16_t>::length(units);
    return QStringView(units, static_cast<qsizetype>(length));
}

CDataUnknown *pictureOf(const XVariant &value)
{
    return value.GetKind() == xvObject && value.GetObject() ? value.GetObject()->AsDataUnknown()
                                                            : nullptr;
}
/// Replay codes of a callback record.
constexpr std::int32_t replayUndo = 1;
constexpr std::int32_t replayRedo = 2;
constexpr int recordedCode = 0x400;

std::intptr_t clearOnReplay(int code, CDataUnknown *object, std::int32_t context,
                            std::intptr_t data)
{
    if (code == recordedCode)
        return data;
    if (code == context && object)
        object->ExchAttr(CFieldVal::tagClear, nullptr, 0);
    return 0;
}
} // namespace field_val_records

// The records of a field value. The value itself is one record whose tag follows its kind (a
// picture's id, a text, money or a number), written by the first row's codec; the others read
// it. The clear record is never written; the link goes last, for link fields. Every codec
// records and reports its own change, so a value answers 0 for each record.
struct CFieldValFields
{
    static void writeValue(const CFieldVal &constValue, int, XAction &action)
    {
        auto &value = const_cast<CFieldVal &>(constValue);
        if (value.writtenTypeFor(action) != value.GetType())
            return;
        // The stored value as it is, computed only for a smart field written for a version
        // before smart values: no copy for every value a copy or a save meets.
        XVariant computed;
        const XVariant *stored = &value.m_value;
        if (value.IsSmartField() &&
            fieldtable::WrittenVersion(action) < CFieldVal::versionSmartValues) {
            value.GetValue(computed);
            stored = &computed;
        }
        const XVariant &content = *stored;
        if (content.GetKind() == xvObject) {
            CDataUnknown *picture =
                content.GetObject() ? content.GetObject()->AsDataUnknown() : nullptr;
            const std::int32_t id = picture ? picture->GetId() : 0;
            action.OnField(CFieldVal::tagPicture, &id, 0);
            return;
        }
        writeKept(CBoxValueTable::ViewOf(content), action);
    }
    /// The record of a value a holder's table could keep (no picture).
    static void writeKept(const CBoxValueTable::View &content, XAction &action)
    {
        switch (content.kind) {
        case xvText:
            action.OnField(CFieldVal::tagText, content.units, static_cast<int>(content.length));
            break;
        case xvMoney:
            action.OnField(CFieldVal::tagMoney, &content.money, 0);
            break;
        case xvAmount:
        case xvDate:
            action.OnField(CFieldVal::tagNumber, &content.number, 0);
            break;
        default:
            break;
        }
    }
    static bool readPicture(CFieldVal &value, int, const void *data, int)
    {
        std::int32_t id = -1;
        if (data)
            std::memcpy(&id, data, sizeof id);
        value.applyPicture(id);
        return false;
    }
    static CDataUnknown *pictureHeld(const CFieldVal &value)
    {
        if (value.m_value.GetKind() != xvObject)
            return nullptr;
        XObj *held = value.m_value.GetObject();
        return held ? held->AsDataUnknown() : nullptr;
    }
    static XObj *namedPicture(const CFieldVal &value) { return pictureHeld(value); }
    static void remapPicture(CFieldVal &value, XRecache &mapper)
    {
        if (CDataUnknown *picture = pictureHeld(value))
            value.RemapPicture(Recached(mapper, picture));
    }
    static bool readText(CFieldVal &value, int, const void *data, int count)
    {
        value.applyText(field_val_records::unitsOf(data, count));
        return false;
    }
    static bool readMoney(CFieldVal &value, int, const void *data, int)
    {
        if (data) {
            std::int64_t money = 0;
            std::memcpy(&money, data, sizeof money);
            value.applyMoney(money);
        }
        return false;
    }
    static bool readNumber(CFieldVal &value, int, const void *data, int)
    {
        if (data) {
            double number = 0;
            std::memcpy(&number, data, sizeof number);
            value.applyNumber(number);
        }
        return false;
    }
    static bool readClear(CFieldVal &value, int, const void *, int)
    {
        value.applyClear();
        return false;
    }
    static void writeLink(const CFieldVal &value, int tag, XAction &action)
    {
        if (const_cast<CFieldVal &>(value).IsLinkField() && value.m_link)
            action.OnField(tag, value.m_link->utf16(), static_cast<int>(value.m_link->size()));
    }
    static bool readLink(CFieldVal &value, int, const void *data, int count)
    {
        value.applyLink(field_val_records::textOf(data, count));
        return false;
    }

    static constexpr fieldtable::FieldRow<CFieldVal> rows[] = {
        {CFieldVal::tagPicture, 0, nullptr, &writeValue, &readPicture,
         fieldtable::EFieldValue::Codec, 0, "picture", &namedPicture, &remapPicture},
        {CFieldVal::tagText, 0, nullptr, nullptr, &readText, fieldtable::EFieldValue::Text, 0,
         "text"},
        {CFieldVal::tagMoney, 0, nullptr, nullptr, &readMoney, fieldtable::EFieldValue::Scalar, 0,
         "money"},
        {CFieldVal::tagNumber, 0, nullptr, nullptr, &readNumber, fieldtable::EFieldValue::Scalar, 0,
         "number"},
        {CFieldVal::tagClear, 0, nullptr, nullptr, &readClear, fieldtable::EFieldValue::Codec, 0,
         nullptr},
        {CFieldVal::tagLink, 0, nullptr, &writeLink, &readLink, fieldtable::EFieldValue::Text,
         CFieldVal::chLink, "link"},
    };
};

namespace field_val_records {
/// The rows by tag, for the check of a record from outside (a person's values, read).
constexpr fieldtable::TagIndex<CFieldVal, 128> rowIndex{CFieldValFields::rows};
static_assert(rowIndex.Valid(), "a value's rows have distinct tags below 128");
} // namespace field_val_records

int CFieldVal::ExchAttr(int tag, const void *data, int count)
{
    if ((tag == tagLink || tag == tagPicture || tag == tagText || tag == tagMoney ||
         tag == tagNumber) &&
        !passingQuiet() && joinHolderBeforeChange()) {
        // Made in this step: undoing its creation takes it away whatever it holds, so its
        // first change records no empty value before it.
        setStateBits(dsJoinedNow);
        const int answer = ExchAttr(tag, data, count);
        clearStateBits(dsJoinedNow);
        return answer;
    }
    int changed = 0;
    if (fieldtable::ExchangeFieldRecord<CFieldVal>(CFieldValFields::rows, *this, tag, data, count,
                                                   changed))
        return 0;
    if (const int mask = CDataHolded::ExchAttr(tag, data, count); mask != 0) {
        if (CDataFactory *recorder = factory())
            recorder->RecordObjectChange(this, mask);
    }
    return 0;
}

ERecordFault CFieldVal::CheckField(int tag, const void *data, int count)
{
    const fieldtable::FieldRow<CFieldVal> *row = field_val_records::rowIndex.Find(tag);
    return row ? fieldtable::CheckFieldRow<CFieldVal>(*row, tag, data, count) : ERecordFault::None;
}

void CFieldVal::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CFieldVal>(CFieldValFields::rows, *this, mapper);
}

void CFieldVal::WriteHeader(XAction &action)
{
    // The field definition is named by the value's id, not by a record of its own.
    if (m_fieldDef)
        action.OnReference(m_fieldDef.Get());
    fieldtable::ListFieldReferences<CFieldVal>(CFieldValFields::rows, *this, action);
    CDataHolded::WriteHeader(action);
}

void CFieldVal::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CFieldVal>(CFieldValFields::rows, *this, action,
                                             fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

void CFieldVal::WriteTableValue(const CBoxValueTable::View &value, XAction &action)
{
    // What WriteOwnFields writes for a value made from a table entry: the value's record (its
    // type as the field's, no rule applied) and no link, which no entry keeps.
    CFieldValFields::writeKept(value, action);
}

bool CFieldVal::WritesTableValueAsKept(CDataUnknown &holder, int fieldDefId, XAction &action)
{
    // A writer that maps the fields' types for its version, or a smart field written computed
    // for a version before smart values: the value object decides what it writes.
    if (action.GetVersion() && CrossCastOf<const XFieldSchemaMap>(action))
        return false;
    if (fieldtable::WrittenVersion(action) < versionSmartValues)
        return !(CHeldFieldDef(&holder, fieldDefId).Schema() & smartSchemaBit);
    return true;
}

void CFieldVal::applyLink(const QString &text)
{
    const QString old = m_link ? *m_link : QString();
    if (old == text)
        return;
    if (CDataFactory *recorder = factory()) {
        recorder->RecordChange(this, tagLink, old.utf16(), text.utf16(),
                               static_cast<int>(old.size()), static_cast<int>(text.size()));
    }
    if (text.isEmpty())
        m_link.reset();
    else
        m_link = std::make_unique<QString>(text);
    CDataUnknown *holder = GetHolder();
    if (holder && holder->GetClassId() != ciPosition) {
        if (CDataFactory *recorder = factory())
            recorder->RecordObjectChange(holder, chLink);
    }
}

void CFieldVal::applyPicture(std::int32_t id)
{
    CDataHolder *holderFactory = GetFactory();
    CDataCacher *cache = holderFactory ? holderFactory->GetCache() : nullptr;
    CDataUnknown *picture = cache && id >= 0 ? cache->Find(fciPictureUrl, id) : nullptr;
    CDataFactory *recorder = this->recorder();
    const bool loading = !recorder || recorder->IsRecordingOff();
    // A reference to a picture that is not there must not become a value without a picture.
    if (!picture || (loading && id == 0)) {
        applyClear();
        return;
    }
    CDataUnknown *old = field_val_records::pictureOf(m_value);
    if (m_value.GetKind() == xvObject) {
        if (old == picture)
            return;
        if (recorder)
            recorder->RecordChangeShort(this, tagPicture, old, picture);
    } else {
        if (recorder) {
            recordOldValue();
            recorder->RecordRefChangeNew(this, tagPicture, picture);
        }
    }
    m_value.SetObject(static_cast<XObj *>(picture));
    reportValueChange();
}

namespace field_val_records {

/// KeptTextOf for a field of type `type`.
bool keptTextFor(int type, QStringView stored, QString &widened, QStringView &text)
{
    text = stored;
    return (type != CFieldValueText::ftText && type != CFieldValueText::ftName) ||
           plain_value_setting::KeptText(stored, widened, text);
}

} // namespace field_val_records

bool CFieldVal::KeptTextOf(QStringView stored, QString &widened, QStringView &text)
{
    return field_val_records::keptTextFor(GetType(), stored, widened, text);
}

void CFieldVal::KeptOfTableValue(int fieldType, const CBoxValueTable::View &entry, XVariant &out)
{
    // readText, readMoney and readNumber of the records writeKept writes, applied by
    // applyText, applyMoney and applyNumber to a value that holds nothing.
    out.Clear();
    switch (entry.kind) {
    case xvText: {
        const QStringView stored =
            field_val_records::unitsOf(entry.units, static_cast<int>(entry.length));
        QStringView text;
        QString widened;
        if (!field_val_records::keptTextFor(fieldType, stored, widened, text))
            return; // cleared: nothing was held
        out.SetText(text.utf16(), static_cast<std::uint32_t>(std::min<qsizetype>(
                                      text.size(), std::numeric_limits<std::uint32_t>::max())));
        return;
    }
    case xvMoney:
        out.SetMoney(entry.money);
        return;
    case xvAmount:
    case xvDate:
        out.SetDouble(entry.number, plain_value_setting::NumberKindFor(xvEmpty, fieldType));
        return;
    default:
        return; // no record: the value stays empty
    }
}

void CFieldVal::applyText(QStringView stored)
{
    // Read where it is stored; a copy is made only to widen tabs.
    QStringView text;
    QString widened;
    if (!KeptTextOf(stored, widened, text)) {
        applyClear();
        return;
    }
    CDataFactory *recorder = this->recorder();
    if (m_value.GetKind() == xvText) {
        const QString old = m_value.GetText();
        if (old == text)
            return;
        if (recorder) {
            recorder->RecordChange(this, tagText, old.utf16(), text.utf16(),
                                   static_cast<int>(old.size()), static_cast<int>(text.size()));
        }
    } else {
        if (recorder) {
            recordOldValue();
            recorder->RecordChangeNew(this, tagText, text.utf16(), static_cast<int>(text.size()));
        }
    }
    m_value.SetText(text.utf16(), static_cast<std::uint32_t>(std::min<qsizetype>(
                                      text.size(), std::numeric_limits<std::uint32_t>::max())));
    reportValueChange();
}

void CFieldVal::applyMoney(std::int64_t money)
{
    CDataFactory *recorder = this->recorder();
    if (m_value.GetKind() == xvMoney) {
        const std::int64_t old = m_value.GetMoney();
        if (old == money)
            return;
        if (recorder)
            recorder->RecordChange(this, tagMoney, &old, &money, 0, 0);
    } else if (recorder) {
        recordOldValue();
        recorder->RecordChangeNew(this, tagMoney, &money, 0);
    }
    m_value.SetMoney(money);
    reportValueChange();
}

void CFieldVal::applyNumber(double number)
{
    CDataFactory *recorder = this->recorder();
    const std::int32_t kind = m_value.GetKind();
    if (kind == xvAmount || kind == xvDate) {
        const double old = m_value.GetDouble();
        if (old == number)
            return;
        if (recorder)
            recorder->RecordChange(this, tagNumber, &old, &number, 0, 0);
        m_value.SetDouble(number, kind);
    } else {
        if (recorder) {
            recordOldValue();
            recorder->RecordChangeNew(this, tagNumber, &number, 0);
        }
        // A number on a field of another type is kept as an amount, never as a text or a
        // reference holding a number.
        m_value.SetDouble(number, plain_value_setting::NumberKindFor(kind, GetType()));
    }
    reportValueChange();
}

void CFieldVal::applyClear()
{
    if (m_value.IsEmpty())
        return;
    recordOldValue();
    recordNoValue(false);
    m_value.Clear();
    reportValueChange();
}

void CFieldVal::recordNoValue(bool asOld)
{
    namespace fr = field_val_records;
    if (CDataFactory *recorder = this->recorder())
        recorder->RecordCallbackFront(this, asOld ? fr::replayUndo : fr::replayRedo,
                                      fr::clearOnReplay, 0);
}

void CFieldVal::recordOldValue()
{
    CDataFactory *recorder = this->recorder();
    if (!recorder)
        return;
    switch (m_value.GetKind()) {
    case xvEmpty:
        if (!(GetState() & dsJoinedNow))
            recordNoValue(true);
        return;
    case xvObject:
        recorder->RecordRefChangeOld(this, tagPicture, field_val_records::pictureOf(m_value));
        return;
    case xvText:
        recorder->RecordChangeOld(this, tagText, m_value.GetTextData(),
                                  static_cast<int>(m_value.GetTextLength()));
        return;
    case xvMoney: {
        const std::int64_t money = m_value.GetMoney();
        recorder->RecordChangeOld(this, tagMoney, &money, 0);
        return;
    }
    case xvAmount:
    case xvDate: {
        const double number = m_value.GetDouble();
        recorder->RecordChangeOld(this, tagNumber, &number, 0);
        return;
    }
    default:
        return;
    }
}

void CFieldVal::recordNewValue()
{
    CDataFactory *recorder = this->recorder();
    if (!recorder)
        return;
    switch (m_value.GetKind()) {
    case xvObject:
        recorder->RecordRefChangeNew(this, tagPicture, field_val_records::pictureOf(m_value));
        return;
    case xvText:
        recorder->RecordChangeNew(this, tagText, m_value.GetTextData(),
                                  static_cast<int>(m_value.GetTextLength()));
        return;
    case xvMoney: {
        const std::int64_t money = m_value.GetMoney();
        recorder->RecordChangeNew(this, tagMoney, &money, 0);
        return;
    }
    case xvAmount:
    case xvDate: {
        const double number = m_value.GetDouble();
        recorder->RecordChangeNew(this, tagNumber, &number, 0);
        return;
    }
    default:
        return;
    }
}

void CFieldVal::reportValueChange()
{
    if (passingQuiet() || !recordingOn())
        return;
    CDataFactory *recorder = factory();
    CDataUnknown *holder = GetHolder();
    if (!holder)
        return;
    const int holderClass = holder->GetClassId();
    if (holderClass == ciPerson || holderClass == ciOffice) {
        reportToBoxesOf(holder);
        // A value formulas read: the charts showing it calculate them again at the step's end.
        if (m_fieldDef && m_fieldDef->IsReferencedByFormulas())
            value_holders::ReportFormulaInputOf(holder->AsPerson(), recorder);
        recorder->RecordObjectChange(holder, chHolder);
        return;
    }
    recorder->RecordObjectChange(holder, chBox);
}


void CFieldVal::reportToBoxesOf(CDataUnknown *holder)
{
    value_holders::ReportToBoxesOf(holder ? holder->AsPerson() : nullptr, factory(),
                                   m_fieldDef && (m_fieldDef->Flags() & designatedFlag) != 0,
                                   nullptr);
}

void CFieldVal::ReportPersonValueChange(CDataUnknown *person, bool designated,
                                        PersonReportMemo &memo)
{
    CDataFactory *recorder = model_services::FactoryOf(person);
    if (recorder && !recorder->IsRecordingOff() &&
        value_holders::ReportToBoxesOf(person ? person->AsPerson() : nullptr, recorder, designated,
                                       &memo))
        recorder->RecordObjectChange(person, chHolder);
}

void CFieldVal::ResetPersonRuleCaches(CDataUnknown *person)
{
    value_holders::ResetRuleCachesOfBoxesOf(person ? person->AsPerson() : nullptr);
}

} // namespace kvx
