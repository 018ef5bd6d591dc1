// The stored records of a field value: each stores, records the change for undo and reports
// it; none converts. Text records come as UTF-16 with a length (or up to their terminator).

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"

#include <cstring>

namespace kvx {

namespace field_val_records {
QString textOf(const void *data, int count)
{
    if (!data)
        return {};
    const auto *chars = static_cast<const char16_t *>(data);
    if (count > 0)
        return QString::fromUtf16(chars, count);
    return QString::fromUtf16(chars);
}

/// Blanks and tabs only (or nothing) make no text value.
bool isBlank(const QString &text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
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

int CFieldVal::ExchAttr(int tag, const void *data, int count)
{
    namespace fr = field_val_records;
    if (tag == tagLink || tag == tagPicture || tag == tagText || tag == tagMoney ||
        tag == tagNumber)
        joinHolderBeforeChange();
    switch (tag) {
    case tagLink:
        applyLink(fr::textOf(data, count));
        return 0;
    case tagPicture: {
        std::int32_t id = -1;
        if (data)
            std::memcpy(&id, data, sizeof id);
        applyPicture(id);
        return 0;
    }
    case tagText:
        applyText(fr::textOf(data, count));
        return 0;
    case tagMoney:
        if (data) {
            std::int64_t money = 0;
            std::memcpy(&money, data, sizeof money);
            applyMoney(money);
        }
        return 0;
    case tagNumber:
        if (data) {
            double number = 0;
            std::memcpy(&number, data, sizeof number);
            applyNumber(number);
        }
        return 0;
    case tagClear:
        applyClear();
        return 0;
    default:
        break;
    }
    if (const int mask = CDataHolded::ExchAttr(tag, data, count); mask != 0) {
        if (CDataFactory *recorder = factory())
            recorder->RecordObjectChange(this, mask);
    }
    return 0;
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
    CDataFactory *recorder = factory();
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

void CFieldVal::applyText(QString text)
{
    const int type = GetType();
    if (type == CFieldValueText::ftText || type == CFieldValueText::ftName) {
        text.replace(u'\t', QStringLiteral("        "));
        if (field_val_records::isBlank(text)) {
            applyClear();
            return;
        }
    }
    CDataFactory *recorder = factory();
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
    m_value.SetText(text);
    reportValueChange();
}

void CFieldVal::applyMoney(std::int64_t money)
{
    CDataFactory *recorder = factory();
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
    CDataFactory *recorder = factory();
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
        m_value.SetDouble(number, GetValueKind() == xvDate ? xvDate : xvAmount);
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
    if (CDataFactory *recorder = factory())
        recorder->RecordCallbackFront(this, asOld ? fr::replayUndo : fr::replayRedo,
                                      fr::clearOnReplay, 0);
}

void CFieldVal::recordOldValue()
{
    CDataFactory *recorder = factory();
    if (!recorder)
        return;
    switch (m_value.GetKind()) {
    case xvEmpty:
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
    CDataFactory *recorder = factory();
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
    if (!recordingOn())
        return;
    CDataFactory *recorder = factory();
    CDataUnknown *holder = GetHolder();
    if (!holder)
        return;
    const int holderClass = holder->GetClassId();
    if (holderClass == ciPerson || holderClass == ciOffice) {
        reportToBoxesOf(holder);
        recorder->RecordObjectChange(holder, chHolder);
        return;
    }
    recorder->RecordObjectChange(holder, chBox);
}

void CFieldVal::reportToBoxesOf(CDataUnknown *holder)
{
    auto *person = ExactCast<CPerson>(holder);
    if (!person)
        return; // an office's boxes are told through its members' records
    CDataFactory *recorder = factory();
    const bool designated = m_fieldDef && (m_fieldDef->Flags() & designatedFlag) != 0;
    for (XChRecord *record : person->Records()) {
        XPtr<XIterator> boxes;
        record->GetPositions(&boxes);
        XPtr<XObj> next;
        while (boxes && boxes->Next(next)) {
            auto *box = ExactCast<CPosition>(next.Get());
            if (!box)
                continue;
            XPtr<XObj> subChart;
            box->GetSubChart(&subChart);
            XPtr<XChart> chartObject;
            box->GetChart(&chartObject);
            CDataUnknown *chart = chartObject ? chartObject->AsDataUnknown() : nullptr;
            recorder->RecordObjectChange(chart, chChartValues);
            if (designated)
                recorder->RecordObjectChange(chart, chChartDesignated);
            recorder->RecordObjectChange(box, chBox);
            if (subChart)
                recorder->RecordObjectChange(subChart->AsDataUnknown(), chSubChart);
            box->ResetRuleCache();
        }
    }
}

} // namespace kvx
