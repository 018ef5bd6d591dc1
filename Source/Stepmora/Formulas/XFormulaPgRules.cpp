// The argument rules of the formula page: which functions, ranges, types, fields, constants
// and operators each list offers, and which lines must hold a date part.
#include "Stepmora/Formulas/FormulaGroups.h"
#include "Stepmora/Formulas/XFormulaPg1.h"

#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XIterator.h"
#include "Stepmora/Formulas/IntExtComboBox.h"
#include "Stepmora/Formulas/XFormulaCondition.h"
#include "Stepmora/Formulas/XFormulasPropSheet.h"
#include "Stepmora/Texts/FormulaTexts.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "TessarinEdit/View/ConstantEdit.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"

#include <QtWidgets/QComboBox>

#include <set>

namespace kvx {

using namespace nmFormulaGroups;

namespace {

int valueType(const CCmnFieldDef &field) { return field.getSchema() & 0xFF; }

} // namespace

bool CXFormulaPg_1::IsNumberField(const CCmnFieldDef &field) const
{
    return valueType(field) == 3 || valueType(field) == 4;
}

bool CXFormulaPg_1::IsDateField(const CCmnFieldDef &field) const
{
    return valueType(field) == 6;
}

void CXFormulaPg_1::BuildCandidates()
{
    m_candidates.clear();
    m_numberFields = m_dateFields = m_textFields = false;
    CGridDefineLabels *grid = m_pSheet->Grid();
    if (!grid)
        return;
    // The edited field and every field that reads it, directly or through others.
    std::set<long> readers;
    if (CCmnFieldDef *selected = m_pSheet->SelectedField())
        readers.insert(selected->getID());
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto &copy : grid->getCmnFieldDefList().Items()) {
            std::vector<long> reads;
            if (readers.count(copy->getID()) || !copy->isFormula(&reads))
                continue;
            for (long id : reads)
                if (readers.count(id)) {
                    readers.insert(copy->getID());
                    grew = true;
                    break;
                }
        }
    }
    for (const auto &copy : grid->getCmnFieldDefList().Items()) {
        const CCmnFieldDef::EState state = copy->GetState();
        if (readers.count(copy->getID()) || state == CCmnFieldDef::EState::Deleted ||
            state == CCmnFieldDef::EState::Waiting)
            continue;
        m_candidates.push_back(copy.get());
        m_numberFields |= IsNumberField(*copy);
        m_dateFields |= IsDateField(*copy);
        m_textFields |= valueType(*copy) == 1 || valueType(*copy) == 2;
    }
}

void CXFormulaPg_1::FillFunctions()
{
    const std::int32_t stored = m_pSheet->Formula().m_function;
    m_function->clear();
    for (const auto &name : kFunctions) {
        const std::int32_t code = ThreeLetterCode(name);
        if ((m_numberFields || !numeric(code)) && (m_argumentsPossible || withoutArguments(code)))
            m_function->addItem(CZTField::GetFormulaNameString(code), code);
    }
    m_function->setCurrentIndex(m_function->findData(stored ? stored : ThreeLetterCode("cnt")));
}

void CXFormulaPg_1::FillRanges()
{
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    const std::int32_t f = formula.m_function;
    std::int32_t wanted = formula.m_scope;
    m_range->clear();
    if (among(f, "alc", "day", "eqs", "len", "lwr", "mon", "ocr", "ref", "slt", "slv", "smd",
              "srt", "trm", "ulv", "upr", "yer")) {
        m_range->addItem(CZTField::GetFormulaRangeString(ThreeLetterCode("mgr")),
                         ThreeLetterCode("mgr"));
        if (!among(f, "ref"))
            m_range->addItem(CZTField::GetFormulaRangeString(ThreeLetterCode("slf")),
                             ThreeLetterCode("slf"));
        if (among(f, "ulv"))
            m_range->addItem(CZTField::GetFormulaRangeString(ThreeLetterCode("all")),
                             ThreeLetterCode("all"));
        if (!among(f, "eqs", "ref") && m_loaded)
            wanted = ThreeLetterCode("slf");
    } else {
        for (const auto &name : kRanges)
            if (ThreeLetterCode(name) != ThreeLetterCode("slf"))
                m_range->addItem(CZTField::GetFormulaRangeString(ThreeLetterCode(name)),
                                 ThreeLetterCode(name));
    }
    int at = m_range->findData(wanted);
    if (at < 0)
        at = 0;
    m_range->setCurrentIndex(at);
    formula.m_scope = m_range->itemData(at).toInt();
}

int CXFormulaPg_1::Line1ResultType() const
{
    const SLine &line = m_lines[0];
    if (line.kind == ltField && (m_numberFields || m_dateFields) && line.list->count() > 0) {
        if (auto *field = static_cast<CCmnFieldDef *>(line.list->currentData().value<void *>()))
            return IsNumberField(*field) ? 2 : IsDateField(*field) ? 3 : 2;
    }
    if ((line.kind == ltField || line.kind == ltConstant) && line.list->count() > 0) {
        for (const XPtr<XChConstant> &constant : Constants())
            if (constant->GetId() == line.list->currentData().toLongLong() &&
                line.kind == ltConstant) {
                const int kind = ConstantKind(constant.Get());
                if (kind == 7 || kind == 8)
                    return kind == 7 ? 2 : 3;
            }
    }
    if (line.kind == ltNumber)
        return 2;
    if (line.kind >= ltDate && line.kind <= ltDays)
        return 3;
    return m_numberFields ? 2 : m_dateFields ? 3 : 2;
}

void CXFormulaPg_1::FillFieldList(int line)
{
    const std::int32_t f = Function();
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    QComboBox *list = m_lines[std::size_t(line)].list;
    if (position(f) && line > 0)
        return;
    const bool wasFilling = m_filling;
    m_filling = true;
    list->clear();
    if (withoutArguments(f)) {
        formula.setLineFdId(line, -1);
        m_filling = wasFilling;
        return;
    }
    for (CCmnFieldDef *field : m_candidates) {
        if (field->getSchema() & CCmnFieldDef::kSmartBit)
            continue;
        bool offered = false;
        if (dateFunction(f)) {
            offered = IsDateField(*field);
        } else if (among(f, "eqs")) {
            if (line == 0 || !m_loaded)
                offered = IsNumberField(*field) || (line == 0 && IsDateField(*field));
            else
                offered = Line1ResultType() == 3 ? IsDateField(*field) : IsNumberField(*field);
        } else if (textFunction(f)) {
            offered = !IsNumberField(*field) && !IsDateField(*field) && valueType(*field) != 5;
        } else if (among(f, "ref")) {
            offered = true;
        } else {
            offered = IsNumberField(*field);
        }
        if (offered)
            list->addItem(field->GetName(), QVariant::fromValue<void *>(field));
    }
    int at = -1;
    for (int i = 0; i < list->count(); ++i)
        if (static_cast<CCmnFieldDef *>(list->itemData(i).value<void *>())->getID() ==
            formula.getLineFdId(line))
            at = i;
    if (at < 0 && list->count() > 0) {
        at = 0;
        formula.setLineFdId(line,
                            static_cast<CCmnFieldDef *>(list->itemData(0).value<void *>())->getID());
    }
    list->setCurrentIndex(at);
    m_filling = wasFilling;
}

std::vector<XPtr<XChConstant>> CXFormulaPg_1::Constants() const
{
    std::vector<XPtr<XChConstant>> out;
    CXFormulaCondition *criteria =
        m_pSheet->GetPageCount() > 1 ? dynamic_cast<CXFormulaCondition *>(m_pSheet->GetPage(1))
                                     : nullptr;
    IConstantEdit *edit =
        criteria && criteria->Editor() ? criteria->Editor()->GetIConstEdit() : nullptr;
    XPtr<XIterator> all;
    if (!edit || (!edit->getConstants(&all) && !all) || !all)
        return out;
    XPtr<XObj> next;
    while (all->Next(next))
        if (XPtr<XChConstant> constant{next.Get()})
            out.push_back(constant);
    return out;
}

int CXFormulaPg_1::ConstantKind(XChConstant *constant)
{
    CConstantStyle style;
    constant->GetConstantStyle(style);
    const int kind = style.ValueKind();
    return kind == 6 ? 7 : kind;
}

QString CXFormulaPg_1::ConstantName(XChConstant *constant)
{
    CConstantStyle style;
    constant->GetConstantStyle(style);
    return style.m_name.GetText();
}

void CXFormulaPg_1::FillConstantList(int line)
{
    const std::int32_t f = Function();
    SLine &row = m_lines[std::size_t(line)];
    const bool wasFilling = m_filling;
    m_filling = true;
    row.list->clear();
    const bool equalsFirst = among(f, "eqs") && line == 0;
    const bool dates = dateFunction(f) || (among(f, "eqs") && Line1ResultType() == 3);
    for (const XPtr<XChConstant> &constant : Constants()) {
        const int kind = ConstantKind(constant.Get());
        const bool offered = (kind == 3 && textFunction(f)) ||
                             (kind == 7 && ((!dates && !textFunction(f)) || equalsFirst)) ||
                             (kind == 8 && (dates || equalsFirst));
        if (offered)
            row.list->addItem(ConstantName(constant.Get()), qlonglong(constant->GetId()));
    }
    int at = row.list->findData(qlonglong(row.constantId));
    if (at < 0 && row.list->count() > 0)
        at = 0;
    row.list->setCurrentIndex(at);
    row.constantId = at < 0 ? -1 : long(row.list->itemData(at).toLongLong());
    m_filling = wasFilling;
}

bool CXFormulaPg_1::MustHoldDatePart(int line) const
{
    if (line == 0 || !dateFunction(Function()))
        return false;
    auto isPart = [](int kind) { return kind >= ltYears && kind <= ltDays; };
    auto isDateLike = [](int kind) {
        return kind == ltDate || kind == ltConstant || kind == ltField;
    };
    auto oper = [this](int l) { return m_lines[std::size_t(l)].oper->currentData().toInt(); };
    const int first = m_lines[0].kind;
    if (line == 1)
        return (oper(1) == 1 && isDateLike(first)) || (oper(1) == 2 && isPart(first));
    const int second = m_lines[1].kind;
    const bool givesDate =
        (isDateLike(first) && (oper(1) == 1 || (oper(1) == 2 && isPart(second)))) ||
        (isPart(first) && oper(1) == 1 && !isPart(second));
    return (oper(2) == 1 && givesDate) || (oper(2) == 2 && !givesDate);
}

bool CXFormulaPg_1::OffersType(int line, int type) const
{
    const std::int32_t f = Function();
    if (among(f, "eqs") && line == 0)
        return type != ltText && (type != ltField || m_numberFields || m_dateFields);
    if (among(f, "ref"))
        return type == ltField;
    const bool datePart = type >= ltYears && type <= ltDays;
    if (dateFunction(f) || among(f, "eqs")) {
        if (MustHoldDatePart(line))
            return datePart;
        if (dateFunction(f)) {
            if (type == ltText || type == ltNumber)
                return false;
            if (type == ltField)
                return m_dateFields;
            if (type == ltConstant)
                return m_dateConstants;
            return true;
        }
    }
    if (textFunction(f)) {
        if (type == ltText)
            return true;
        if (type == ltField)
            return m_textFields;
        if (type == ltConstant)
            return m_textConstants;
        return false;
    }
    if (withoutArguments(f))
        return true;
    if (type == ltText || type == ltDate || datePart)
        return false;
    if (type == ltConstant)
        return m_numberConstants;
    return true;
}

void CXFormulaPg_1::FillTypeLists()
{
    const bool wasFilling = m_filling;
    m_filling = true;
    const bool had = m_lines[0].type->count() > 0;
    for (int line = 0; line < kLines; ++line) {
        SLine &row = m_lines[std::size_t(line)];
        row.type->clear();
        for (int type = ltField; type <= ltConstant; ++type)
            if (OffersType(line, type))
                row.type->addItem(nmFormulaText::formulaString(nmFormulaText::kTypeField +
                                                               std::uint32_t(type)),
                                  type);
        if (had || m_initialised)
            row.type->setCurrentIndex(std::max(row.type->findData(row.kind), 0));
    }
    m_filling = wasFilling;
}

void CXFormulaPg_1::FillOperators()
{
    const bool wasFilling = m_filling;
    m_filling = true;
    const CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    const int offered = dateFunction(Function()) ? 3 : 5;
    static const char *const kShown[] = {"  ", "+", "-", "*", "/"};
    for (int line = 1; line < kLines; ++line) {
        QComboBox *oper = m_lines[std::size_t(line)].oper;
        oper->clear();
        for (int code = 0; code < offered; ++code)
            oper->addItem(QString::fromLatin1(kShown[code]), code);
        const int stored = std::size_t(line) < formula.m_arguments.size()
                               ? formula.m_arguments[std::size_t(line)].key
                               : 0;
        oper->setCurrentIndex(stored < 0 || stored > 4 ? 0 : stored >= offered ? 1 : stored);
    }
    m_filling = wasFilling;
    OnOperatorChanged(1);
    OnOperatorChanged(2);
}

void CXFormulaPg_1::FillPositionLists()
{
    for (CIntExtComboBox *list : {m_start.data(), m_count.data()}) {
        for (CCmnFieldDef *field : m_candidates)
            if (valueType(*field) == 4 &&
                list->findData(QVariant::fromValue<void *>(field)) < 0)
                list->AddSorted(field->GetName(), QVariant::fromValue<void *>(field));
        for (const XPtr<XChConstant> &constant : Constants())
            if (ConstantKind(constant.Get()) == 7 &&
                list->findText(ConstantName(constant.Get())) < 0)
                list->AddSorted(ConstantName(constant.Get()), qlonglong(constant->GetId()));
    }
}

} // namespace kvx
