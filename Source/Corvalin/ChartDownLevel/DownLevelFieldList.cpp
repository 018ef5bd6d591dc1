#include "Corvalin/ChartDownLevel/DownLevelFieldList.h"

#include "Corvalin/ChartDownLevel/DownLevelNumberFormat.h"
#include "Corvalin/ChartDownLevel/DownLevelText.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XIterator.h"

namespace ZTX {

namespace {

constexpr std::uint16_t dlFieldListGroup = 0x4005;
constexpr std::uint16_t dlFieldListCount = 0x0010;
constexpr std::uint16_t dlFieldListNumber = 0x0011;
constexpr std::uint16_t dlFieldListType = 0x0012;
constexpr std::uint16_t dlFieldListName = 0x0060;
constexpr std::uint16_t dlFieldListNumberFormat = 0x0071;
constexpr std::uint16_t dlFieldListSettings = 0x0FFD;
/// The groups of one entry: 16-bit field numbers for the first 30, 32-bit ones after.
constexpr std::uint16_t dlFieldListShortGroup = 0x4008;
constexpr std::uint16_t dlFieldListLongGroup = 0x4017;
constexpr std::uint16_t dlFieldListEndOf(std::uint16_t start)
{
    return std::uint16_t(start | 0x2000);
}
constexpr std::uint16_t dlFieldListLinkFlag = 0x8;
constexpr int dlFieldListCurrencyFormat = 10;

enum EDownLevelFieldType : int {
    dlFieldText = 1,
    dlFieldPersonName = 2,
    dlFieldMoney = 3,
    dlFieldAmount = 4,
    dlFieldPicture = 5,
};

} // namespace

CDownLevelFieldList::CDownLevelFieldList() = default;
CDownLevelFieldList::~CDownLevelFieldList() = default;

bool CDownLevelFieldList::IsLinked(const kvx::CFieldDef &fieldDef)
{
    return (fieldDef.Flags() & dlFieldListLinkFlag) != 0;
}

void CDownLevelFieldList::Collect(kvx::CProject &project)
{
    m_entries.clear();
    m_index.clear();
    kvx::XPtr<kvx::XIterator> all;
    project.GetFieldDefs(&all);
    kvx::XPtr<kvx::XObj> next;
    while (all && all->Next(next)) {
        // The project's field definitions are the engine's own (made by class id).
        kvx::CFieldDef *fieldDef = kvx::CFieldDef::Of(next.Get());
        if (!fieldDef)
            continue;
        m_index[fieldDef->GetId()] = int(m_entries.size());
        m_entries.emplace_back(fieldDef);
        if (IsLinked(*fieldDef) && fieldDef->FieldType() == dlFieldPicture)
            m_entries.emplace_back();
    }
}

int CDownLevelFieldList::IndexOf(kvx::XObj *fieldDef) const
{
    kvx::XChFieldDef *own = fieldDef ? fieldDef->AsFieldDef() : nullptr;
    const long id = own ? own->GetId() : -1;
    const auto found = m_index.find(id);
    return found == m_index.end() ? -1 : found->second;
}

int CDownLevelFieldList::OldTypeCode(int i) const
{
    kvx::CFieldDef *fieldDef = At(i);
    if (!fieldDef || IsLinked(*fieldDef))
        return 6;
    switch (fieldDef->FieldType()) {
    case dlFieldPersonName:
        return 1;
    case dlFieldMoney:
    case dlFieldAmount:
        return 3;
    case dlFieldPicture:
        return 4;
    default:
        return 2;
    }
}

QString CDownLevelFieldList::NameOf(int i) const
{
    if (const kvx::CFieldDef *fieldDef = At(i))
        return fieldDef->NameText();
    return i > 0 ? NameOf(i - 1) + QStringLiteral(".lnk") : QString();
}

int CDownLevelFieldList::DownLevelType(kvx::XObj *fieldDef) const
{
    const int i = IndexOf(fieldDef);
    kvx::CFieldDef *own = i >= 0 ? At(i) : nullptr;
    if (!own)
        return 0;
    if (IsLinked(*own))
        return 1;
    switch (own->FieldType()) {
    case dlFieldPersonName:
        return 2;
    case dlFieldMoney:
    case dlFieldAmount:
        return 4;
    case dlFieldPicture:
        return 0;
    default:
        return 1;
    }
}

void CDownLevelFieldList::Write(CRecordStream &stream, kvx::CProject &project) const
{
    stream.WriteMarker(dlFieldListGroup);
    const int n = Count();
    stream.WriteValue16(dlFieldListCount, std::uint16_t(std::min(n, addressedFields)));
    std::uint16_t group = dlFieldListShortGroup;
    stream.WriteMarker(group);
    for (int i = 0; i < n; ++i) {
        if (group == dlFieldListShortGroup)
            stream.WriteValue16(dlFieldListNumber, std::uint16_t(i));
        else
            stream.WriteValue32(dlFieldListNumber, std::uint32_t(i));
        const int code = OldTypeCode(i);
        stream.WriteValue16(dlFieldListType, std::uint16_t(code));
        WriteDownLevelText(stream, dlFieldListName, NameOf(i));
        if (code == 3)
            writeNumberFormat(stream, *At(i));
        if (i == addressedFields - 1 && i + 1 < n) {
            stream.WriteMarker(dlFieldListEndOf(group));
            group = dlFieldListLongGroup;
            stream.WriteMarker(group);
        }
    }
    stream.WriteMarker(dlFieldListEndOf(group));
    writeFieldSettings(stream, project);
    stream.WriteMarker(dlFieldListEndOf(dlFieldListGroup));
}

void CDownLevelFieldList::writeNumberFormat(CRecordStream &stream, kvx::CFieldDef &fieldDef) const
{
    CFixedRecord record = CFixedRecord::SelfSized(dlFieldListNumberFormat, 18);
    std::uint16_t flags = 0x2 | 0x4 | 0x10;
    if (fieldDef.FieldType() == dlFieldMoney) {
        kvx::CMoneyStyle money(kvx::CMoneyStyle::AllMembers);
        if (fieldDef.GetMoneyStyle(money)) {
            const bool currency = ((fieldDef.TypeWord() >> 8) & 0xFF) == dlFieldListCurrencyFormat;
            WriteDownLevelMoneyFields(record, 4, money, currency);
            if (currency)
                flags |= 0x1;
            if (money.m_leadingDigits == -1)
                flags |= 0x8;
        }
    } else {
        kvx::CAmountStyle amount(kvx::CAmountStyle::AllMembers);
        if (fieldDef.GetAmountStyle(amount)) {
            kvx::CMoneyStyle asMoney(kvx::CMoneyStyle::AllMembers);
            asMoney.m_decimalSeparator = amount.m_decimalSeparator;
            asMoney.m_thousandsSeparator = amount.m_thousandsSeparator;
            asMoney.m_decimals = amount.m_decimals;
            WriteDownLevelMoneyFields(record, 4, asMoney, false);
            if (amount.m_leadingDigits == -1)
                flags |= 0x8;
        }
    }
    record.Set16(14, 1);
    record.Set16(16, flags);
    record.Write(stream);
}

void CDownLevelFieldList::writeFieldSettings(CRecordStream &stream, kvx::CProject &project)
{
    kvx::CProjectStyle options(kvx::CProjectStyle::mShowSymbols |
                               kvx::CProjectStyle::mShowPageLines |
                               kvx::CProjectStyle::mShowHiddenFields);
    if (!project.GetProjectStyle(options))
        options = kvx::CProjectStyle(0);
    CFixedRecord record = CFixedRecord::SelfSized(dlFieldListSettings, 34);
    record.Set16(2, options.m_showSymbols ? 1 : 0);
    record.Set16(4, options.m_showPageLines ? 1 : 0);
    record.Set16(6, options.m_showHiddenFields ? 1 : 0);
    record.Set16(8, 1);
    record.Set16(10, 1);
    record.Set16(12, 0xFFFF);
    record.Set16(18, 29);
    record.Set16(20, 0xFFFF);
    record.Set16(22, 0xFFFF);
    record.Write(stream);
}

} // namespace ZTX
