// CZTField: the texts the user interface shows for a field: the status-bar text, what a
// formula computes, and the names of value types, schemas, functions and ranges, all from the
// chart library's string table.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Resources/TessarinResources.h"

namespace kvx {

namespace {

struct CCodeText
{
    std::int32_t code;
    std::uint32_t textId;
};

constexpr CCodeText kFunctionTexts[] = {
    {ThreeLetterCode("alc"), IDS_TS_FN_ALLOCATION},
    {ThreeLetterCode("avg"), IDS_TS_FN_AVERAGE},
    {ThreeLetterCode("cmp"), IDS_TS_FN_NONZERO_COUNT},
    {ThreeLetterCode("cnt"), IDS_TS_FN_COUNT},
    {ThreeLetterCode("day"), IDS_TS_FN_DAY},
    {ThreeLetterCode("eqs"), IDS_TS_FN_EQUALS},
    {ThreeLetterCode("fot"), IDS_TS_FN_FRACTION_OF_TOTAL},
    {ThreeLetterCode("len"), IDS_TS_FN_LEN},
    {ThreeLetterCode("lwr"), IDS_TS_FN_LOWER},
    {ThreeLetterCode("map"), IDS_TS_FN_MAP_FIELD_FOR},
    {ThreeLetterCode("max"), IDS_TS_FN_MAXIMUM},
    {ThreeLetterCode("min"), IDS_TS_FN_MINIMUM},
    {ThreeLetterCode("mon"), IDS_TS_FN_MONTH},
    {ThreeLetterCode("ocr"), IDS_TS_FN_OCCURRENCES},
    {ThreeLetterCode("prd"), IDS_TS_FN_PRODUCT},
    {ThreeLetterCode("ref"), IDS_TS_FN_REPORTS_TO},
    {ThreeLetterCode("slt"), IDS_TS_FN_LEFT},
    {ThreeLetterCode("slv"), IDS_TS_FN_SUB_LEVELS},
    {ThreeLetterCode("smd"), IDS_TS_FN_MID},
    {ThreeLetterCode("srt"), IDS_TS_FN_RIGHT},
    {ThreeLetterCode("std"), IDS_TS_FN_STANDARD_DEVIATION},
    {ThreeLetterCode("sum"), IDS_TS_FN_TOTAL},
    {ThreeLetterCode("trm"), IDS_TS_FN_TRIM},
    {ThreeLetterCode("ulv"), IDS_TS_FN_LEVEL},
    {ThreeLetterCode("upr"), IDS_TS_FN_UPPER},
    {ThreeLetterCode("var"), IDS_TS_FN_VARIANCE},
    {ThreeLetterCode("yer"), IDS_TS_FN_YEAR},
};

constexpr CCodeText kRangeTexts[] = {
    {ThreeLetterCode("all"), IDS_TS_RANGE_ENTIRE_CHART},
    {ThreeLetterCode("ame"), IDS_TS_RANGE_ALL_MGRS_EXCLUSIVE},
    {ThreeLetterCode("ami"), IDS_TS_RANGE_ALL_MGRS_INCLUSIVE},
    {ThreeLetterCode("bre"), IDS_TS_RANGE_BRANCH_EXCL_MGR},
    {ThreeLetterCode("brn"), IDS_TS_RANGE_BRANCH_AND_MGR},
    {ThreeLetterCode("lvl"), IDS_TS_RANGE_LEVEL},
    {ThreeLetterCode("mgr"), IDS_TS_RANGE_CURRENT_MGR},
    {ThreeLetterCode("sib"), IDS_TS_RANGE_CO_WORKERS},
    {ThreeLetterCode("slf"), IDS_TS_RANGE_SELF},
    {ThreeLetterCode("sub"), IDS_TS_RANGE_DIR_SUBORDINATES},
    {ThreeLetterCode("sui"), IDS_TS_RANGE_DIR_SUB_AND_MGR},
    {ThreeLetterCode("top"), IDS_TS_RANGE_TOP_OF_CHART},
};

constexpr CCodeText kTypeTexts[] = {
    {CZTField::ftText, IDS_TS_TEXT},     {CZTField::ftName, IDS_TS_NAME},
    {CZTField::ftMoney, IDS_TS_MONEY},   {CZTField::ftNumber, IDS_TS_NUMBER},
    {CZTField::ftPicture, IDS_TS_PICTURE}, {CZTField::ftDate, IDS_TS_DATE},
};

constexpr CCodeText kSchemaTexts[] = {
    {0x101, IDS_TS_TEXT},         {0x20101, IDS_TS_TEXT},        {0x201, IDS_TS_SCHEMA_ZIP},
    {0x301, IDS_TS_SCHEMA_ZIP4},  {0x401, IDS_TS_SCHEMA_PHONE},  {0x501, IDS_TS_SCHEMA_SSN},
    {0x601, IDS_TS_SCHEMA_TITLE}, {0x702, IDS_TS_NAME},          {0x806, IDS_TS_DATE},
    {0x904, IDS_TS_NUMBER},       {0xA03, IDS_TS_MONEY},         {0x20B03, IDS_TS_SCHEMA_PERCENTAGE},
    {0xC05, IDS_TS_PICTURE},
};

template <std::size_t N> QString textOf(const CCodeText (&table)[N], std::int32_t code)
{
    for (const CCodeText &entry : table)
        if (entry.code == code)
            return tessarinString(entry.textId);
    return {};
}

/// Operators of a formula's arguments, by the argument's key.
QString operatorText(std::int32_t key)
{
    switch (key) {
    case 1:
        return QStringLiteral(" + ");
    case 2:
        return QStringLiteral(" - ");
    case 3:
        return QStringLiteral(" * ");
    case 4:
        return QStringLiteral(" / ");
    default:
        return {};
    }
}

QString numberText(double value)
{
    XVariant number;
    number.SetDouble(value, xvAmount);
    return CFieldValueText(&CQtLocaleInfo::UserDefault()).Format(number);
}

/// What an argument's value shows: the name of a chart constant or field definition, a text,
/// a number, a date (nothing for the date 0) or a small count; nothing for other kinds.
QString argumentText(const XVariant &value)
{
    switch (value.GetKind()) {
    case xvObject:
    case xvTaggedObject: {
        XObj *object = value.GetObject();
        if (auto *constant = object ? dynamic_cast<XChConstant *>(object) : nullptr) {
            CConstantStyle style(CConstantStyle::maskName);
            constant->GetConstantStyle(style);
            return style.m_name.GetKind() == xvText ? style.m_name.GetText() : QString();
        }
        auto *named = object ? dynamic_cast<CDataTNamed *>(object->AsDataUnknown()) : nullptr;
        return named && dynamic_cast<XChFieldDef *>(object) ? named->NameText() : QString();
    }
    case xvText:
        return value.GetText();
    case xvAmount:
        return numberText(value.GetDouble());
    case xvDate:
        if (value.GetDouble() == 0.0)
            return {};
        return CFieldValueText(&CQtLocaleInfo::UserDefault()).Format(value);
    case xvDateSpan:
        // The count's width is already widened by the value; another selector shows nothing.
        switch (value.GetDateSpanSelector()) {
        case dsCount16:
        case dsCount8:
        case dsCount32:
            return numberText(double(value.GetDateSpanCount()));
        default:
            return {};
        }
    default:
        return {};
    }
}

} // namespace

QString CZTField::GetFormulaNameString(std::int32_t code)
{
    return textOf(kFunctionTexts, code);
}

QString CZTField::GetFormulaRangeString(std::int32_t code)
{
    return textOf(kRangeTexts, code);
}

QString CZTField::GetFieldTypeString(EFieldType type)
{
    return textOf(kTypeTexts, type);
}

QString CZTField::GetFieldTypeString(EFieldSchema schema)
{
    return textOf(kSchemaTexts, schema);
}

QString CZTField::GetFormulaString(XChFieldDef *definition)
{
    auto *own = definition ? ExactCast<CFieldDef>(definition->AsDataUnknown()) : nullptr;
    CFormula6 formula(CFormula6::AllMembers);
    if (!own || own->GetKind() != formulaKind || !own->GetFormula(formula))
        return {};
    const std::int32_t function = formula.m_function;
    const bool startArgument = function == ThreeLetterCode("slt") ||
                               function == ThreeLetterCode("srt") ||
                               function == ThreeLetterCode("smd");
    const bool mid = function == ThreeLetterCode("smd");
    const std::size_t count = formula.m_arguments.size();
    QString arguments;
    for (std::size_t index = 0; index < count; ++index) {
        const CFormulaArg &argument = formula.m_arguments[index];
        arguments += operatorText(argument.key);
        if (startArgument && index == 1)
            arguments += tessarinString(IDS_TS_START_POSITION_IS);
        if (mid && index + 1 == count && index > 1)
            arguments += u';' + tessarinString(IDS_TS_NUMBER_OF_CHARACTERS_IS);
        arguments += argumentText(argument.value);
    }
    QString out = GetFormulaNameString(function) + u' ';
    if (!arguments.isEmpty())
        out += u'(' + arguments + u')';
    if (function != CFormula6::mapFunction)
        out += u' ' + tessarinString(IDS_TS_OF) + u' ' + GetFormulaRangeString(formula.m_scope);
    return out;
}

QString CZTField::GetStatusBarString() const
{
    XPtr<XChFieldDef> definition;
    if (!m_field || !m_field->GetFieldDef(&definition) || !definition)
        return {};
    QString out = GetFieldName();
    const QString type = GetFieldTypeString(EFieldSchema(definition->TypeWord()));
    if (!type.isEmpty())
        out += QStringLiteral(" - ") + type;
    if (definition->GetKind() == formulaKind)
        out += u' ' + tessarinString(IDS_TS_IS) + QStringLiteral(" \"") +
               GetFormulaString(definition.Get()) + u'"';
    return out;
}

} // namespace kvx
