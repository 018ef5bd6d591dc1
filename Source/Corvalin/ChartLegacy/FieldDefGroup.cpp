#include "Corvalin/ChartLegacy/FieldDefGroup.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/ChartSettingsGroup.h"
#include "Corvalin/ChartLegacy/DefinitionBytes.h"
#include "Corvalin/ChartLegacy/LegacyAccumulators.h"
#include "Corvalin/ChartLegacy/LegacyFormula.h"
#include "Corvalin/ChartLegacy/LegacyPictures.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QtCore/QString>

#include <cmath>

namespace ZTX {

namespace {

using definition_bytes::I32At;
using definition_bytes::U16At;
using kvx::XPtr;

constexpr std::uint16_t recordFieldCount = 0x10;
constexpr std::uint16_t recordFieldNumber = 0x11;
constexpr std::uint16_t recordFieldType = 0x12;
constexpr std::uint16_t recordFormula = 0x13;
constexpr std::uint16_t recordFieldName = 0x60;
constexpr std::uint16_t recordNumberFormat = 0x71;
constexpr std::uint16_t recordPictureSize = 0x80;
constexpr std::uint16_t recordPictureA = 0x81;
constexpr std::uint16_t recordPictureB = 0x82;
constexpr std::uint16_t recordPicture = 0x85;
constexpr std::uint16_t recordDefinitionsA9 = 0xA9;
constexpr std::uint16_t recordProjectOptions = 0x0FFD;

constexpr std::int32_t formulaOwnerKind = 3;
constexpr std::int32_t moneySchema = 0xA03;

const CGroupHandlerRegistration fieldDefGroupRegistration(CFieldDefGroup::group, []() {
    return std::unique_ptr<IGroupHandler>(new CFieldDefGroup);
});

bool inFieldGroup(const CReader &reader)
{
    return reader.GroupTop() == CFieldDefGroup::fieldGroup16 ||
           reader.GroupTop() == CFieldDefGroup::fieldGroup32;
}

void needFieldBytes(std::uint16_t length, int bytes)
{
    if (length < bytes)
        CReader::Fail(kvx::prBrokenRecords);
}

/// A record that starts with its declared size: the size must fit the record, and the record
/// must hold the `bytes` its reading takes.
void needDeclaredSize(std::uint16_t length, const char *data, int bytes)
{
    needFieldBytes(length, 2);
    if (U16At(data, 0) > length || length < bytes)
        CReader::Fail(kvx::prBrokenRecords);
}

kvx::CProject &fieldDefProject(const CReader &reader)
{
    if (!reader.Project())
        CReader::Fail(kvx::prReadFailed);
    return *reader.Project();
}

/// The type word of an older file's field type code; the link flag too for code 6.
void fieldTypeFromLegacy(int code, kvx::CFieldDefStyle &style)
{
    switch (code) {
    case 1: style.m_schema = 0x702; break;
    case 3: style.m_schema = 0x904; break;
    case 4: style.m_schema = 0xC05; break;
    case 6:
        style.m_schema = 0x101;
        style.m_members |= kvx::CFieldDefStyle::mLink;
        style.m_flags |= kvx::CFieldDefStyle::flagOf(kvx::CFieldDefStyle::mLink);
        break;
    default: style.m_schema = 0x101; break;
    }
}

void setFieldProperty(kvx::CProject &project, kvx::XObj *target, kvx::XProperty *property)
{
    project.ExecuteCommand(kvx::XCommand(target, property));
}

/// The value members of a number format both kinds share (grouping, decimals, leading
/// digits), from the format record's flags.
template <class Format> void numberFormatFromLegacy(Format &format, int flags, const char *data)
{
    if (!(flags & 0x2)) {
        format.m_grouping = 0;
        format.m_members |= Format::mGrouping;
    }
    if (flags & 0x10) {
        format.m_decimals = std::int16_t(U16At(data, 12));
        format.m_members |= Format::mDecimals;
    }
    if (flags & 0x4) {
        format.m_leadingDigits = std::int16_t(flags & 0x8 ? -1 : 0);
        format.m_members |= Format::mLeadingDigits;
    }
}

} // namespace

int BranchStyleFromLegacy(int style, int variant)
{
    switch (style) {
    case 0: return variant == 1 ? 2 : variant == 2 ? 1 : 0;
    case 1: return variant == 1 ? 5 : variant == 2 ? 4 : 3;
    case 2: return 10;
    case 3: return 6;
    case 4: return 8;
    case 5: return 14;
    case 6: return 16;
    case 7: return 18;
    case 8: return 9;
    case 9: return 17;
    case 12: return 12;
    case 15: return 7;
    case 16: return 11;
    case 18: return 15;
    case 19: return 19;
    case 22: return 13;
    default: return 0;
    }
}

int BranchLinesFromLegacy(int code)
{
    switch (code) {
    case 24: return 181;
    case 25: return 85;
    case 26: return 213;
    case 28: return 117;
    case 29: return 53;
    case 32: return 149;
    case 33: return 245;
    default: return 21;
    }
}

CFieldDefGroup::CFieldDefGroup() = default;
CFieldDefGroup::~CFieldDefGroup() = default;

kvx::XChFieldDef *CFieldDefGroup::FieldDefOf(CReader &reader, std::int64_t number)
{
    kvx::XObj *found = reader.Keyed().Find(keyedFieldDefs, number);
    return found ? found->AsFieldDef() : nullptr;
}

void CFieldDefGroup::OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                              const char *data)
{
    if (tag == group) {
        m_current = nullptr;
        return;
    }
    if (reader.Pass() == 0) {
        if (tag == recordFieldNumber && data && inFieldGroup(reader))
            onFieldNumber(reader, length, data);
        return;
    }
    if (reader.Pass() != 1)
        return;
    if (!data) {
        if (tag == (group | 0x2000))
            bindFormulas(reader);
        return;
    }
    const bool inField = inFieldGroup(reader);
    switch (tag) {
    case recordFieldCount:
        needFieldBytes(length, 2);
        if (std::int16_t(U16At(data, 0)) <= 0)
            CReader::Fail(kvx::prBrokenRecords);
        break;
    case recordFieldNumber:
        if (inField)
            onFieldNumber(reader, length, data);
        break;
    case recordFieldType:
        if (inField)
            onFieldType(reader, length, data);
        break;
    case recordFormula:
        if (inField)
            onFormula(reader, length, data);
        break;
    case recordFieldName:
        if (inField)
            onFieldName(reader, length, data);
        break;
    case recordNumberFormat:
        if (inField)
            onNumberFormat(reader, length, data);
        break;
    case recordPictureSize:
        if (inField)
            onPictureSettings(reader, length, data);
        break;
    case recordPictureA:
    case recordPictureB:
        // Written with the picture settings; nothing in them is read.
        if (inField)
            current(reader);
        break;
    case recordPicture:
        // A definition keeps no picture of its own (its value is its name, which a picture
        // would clear): the picture's records are read through and the picture dropped.
        if (inField) {
            current(reader);
            LegacyPictureRecord(reader, nullptr, tag, length, data);
        }
        break;
    case recordDefinitionsA9:
        needDeclaredSize(length, data, 2);
        break;
    case recordProjectOptions:
        onProjectOptions(reader, length, data);
        break;
    default:
        break;
    }
}

kvx::XChFieldDef &CFieldDefGroup::current(CReader &) const
{
    if (!m_current)
        CReader::Fail(kvx::prBrokenRecords);
    return *m_current;
}

void CFieldDefGroup::onFieldNumber(CReader &reader, std::uint16_t length, const char *data)
{
    std::int64_t number = 0;
    if (reader.GroupTop() == fieldGroup16) {
        needFieldBytes(length, 2);
        number = U16At(data, 0);
    } else {
        needFieldBytes(length, 4);
        number = I32At(data, 0);
    }
    kvx::CProject &project = fieldDefProject(reader);
    if (reader.Pass() == 1) {
        m_current = FieldDefOf(reader, number);
        return;
    }
    if (number < 0)
        CReader::Fail(kvx::prBrokenRecords);
    kvx::XChFieldDef *existing = nullptr;
    if (project.GetFieldDef(long(number), &existing)) {
        existing->Release();
        CReader::Fail(kvx::prBrokenRecords);
    }
    project.ExecuteCommand(kvx::XCommand(&project, kvx::ciFieldDef, std::int32_t(number)));
    kvx::XChFieldDef *made = nullptr;
    if (!project.GetFieldDef(long(number), &made))
        CReader::Fail(kvx::prReadFailed);
    m_current.Attach(made);
    reader.Keyed().Put(keyedFieldDefs, number, made);
}

void CFieldDefGroup::onFieldType(CReader &reader, std::uint16_t length, const char *data)
{
    kvx::XChFieldDef &field = current(reader);
    needFieldBytes(length, 2);
    XPtr<kvx::CFieldDefStyleProp> style(new kvx::CFieldDefStyleProp());
    style->m_members = kvx::CFieldDefStyle::mSchema | kvx::CFieldDefStyle::mOwner;
    style->m_owner = 1;
    fieldTypeFromLegacy(U16At(data, 0), *style);
    setFieldProperty(fieldDefProject(reader), &field, style.Get());
}

void CFieldDefGroup::onFormula(CReader &reader, std::uint16_t length, const char *data)
{
    kvx::XChFieldDef &field = current(reader);
    needDeclaredSize(length, data, 2);
    m_forms[field.GetId()] = XPtr<CZtxForm>(new CZtxForm(data, length));
}

void CFieldDefGroup::onFieldName(CReader &reader, std::uint16_t length, const char *data)
{
    kvx::XChFieldDef &field = current(reader);
    if (length == 0)
        return;
    kvx::CProject &project = fieldDefProject(reader);
    kvx::XIFHolder *holder = project.GetHolder();
    kvx::XRichText *richText = holder ? holder->getRichText() : nullptr;
    if (!richText)
        CReader::Fail(kvx::prReadFailed);
    const QString text = zt::platform::codePageToUnicode(
        QByteArrayView(reader.RecordText(data, length, ' ')), zt::platform::CP_ACP);
    // The names are built in the chart's default text style, which the settings group read
    // in the first pass.
    kvx::CTextStyle style(0);
    if (const CChartSettingsGroup *settings = CChartSettingsGroup::Of(reader))
        style = settings->DefaultText();
    else
        CLegacyAccumulators::ResetDefaultText(style);
    richText->SetTextW(text, style);
    QString name;
    if (!richText->GetTextAndRelease(name))
        name = text;
    project.ExecuteCommand(kvx::XCommand::ForText(&field, name));
}

void CFieldDefGroup::onNumberFormat(CReader &reader, std::uint16_t length, const char *data)
{
    kvx::XChFieldDef &field = current(reader);
    needDeclaredSize(length, data, 18);
    kvx::CProject &project = fieldDefProject(reader);
    kvx::CFieldDef *definition = kvx::CFieldDef::Of(&field);
    if (!definition)
        CReader::Fail(kvx::prReadFailed);
    const int flags = U16At(data, 16);
    if (flags & 0x1) {
        XPtr<kvx::CFieldDefStyleProp> type(new kvx::CFieldDefStyleProp());
        type->m_members = kvx::CFieldDefStyle::mSchema;
        type->m_schema = moneySchema;
        setFieldProperty(project, &field, type.Get());
        XPtr<kvx::CMoneyStyleProp> money(new kvx::CMoneyStyleProp());
        money->m_members = kvx::CMoneyStyle::AllMembers;
        definition->GetProp(money.Get(), false);
        money->m_members = kvx::CMoneyStyle::AllMembers;
        numberFormatFromLegacy(*money, flags, data);
        setFieldProperty(project, &field, money.Get());
        return;
    }
    XPtr<kvx::CAmountStyleProp> amount(new kvx::CAmountStyleProp());
    amount->m_members = kvx::CAmountStyle::AllMembers;
    definition->GetProp(amount.Get(), false);
    amount->m_members = kvx::CAmountStyle::AllMembers;
    amount->m_negativeFormat = 1;
    numberFormatFromLegacy(*amount, flags, data);
    setFieldProperty(project, &field, amount.Get());
}

void CFieldDefGroup::onPictureSettings(CReader &reader, std::uint16_t length, const char *data)
{
    kvx::XChFieldDef &field = current(reader);
    needDeclaredSize(length, data, 40);
    XPtr<kvx::CImageStyleProp> image(new kvx::CImageStyleProp());
    LegacyImageFromPictureRecord(data, reader.DistanceScale(), *image);
    setFieldProperty(fieldDefProject(reader), &field, image.Get());
}

void CFieldDefGroup::onProjectOptions(CReader &reader, std::uint16_t length, const char *data)
{
    needDeclaredSize(length, data, 20);
    kvx::CProject &project = fieldDefProject(reader);
    XPtr<kvx::CProjectStyleProp> options(new kvx::CProjectStyleProp());
    options->m_members = kvx::CProjectStyle::mShowSymbols | kvx::CProjectStyle::mShowPageLines |
                         kvx::CProjectStyle::mShowHiddenFields;
    options->m_showSymbols = U16At(data, 2) != 0;
    options->m_showPageLines = U16At(data, 4) != 0;
    options->m_showHiddenFields = U16At(data, 6) != 0;
    setFieldProperty(project, &project, options.Get());
    XPtr<kvx::CBranchLayoutProp> branch(new kvx::CBranchLayoutProp());
    branch->m_members = kvx::CBranchLayout::mBranchStyle | kvx::CBranchLayout::mAssistantStyle;
    branch->m_branchStyle = BranchStyleFromLegacy(U16At(data, 14), U16At(data, 16));
    branch->m_assistantStyle = BranchLinesFromLegacy(U16At(data, 18));
    setFieldProperty(project, &project, branch.Get());
}

void CFieldDefGroup::bindFormulas(CReader &reader)
{
    kvx::CProject &project = fieldDefProject(reader);
    for (auto &[number, form] : m_forms) {
        kvx::XChFieldDef *owner = FieldDefOf(reader, number);
        if (!owner || form->m_function == 0)
            continue;
        if (form->m_function != kvx::ThreeLetterCode("cnt")) {
            kvx::XChFieldDef *referenced = FieldDefOf(reader, form->FieldIndex());
            form->m_field = referenced;
            if (!referenced || referenced == owner)
                continue;
        }
        XPtr<kvx::CFieldDefStyleProp> kind(new kvx::CFieldDefStyleProp());
        kind->m_members = kvx::CFieldDefStyle::mOwner;
        kind->m_owner = formulaOwnerKind;
        setFieldProperty(project, owner, kind.Get());
        form->m_members = kvx::CFormulaStyle::mFunction;
        setFieldProperty(project, owner, form.Get());
    }
}

} // namespace ZTX
