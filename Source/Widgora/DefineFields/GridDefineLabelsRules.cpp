// The rules of "Define Fields" that change what a field is: its type and its category, and
// what such a change does to the other copies (the formulas that use the field, the value
// maps it keys) and to the chart's stored criteria, which are listed before anything goes.
#include "Widgora/DefineFields/FieldDefStyleOf.h"
#include "Widgora/DefineFields/GridDefineLabels.h"

#include "Corvalin/Boundary/ItemNames.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Panovex/Dialogs/DateFormatDlg.h"
#include "Panovex/Expressions/ExpressionsWarning.h"
#include "Platform/Locale/Locale.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Expression/ExprTypeHolder.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/AutoText/ZTDateTimeFormats.h"
#include "Widgora/DefineFields/FieldFormatDlg.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/Dialogs/PrimaryEmail.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"
#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/ValueMaps/MappingDlg.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <QtWidgets/QCheckBox>

#include <algorithm>

namespace kvx {

namespace text = nmDefineFieldsText;
using nmWidgoraText::widgoraString;
using EState = CCmnFieldDef::EState;

namespace {

/// The name of a grid type as the type list shows it.
QString typeName(int type)
{
    switch (type) {
    case CFldTblNew::ftFormula:
        return widgoraString(text::kFormulaType);
    case CFldTblNew::ftText:
        return nmDefineFields::SchemaName(0x0101, true);
    case CFldTblNew::ftNumber:
        return nmDefineFields::SchemaName(0x0904, false);
    case CFldTblNew::ftPicture:
        return nmDefineFields::SchemaName(0x0C05, false);
    case CFldTblNew::ftDate:
        return nmDefineFields::SchemaName(0x0806, false);
    default:
        return {};
    }
}

bool yes(QWidget *parent, const QString &question)
{
    return zt::platform::prompter().Message(parent, question, QString(), zt::platform::MB_YESNO,
                                            zt::platform::MB_ICONQUESTION) == zt::platform::IDYES;
}

/// An e-mail field loses its primary mark (kept as a change of the style).
void clearPrimaryMail(CCmnFieldDef &field)
{
    if ((field.getSchema() & ~(CCmnFieldDef::kFormulaBit | CCmnFieldDef::kSmartBit)) != 0x0D01)
        return;
    if (CFieldDefStyleProp *held = nmDefineFields::StyleOf(field)) {
        held->m_flags &= ~nmDefineFields::kPrimaryMailFlag;
        held->m_members |= CFieldDefStyle::mMailOption;
    }
}

/// Whether the formula of `copy` reads field `id`: in an operand line of the editor or as an
/// argument of the formula the chart holds.
bool formulaReads(const CCmnFieldDef &copy, long id)
{
    std::vector<long> lines;
    if (!copy.isFormula(&lines))
        return false;
    if (std::find(lines.begin(), lines.end(), id) != lines.end())
        return true;
    const CCmnFieldDef::SFormula *formula = copy.Formula();
    return formula && std::any_of(formula->uses.begin(), formula->uses.end(),
                                  [id](const CCmnFieldDef::SUse &use) { return use.fieldId == id; });
}

/// The date format of a date field in the date-format chooser (its pattern's date and time
/// formats; a pattern of neither list opens at the first entries); true on OK, the pattern
/// chosen written into the copy's date format.
bool chooseDateFormat(CCmnFieldDef &field, QWidget *parent)
{
    auto *date = dynamic_cast<CDateTimeStyleProp *>(field.Props().Find(xpDateTimeStyle));
    if (!date)
        return false;
    const CZTDateTimeFormats &formats = CZTDateTimeFormats::GetDateTimeFormats();
    const QString pattern = date->m_format.GetKind() == xvText ? date->m_format.GetText() : QString();
    const qsizetype feed = pattern.indexOf(QLatin1Char('\n'));
    unsigned code = unsigned(formats.GetDateIDByOrderNumber(
        formats.GetDateFormatOrderNumber(feed < 0 ? pattern : pattern.left(feed))));
    if (feed >= 0)
        code |= CDateFormatDlg::kIncludeTime |
                (unsigned(formats.GetTimeFormatOrderNumber(pattern.mid(feed + 1))) << 7);
    CDateFormatDlg dialog(static_cast<unsigned short>(code), parent);
    dialog.IncludePrefixBox()->hide(); // a field's value has no caption
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    QString chosen;
    formats.GetTagDateTimeFormat(chosen, dialog.Flags() & ~CDateFormatDlg::kIncludePrefix);
    date->m_format.SetText(chosen);
    date->m_members |= CDateTimeStyle::mFormat;
    return true;
}

} // namespace

void CGridDefineLabels::clearDependents()
{
    m_dependents.clear();
    m_dependentNames.clear();
}

void CGridDefineLabels::addDependent(CCmnFieldDef *field)
{
    if (std::find(m_dependents.begin(), m_dependents.end(), field) != m_dependents.end())
        return;
    m_dependents.push_back(field);
    m_dependentNames << field->GetName();
}

bool CGridDefineLabels::isFDKeyForMap(CCmnFieldDef *field, std::vector<CCmnFieldDef *> &out) const
{
    if (!field)
        return false;
    for (const auto &copy : m_list.Items()) {
        CCmnFieldDef *key = copy->getMappedFD();
        if (copy->isMap() && key && copy->GetState() != EState::Deleted &&
            key->getID() == field->getID())
            out.push_back(copy.get());
    }
    return !out.empty();
}

bool CGridDefineLabels::checkFormulas(bool removal, CCmnFieldDef *field, bool formulaEdit,
                                      int newType, bool followKeys)
{
    if (!field) {
        clearDependents();
        field = m_table ? m_table->GetCurrentFieldDef() : nullptr;
    }
    if (!field)
        return false;
    std::set<long> visited;
    checkFormulasOf(field, removal, formulaEdit, newType, followKeys, visited, field->getSchema());
    return !m_dependents.empty();
}

void CGridDefineLabels::checkFormulasOf(CCmnFieldDef *field, bool removal, bool formulaEdit,
                                        int newType, bool followKeys, std::set<long> &visited,
                                        std::int32_t judged)
{
    if (followKeys) {
        std::vector<CCmnFieldDef *> keyed;
        isFDKeyForMap(field, keyed);
        for (CCmnFieldDef *mapped : keyed) {
            if (!visited.insert(mapped->getID()).second)
                continue;
            addDependent(mapped);
            checkFormulasOf(mapped, true, false, -1, true, visited, mapped->getSchema());
        }
    }
    const int fieldType = judged & 0xFF;
    for (const auto &copy : m_list.Items()) {
        if (copy->GetState() == EState::Deleted || !formulaReads(*copy, field->getID()))
            continue;
        const std::int32_t schema = copy->getSchema();
        bool compatible = false;
        if (newType != -1 || removal) {
            compatible = !removal && (newType == CFldTblNew::ftFormula || newType == (schema & 0xFF));
        } else {
            const CCmnPropFormulaFmt *formula = copy->FormulaProp();
            const std::int32_t function = formula ? formula->m_function : 0;
            const bool textual = function == ThreeLetterCode("len") ||
                                 function == ThreeLetterCode("lwr") ||
                                 function == ThreeLetterCode("trm") ||
                                 function == ThreeLetterCode("upr") ||
                                 function == ThreeLetterCode("slt") ||
                                 function == ThreeLetterCode("smd") ||
                                 function == ThreeLetterCode("srt");
            compatible = textual ? (fieldType == 1 || fieldType == 2 || fieldType == 4)
                                 : (fieldType == 3 || fieldType == 4);
            if (!compatible && formulaEdit)
                compatible = (schema & ~CCmnFieldDef::kFormulaBit) ==
                             (judged & ~CCmnFieldDef::kFormulaBit);
        }
        if (compatible || (m_table && m_table->IsRowSelected(copy.get())) ||
            !visited.insert(copy->getID()).second)
            continue;
        // The formula cannot stay: what uses it cannot either.
        checkFormulasOf(copy.get(), true, false, -1, followKeys, visited, copy->getSchema());
        addDependent(copy.get());
    }
}

int CGridDefineLabels::doExpressionWarning(const std::vector<XChFieldDef *> &removed)
{
    expression::CFieldTypesMap types;
    for (const auto &copy : m_list.Items())
        if (copy->GetField() && copy->GetState() != EState::Deleted)
            types.Set(copy->GetField(), copy->getSchema() & 0xFF);
    for (XChFieldDef *gone : removed)
        types.Set(gone, 0);
    return CExpressionsWarning::CheckExpressions(m_list.GetXProject(), types, this,
                                                 m_dependentNames);
}

void CGridDefineLabels::correctFormulas(const CCmnFieldDefArray &set)
{
    const CCmnFieldDefArray held = set; // the rows' marks change the set's owner
    for (CCmnFieldDef *field : held)
        correctAllChilds(field);
}

void CGridDefineLabels::correctAllChilds(CCmnFieldDef *field)
{
    std::set<long> visited;
    correctAllChildsOf(field, visited);
}

void CGridDefineLabels::correctAllChildsOf(CCmnFieldDef *field, std::set<long> &visited)
{
    // Formulas may read each other in a cycle: each field is handled once.
    if (!field || !visited.insert(field->getID()).second)
        return;
    for (const auto &copy : m_list.Items()) {
        if (copy.get() != field && formulaReads(*copy, field->getID()))
            correctAllChildsOf(copy.get(), visited);
    }
    if (m_table)
        m_table->MarkDeleted(field);
    else
        field->SetState(EState::Deleted);
}

void CGridDefineLabels::correctExpressions()
{
    for (const auto &copy : m_list.Items()) {
        CCmnPropFormulaFmt *formula = copy->FormulaProp();
        if (copy->GetState() == EState::Deleted || !copy->isFormula() || !formula ||
            !formula->m_expression)
            continue;
        XPtr<XIterator> fields;
        formula->m_expression->GetFieldDefs(&fields);
        bool gone = false;
        XPtr<XObj> each;
        while (fields && fields->Next(each) && !gone) {
            for (const auto &other : m_list.Items())
                if (other->GetState() == EState::Deleted &&
                    (static_cast<XObj *>(other.get()) == each.Get() ||
                     (other->GetField() && static_cast<XObj *>(other->GetField()) == each.Get())))
                    gone = true;
        }
        if (!gone)
            continue;
        formula->m_expression = nullptr;
        formula->m_hasExpression = 0;
        formula->m_members |= CFormula6::mExpression;
        // A new field stays new, so that the write-back still makes it.
        copy->SetChangedFlag();
    }
}

bool CGridDefineLabels::ChangeFieldType(CCmnFieldDef *field, int type)
{
    if (!field || type == CFldTblNew::GridType(*field))
        return false;
    const std::int32_t oldSchema = field->getSchema();
    if (CFldTblNew::GridType(*field) == CFldTblNew::ftText)
        clearPrimaryMail(*field);
    if (field->isMap())
        field->SetOldProp(field->Props().Find(xpMoneyStyle) ? field->Props().Find(xpMoneyStyle)
                                                            : field->Props().Find(xpAmountStyle));
    std::vector<CCmnFieldDef *> keyed;
    if (isFDKeyForMap(field, keyed)) {
        for (CCmnFieldDef *mapped : keyed) {
            const bool removes = type == CFldTblNew::ftFormula || type == CFldTblNew::ftPicture ||
                                 type == CFldTblNew::ftDate;
            const QString question =
                removes ? widgoraString(text::kKeyTypeRemoves).arg(typeName(type), mapped->GetName())
                        : widgoraString(text::kKeyTypeEntries).arg(mapped->GetName(), mapped->GetName());
            if (!yes(this, question))
                return false;
        }
    } else if (field->isMap() && !field->GetMappedList().empty()) {
        if (!yes(this, widgoraString(text::kMappedTypeChange)))
            return false;
    }
    if (field->GetState() != EState::New &&
        !yes(this, widgoraString(text::kTypeChangeInvalidates)))
        return false;
    clearDependents();
    checkFormulas(false, field, false, type, false);
    if (doExpressionWarning({}) == kWarningRefused)
        return false;
    correctFormulas(m_dependents);
    if (type == CFldTblNew::ftPicture || type == CFldTblNew::ftDate ||
        type == CFldTblNew::ftFormula)
        for (CCmnFieldDef *mapped : keyed)
            correctAllChilds(mapped); // a picture, a date or a formula keys no value map
    if (type == CFldTblNew::ftFormula)
        return doFormula(field);

    std::int32_t schema = kNoCategory;
    switch (type) {
    case CFldTblNew::ftText: schema = 0x0101; break;
    case CFldTblNew::ftNumber: schema = 0x0904; break;
    case CFldTblNew::ftPicture: schema = 0x0C05; break;
    case CFldTblNew::ftDate: schema = 0x0806; break;
    default: break;
    }
    if (schema == kNoCategory)
        return false;
    CFieldDefStyleProp *held = nmDefineFields::StyleOf(*field);
    const std::int32_t flags = held ? held->m_flags : 0;
    const bool mapped = field->isMap();
    // A formula made a plain type computes nothing any more.
    const bool computed = !mapped && field->isFormula();
    const std::int32_t owner = held ? held->m_owner : CCmnFieldDef::kPlainOwner;
    CStdPropList fresh;
    if (mapped)
        m_list.BuildFormulaPropList(nullptr, fresh, schema | CCmnFieldDef::kFormulaBit);
    else
        m_list.BuildPropList(schema, fresh);
    // The copy keeps its identity: its settings, its owner, its formula (a mapped field's
    // formats come without either).
    for (const EXProperty kept : {xpFormula6, xpFieldDefStyle})
        if (XProperty *own = field->Props().Find(kept); own && !fresh.Find(kept))
            fresh.AddProperty(own);
    field->Props() = fresh;
    if (CFieldDefStyleProp *made = nmDefineFields::StyleOf(*field)) {
        made->m_flags = flags & ~(type == CFldTblNew::ftText || type == CFldTblNew::ftPicture
                                      ? 0
                                      : CFieldDefStyle::flagOf(CFieldDefStyle::mLink));
        made->m_owner = owner;
        made->m_members |= CFieldDefStyle::mSchema | CFieldDefStyle::mOwner |
                           CFieldDefStyle::mLink;
    }
    if (computed)
        field->ClearFormula();
    field->SetSchema((oldSchema & CCmnFieldDef::kSmartBit) ? (schema | CCmnFieldDef::kSmartBit)
                                                           : schema);
    field->SetChangedFlag();
    doChangeMapValues(field, field->getSchema());
    return true;
}

std::vector<int> CGridDefineLabels::PercentNegativeCodes()
{
    std::vector<int> codes;
    for (const QString &line : widgoraString(text::kPercentPatterns).split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0)
            codes.push_back(line.mid(tab + 1).toInt());
    }
    return codes;
}

bool CGridDefineLabels::ChangeFieldCategory(CCmnFieldDef *field, std::int32_t schema)
{
    if (!field || schema == field->getSchema())
        return false;
    bool primary = false;
    const bool mail = (field->isEmail(&primary) && primary) ||
                      (schema & ~CCmnFieldDef::kFormulaBit & ~CCmnFieldDef::kSmartBit) == 0x0D01;
    clearPrimaryMail(*field);
    clearDependents();
    checkFormulas(false, field, false, -1, false);
    if (doExpressionWarning({}) == kWarningRefused)
        return false;
    correctFormulas(m_dependents);
    CFieldDefStyleProp *held = nmDefineFields::StyleOf(*field);
    const std::int32_t flags = held ? held->m_flags : 0;
    const std::int32_t owner = held ? held->m_owner : CCmnFieldDef::kPlainOwner;
    const std::int32_t plain = schema & ~CCmnFieldDef::kFormulaBit & ~CCmnFieldDef::kSmartBit;
    if (field->getSchema() & CCmnFieldDef::kFormulaBit) {
        m_list.doChangeFormulaGtg(schema, field->Props());
    } else {
        CStdPropList fresh;
        m_list.BuildPropList(plain, fresh);
        field->Props() = fresh;
    }
    if (CFieldDefStyleProp *made = nmDefineFields::StyleOf(*field)) {
        made->m_flags = flags;
        made->m_owner = owner;
        made->m_schema = schema;
        made->m_members |= CFieldDefStyle::mSchema | CFieldDefStyle::mOwner;
    }
    field->SetChangedFlag();
    if (auto *money = dynamic_cast<CMoneyStyleProp *>(field->Props().Find(xpMoneyStyle))) {
        if (plain == 0x0A03 && money->m_currencySymbol[0] == u'%' && !money->m_currencySymbol[1]) {
            QString symbol = zt::platform::localeInfo(zt::platform::LOCALE_SYSTEM_DEFAULT,
                                                      zt::platform::LOCALE_SCURRENCY)
                                 .left(5);
            if (symbol.isEmpty())
                symbol = QStringLiteral("$");
            money->m_currencySymbol.fill(0);
            for (qsizetype i = 0; i < symbol.size(); ++i)
                money->m_currencySymbol[std::size_t(i)] = symbol.at(i).unicode();
            money->m_members |= CMoneyStyle::mCurrencySymbol;
        }
        if (plain == 0x20B03) {
            const std::vector<int> codes = PercentNegativeCodes();
            if (!codes.empty() &&
                std::find(codes.begin(), codes.end(), money->m_negativeFormat) == codes.end()) {
                money->m_negativeFormat = std::int16_t(codes.front());
                money->m_members |= CMoneyStyle::mNegativeFormat;
            }
        }
    }
    if (plain != 0x0A03 && plain != 0x20B03 && mail)
        doCheckForPrimaryEmail();
    doChangeMapValues(field, field->getSchema());
    return true;
}

void CGridDefineLabels::doChangeMapValues(CCmnFieldDef *field, std::int32_t schema)
{
    if (!field)
        return;
    // The value maps are made again from their rows when the dialog applies: a mapped field
    // with the values of its new type, the maps it keys with keys of its new type.
    if (field->isMap() && !field->GetMappedList().empty())
        field->setRefillMapRow(true);
    const int type = schema & 0xFF;
    // A date is no value a map gives: the mapped field becomes a plain date field.
    if (field->isMap() && type == 6)
        doMappedField(field, false, false);
    std::vector<CCmnFieldDef *> keyed;
    isFDKeyForMap(field, keyed);
    for (CCmnFieldDef *mapped : keyed) {
        if (type == 5 || type == 6 || type == 0)
            correctAllChilds(mapped); // a picture or a date keys no value map
        else if (!mapped->GetMappedList().empty())
            mapped->setRefillMapRow(true);
    }
}

void CGridDefineLabels::refillValueMaps()
{
    for (const auto &copy : m_list.Items()) {
        if (!copy->needRefill() || !copy->isMap() || !copy->getMappedFD() ||
            copy->GetState() == EState::Deleted)
            continue;
        XPtr<CMapsTo6> map(new CMapsTo6(m_list.GetXProject()));
        CCmnFieldDef::MapRows rows = copy->GetMappedList();
        if (copy->ConvertToCMapsTo6(map.Get(), rows, nullptr)) {
            copy->doSetMapsTo(map.Get());
            copy->SetChangedFlag();
        }
        copy->setRefillMapRow(false);
    }
}

// The editors of smart fields and field options come through the field-definitions editor;
// without one nothing changes.

bool CGridDefineLabels::doMappedField(CCmnFieldDef *field, bool convert, bool showDialog)
{
    if (!field)
        return false;
    if (!convert) {
        // Back to a plain field of the type it has: no map, its own formats, its settings kept.
        if (!field->isMap())
            return false;
        const std::int32_t schema = field->getSchema() & ~CCmnFieldDef::kFormulaBit;
        CStdPropList fresh;
        m_list.BuildPropList(schema & ~CCmnFieldDef::kSmartBit, fresh);
        // The copy's own style and formula stay (the chart's field stops computing too).
        for (const EXProperty kept : {xpFieldDefStyle, xpFormula6})
            if (XProperty *own = field->Props().Find(kept)) {
                fresh.RemoveProperty(kept);
                fresh.AddProperty(own);
            }
        field->Props() = fresh;
        field->ClearFormula();
        field->SetSchema(schema);
        field->doSetMappedFD(nullptr);
        field->setRefillMapRow(false);
        return false;
    }
    if (!field->isMap() && (field->getSchema() & CCmnFieldDef::kFormulaBit)) {
        // A computed copy becomes a value map's.
        CCmnFieldDef::SFormula formula;
        formula.function = ThreeLetterCode("map");
        formula.range = ThreeLetterCode("slf");
        field->SetFormula(formula);
    }
    if (!showDialog || !field->isMap())
        return field->isMap();
    // The Mapping dialog edits the current row's field.
    for (long row = 0; m_table && row < m_table->GetRowCount(); ++row)
        if (m_table->GetRowFieldDef(row) == field)
            m_table->SetCurrentCell(row, CFldTblNew::colName, 0);
    CMappingDlg dialog(*field, *this, this);
    const bool done = zt::platform::prompter().RunModal(&dialog) == QDialog::Accepted;
    if (done)
        field->SetChangedFlag();
    return done;
}

bool CGridDefineLabels::doFormat(CCmnFieldDef *field)
{
    if (!field)
        return false;
    if (field->isEmail(nullptr)) {
        // The format of an e-mail field is which of them is the primary address.
        CPrimaryEmail dialog(this);
        return zt::platform::prompter().RunModal(&dialog) == QDialog::Accepted;
    }
    if (((field->getSchema() >> 8) & 0xFF) == 0x08) {
        if (!chooseDateFormat(*field, this))
            return false;
        field->SetChangedFlag();
        return true;
    }
    CFieldFormatDlg::EKind kind{};
    if (!CFieldFormatDlg::KindOf(*field, kind))
        return false;
    if (field->isMap())
        field->SetOldProp(kind == CFieldFormatDlg::EKind::Number ? field->Props().Find(xpAmountStyle)
                                                                 : field->Props().Find(xpMoneyStyle));
    CFieldFormatDlg dialog(*field, this);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    field->SetChangedFlag();
    doChangeMapValues(field, field->getSchema());
    return true;
}

bool CGridDefineLabels::doSmartField(CCmnFieldDef * /*field*/)
{
    return false;
}

bool CGridDefineLabels::doFieldOptions(CCmnFieldDef * /*field*/)
{
    return false;
}

} // namespace kvx
