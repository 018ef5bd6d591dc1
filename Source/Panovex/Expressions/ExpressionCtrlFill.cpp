// Showing a criterion in the editor's rows and level limit, and the rows' value suggestions.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldConditions.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Common/UtilityLib/ZTParserBase.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/CriteriaNumbers.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Expressions/LevelRangeSet.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/AutoText/ZTDateTimeFormats.h"
#include "Tessarin/Services/HostDates.h"
#include "Corvalin/Model/DataUnknown.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace kvx {
namespace {

using namespace expression;

/// Whether a tree's field stands for a field definition or a named item.
bool isField(XObj *field)
{
    return field && (field->AsFieldDef() || dynamic_cast<expression::INamed *>(field));
}

struct SuggestionWalk
{
    int fieldId = -1;
    CFieldDef *definition = nullptr;
    XChFieldDef *fieldDef = nullptr;
    std::int32_t schema = 0;
    bool readsKept = false; ///< the field has no rules of its own: boxes show what they keep
    const XLocaleInfo *locale = nullptr;
    CCriteriaValueSet values;
};

/// Whether the set orders values of this kind by the value itself (so that a stored value met
/// before stands for a suggestion already there, whatever text it shows).
bool orderedByValue(std::int32_t kind)
{
    switch (kind) {
    case xvText:
    case xvInt:
    case xvInt64:
    case xvMoney:
    case xvAmount:
    case xvDate:
        return true;
    default:
        return false;
    }
}

/// The text a stored value is suggested by: a name field's stored text (the criteria compare
/// with it, not with the name as the format shows it); a date always with its year, in the
/// field's own format when that shows the year, else in the format's partner with a year; any
/// other value as the field shows it. Empty for a value that shows nothing.
QString suggestionText(const SuggestionWalk &walk, const XVariant &stored)
{
    const int type = walk.definition->FieldType();
    if (type == 2)
        return stored.GetKind() == xvText ? stored.GetText() : QString();
    if (type == 6 && stored.GetKind() == xvDate && walk.locale) {
        const CZTDateTimeFormats &formats = CZTDateTimeFormats::GetDateTimeFormats();
        const QString &format = walk.definition->DateFormatText();
        if (!formats.IsDateFormatContainsYear(format)) {
            QString withYear;
            formats.GetDateFormatWithYear(format, withYear);
            QString text;
            // The user's short date without a year comes back as a date picture, not a format.
            if (withYear.contains(u'%'))
                walk.locale->FormatDate(text, stored.GetDouble(), withYear, false);
            else
                text = CHostDates::FormatDate(stored.GetDouble(), withYear);
            return text;
        }
    }
    XVariant shown = stored;
    walk.definition->FormatValue(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

void collectSuggestion(XChPosition *position, void *data)
{
    auto *walk = static_cast<SuggestionWalk *>(data);
    CPosition *box = CPosition::Of(position);
    // The boxes that show fields: every box of a record, and any other box that keeps a
    // format of the field.
    if (!box || (!box->IsRecordBox() && !box->FindChild(ciFieldFmt, walk->fieldId, nullptr)))
        return;
    // The value as the box's field shows it, read straight from the box's person (or the
    // box's own value of a formula), without making the field's look for every box; as it is
    // kept, without a value object, unless the field's own rules compute what it shows.
    CCriteriaValue value;
    if (walk->readsKept) {
        XVariant scratch;
        const XVariant *kept = box_field_value::StoredValueOf(position, walk->fieldDef, scratch);
        if (!kept)
            return;
        value.value = *kept;
    } else {
        CFieldVal *stored = box_field_value::ValueOf(position, walk->fieldDef);
        if (!stored || !stored->GetValue(value.value))
            return;
    }
    // The same stored value shows the same text: most boxes share their values, and their
    // suggestion is in the set already.
    if (orderedByValue(value.value.GetKind()) && walk->values.count(value))
        return;
    value.text = suggestionText(*walk, value.value);
    if (value.text.isEmpty())
        return;
    value.schema = walk->schema;
    if (value.value.GetKind() == xvEmpty)
        value.value.SetText(value.text);
    walk->values.insert(std::move(value));
}

/// A money or number constant written by the user's locale with the field's money or amount
/// format (the formats its contents are read by); false for another constant or without the
/// application's locale information.
bool numberText(const XVariant &value, XObj *field, XProject *project, QString &out)
{
    if (value.GetKind() != xvMoney && value.GetKind() != xvAmount)
        return false;
    XIFHolder *holder = project ? project->GetHolder() : nullptr;
    XLocaleInfo *locale = holder ? holder->getLocaleInfo() : nullptr;
    if (!locale)
        return false;
    auto *definition = dynamic_cast<XChFieldDef *>(field);
    CFieldDef *own = definition ? CFieldDef::Of(definition) : nullptr;
    if (value.GetKind() == xvMoney) {
        CMoneyStyle style(CMoneyStyle::AllMembers);
        const bool styled = own && definition->FieldType() == 3 && own->GetMoneyStyle(style);
        locale->FormatMoney(out, value.GetMoney(), styled ? &style : nullptr);
    } else {
        CAmountStyle style(CAmountStyle::AllMembers);
        const bool styled = own && definition->FieldType() == 4 && own->GetAmountStyle(style);
        locale->FormatAmount(out, value.GetDouble(), styled ? &style : nullptr);
    }
    // A format that loses part of the value (fewer decimals) is not used: the exact form is.
    const std::optional<zt::ZTStyleFormat> format = criteria_numbers::FormatOf(field);
    const XVariant back = criteria_numbers::Read(out, value.GetKind() == xvMoney,
                                                 format ? &*format : nullptr);
    return !out.isEmpty() && back.GetKind() == value.GetKind() &&
           (value.GetKind() == xvMoney ? back.GetMoney() == value.GetMoney()
                                       : back.GetDouble() == value.GetDouble());
}

/// The level of a level comparison (its operator 0 to 5 and its number), or none: the left
/// side names a level and the right side is a number that a level can be. A number with a
/// fraction is held as the whole-number comparison that lets the same levels through (`whole`
/// false); such a comparison, and one of a level below 1, is no level text as it stands
/// (`asWritten` false).
struct LevelTest
{
    bool ok = false;
    bool relative = false;
    bool whole = true;
    bool asWritten = true;
    int op = 0;
    long long level = 0;
};

/// Whether the node names a level: the variable of absolute or of relative levels, or the
/// engine's level (relative).
bool isLevel(IExprNode *node, bool &relative)
{
    if (auto *variable = dynamic_cast<CExprVarNode *>(node)) {
        const QString name = variable->Name();
        relative = name.compare(u"RELLEVEL", Qt::CaseInsensitive) == 0;
        return relative || name.compare(u"ABSLEVEL", Qt::CaseInsensitive) == 0;
    }
    relative = true;
    return node && node->GetType() == etLevel;
}

/// The number of an integer or number constant; false for any other node.
bool numberOf(IExprNode *node, double &number)
{
    auto *constant = dynamic_cast<CExprConstNode *>(node);
    if (!constant)
        return false;
    const XVariant &value = constant->GetValue();
    if (value.GetKind() == xvAmount)
        number = value.GetDouble();
    else if (value.GetKind() == xvInt || value.GetKind() == xvInt64)
        number = double(value.GetInt64());
    else
        return false;
    return true;
}

LevelTest levelTestOf(IExprNode *node)
{
    LevelTest test;
    auto *compare = dynamic_cast<CExprBinaryNode *>(node);
    if (!compare || compare->GetOperation() > boGreater)
        return test;
    // The level, or the level plus a number k (the level compared is then the number less k).
    IExprNode *left = compare->GetLeft().Get();
    double offset = 0.0;
    if (auto *sum = dynamic_cast<CExprBinaryNode *>(left); sum && sum->GetOperation() == boAdd) {
        if (!numberOf(sum->GetRight().Get(), offset))
            return test;
        left = sum->GetLeft().Get();
    }
    double number = 0.0;
    if (!isLevel(left, test.relative) || !numberOf(compare->GetRight().Get(), number))
        return test;
    number -= offset;
    // A number that no level can be makes no level comparison (it is kept as a condition).
    if (!std::isfinite(number) || std::fabs(number) > CExpressionCtrl::kMaxLevel)
        return test;
    test.op = compare->GetOperation();
    test.level = static_cast<long long>(std::floor(number));
    if (double(test.level) != number) {
        // Between two levels: "=" lets none through, "<>" every one, the others the levels
        // on their side of it.
        test.whole = false;
        switch (test.op) {
        case boEqual:
            test.level = 0;
            break;
        case boNotEqual:
            test.op = boGreaterOrEqual;
            test.level = 1;
            break;
        case boGreater:
        case boGreaterOrEqual:
            test.op = boGreater;
            break;
        default:
            test.op = boLessOrEqual;
            break;
        }
    }
    test.asWritten = test.whole && test.level >= 1;
    test.ok = true;
    return test;
}

/// The exact level text of a node ("3", ">=3", "2-4", joined by ", "); empty when none.
QString exactLevelText(IExprNode *node, bool &relative)
{
    static const char *const signs[] = {"", "<>", "<=", "<", ">=", ">"};
    const LevelTest test = levelTestOf(node);
    if (test.ok) {
        relative = test.relative;
        return test.asWritten ? QString::fromLatin1(signs[test.op]) + QString::number(test.level)
                              : QString();
    }
    auto *log = dynamic_cast<CExprLogNode *>(node);
    if (!log)
        return QString();
    if (log->GetOper() == oaAnd) {
        const LevelTest low = levelTestOf(log->GetLeft().Get());
        const LevelTest high = levelTestOf(log->GetRight().Get());
        if (low.ok && high.ok && low.asWritten && high.asWritten && low.op == boGreaterOrEqual &&
            high.op == boLessOrEqual && low.level <= high.level && low.relative == high.relative) {
            relative = low.relative;
            return QStringLiteral("%1-%2").arg(low.level).arg(high.level);
        }
        return QString();
    }
    bool leftRelative = false, rightRelative = false;
    const QString left = exactLevelText(log->GetLeft().Get(), leftRelative);
    const QString right = exactLevelText(log->GetRight().Get(), rightRelative);
    if (left.isEmpty() || right.isEmpty() || leftRelative != rightRelative)
        return QString();
    relative = leftRelative;
    return left + QStringLiteral(", ") + right;
}

/// The range set of a level expression (comparisons of levels joined by AND and OR); false
/// when some part of it is no level comparison.
bool levelRangesOf(IExprNode *node, CLevelRangeSet &out, bool &exact, bool &relative)
{
    const LevelTest test = levelTestOf(node);
    if (test.ok) {
        relative = test.relative;
        out = CLevelRangeSet::Of(test.op, test.level, exact);
        // A fraction's whole-number comparison lets the same levels through but is not the
        // one written.
        exact = exact && test.whole;
        return true;
    }
    auto *log = dynamic_cast<CExprLogNode *>(node);
    if (!log || (log->GetOper() != oaAnd && log->GetOper() != oaOr))
        return false;
    CLevelRangeSet left, right;
    bool leftExact = true, rightExact = true, leftRelative = false, rightRelative = false;
    if (!levelRangesOf(log->GetLeft().Get(), left, leftExact, leftRelative) ||
        !levelRangesOf(log->GetRight().Get(), right, rightExact, rightRelative))
        return false;
    out = log->GetOper() == oaAnd ? left.Intersect(right) : left.Unite(right);
    exact = exact && leftExact && rightExact && leftRelative == rightRelative;
    relative = leftRelative;
    return true;
}

/// The level text of a node: its exact text or, failing that, its range set's; empty when the
/// node is no level expression.
QString levelTextOf(IExprNode *node, bool &relative, bool &exact)
{
    QString text = exactLevelText(node, relative);
    if (!text.isEmpty())
        return text;
    CLevelRangeSet ranges;
    bool rangesExact = true;
    if (!levelRangesOf(node, ranges, rangesExact, relative))
        return QString();
    exact = exact && rangesExact;
    text = ranges.Text();
    // A set that lets no level through still is the level part: it shows as no text, inexact.
    if (text.isEmpty())
        exact = false;
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

void CExpressionCtrl::FillCriteriaEdit(int row)
{
    CCriteriaEdit *box = m_rows[row].contents;
    box->ClearValues();
    const int id = fieldIdOf(row);
    if (id == -1 || !GetFieldDef(id))
        return;
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!project)
        return;
    // A named item suggests the values of the chart's field of its name.
    XObj *definition = ChartFieldOf(id);
    if (!definition)
        return;
    SuggestionWalk walk;
    walk.definition = ExactCast<CFieldDef>(definition->AsDataUnknown());
    walk.fieldDef = dynamic_cast<XChFieldDef *>(definition);
    if (!walk.definition || !walk.fieldDef)
        return;
    walk.fieldId = int(walk.fieldDef->GetId());
    const std::int32_t schema = walk.definition->Schema();
    walk.schema = schema == 1794 ? 257 : schema;
    XFieldConditions *conditions = FieldConditions();
    walk.readsKept = !conditions || !conditions->GetFieldRules(project, walk.fieldId, nullptr);
    XIFHolder *holder = project->GetHolder();
    walk.locale = holder ? holder->getLocaleInfo() : nullptr;
    if (!walk.locale)
        walk.locale = &CQtLocaleInfo::UserDefault();
    XPtr<XIterator> scenarios;
    project->GetScenarios(&scenarios);
    for (const XPtr<XObj> &scenarioObject : listedObjects(scenarios.Get())) {
        XPtr<XChScenario> scenario(scenarioObject.Get());
        XPtr<XIterator> hierarchies;
        if (scenario)
            scenario->GetHierarchies(&hierarchies);
        for (const XPtr<XObj> &hierarchyObject : listedObjects(hierarchies.Get()))
            if (XPtr<XChHierarchy> hierarchy(hierarchyObject.Get()); hierarchy)
                hierarchy->VisitPositions(&collectSuggestion, &walk);
    }
    box->SetValues(walk.values);
}

bool CExpressionCtrl::FillByExpression()
{
    if (!m_criteria)
        return true;
    XPtr<IExprNode> rest(m_criteria->Root());
    bool exact = true;
    if (m_mode == emFull)
        exact = FillLevel(m_criteria->Root(), rest);
    int row = 0;
    if (rest)
        exact = FillByExpression(rest.Get(), row, false) && exact;
    for (int n = std::max(row, 1); n < LineCount(); ++n)
        m_andOr[n - 1]->setCurrentIndex(0);
    enableRows(1);
    for (int n = 0; n < LineCount(); ++n)
        RefillOperators(n);
    return exact;
}

bool CExpressionCtrl::FillByExpression(IExprNode *node, int &row, bool right)
{
    if (!node)
        return false;
    if (auto *log = dynamic_cast<CExprLogNode *>(node)) {
        bool exact = FillByExpression(log->GetLeft().Get(), row, false);
        if (row >= LineCount())
            return false;
        if (row > 0) {
            CZTComboBox *join = m_andOr[row - 1];
            join->setCurrentIndex(join->findData(int(log->GetOper())));
        }
        exact = FillByExpression(log->GetRight().Get(), row, true) && exact;
        return exact && !right;
    }
    if (row >= LineCount())
        return false;
    if (node->GetType() == etBinary) {
        const bool exact = FillField(node, row) && FillCompAndData(node, row);
        ++row;
        return exact;
    }
    if (node->GetType() == etIsHidden) {
        const bool exact = FillByHidden(node, row);
        ++row;
        return exact;
    }
    return false;
}

bool CExpressionCtrl::FillField(IExprNode *node, int row)
{
    auto *compare = dynamic_cast<CExprBinaryNode *>(node);
    if (!compare || compare->GetOperation() > boContains)
        return false;
    IExprNode *left = compare->GetLeft().Get();
    CZTComboBox *box = m_rows[row].field;
    if (left && left->GetType() == etAnyField) {
        box->setCurrentIndex(0);
    } else if (auto *value = dynamic_cast<CExprValueNode *>(left)) {
        XObj *field = value->GetFieldDef();
        const int index = isField(field) ? box->findData(GetId(field)) : -1;
        if (index < 0)
            return false;
        box->setCurrentIndex(index);
        FillCriteriaEdit(row);
    } else {
        return false;
    }
    RefillOperators(row);
    return true;
}

bool CExpressionCtrl::FillCompAndData(IExprNode *node, int row)
{
    auto *compare = dynamic_cast<CExprBinaryNode *>(node);
    if (!compare || compare->GetOperation() > boContains)
        return false;
    int code = compare->GetOperation();
    IExprNode *right = compare->GetRight().Get();
    QString text;
    if (auto *value = dynamic_cast<CExprValueNode *>(right)) {
        text = QLatin1Char('[') + NameOf(value->GetFieldDef()) + QLatin1Char(']');
    } else if (auto *variable = dynamic_cast<CExprVarNode *>(right); variable &&
                                                                      variable->GetConstant()) {
        text = QStringLiteral("[$") + variable->Name() + QLatin1Char(']');
    } else if (auto *constant = dynamic_cast<CExprConstNode *>(right)) {
        const XVariant &value = constant->GetValue();
        if (value.GetKind() == xvText) {
            text = value.GetText();
            if (text.isEmpty() && code == boEqual)
                code = cmpIsEmpty;
        } else if (numberText(value, GetFieldDef(fieldIdOf(row)), m_project.Get(), text)) {
            // money and numbers as the row's field writes them, so that they read back
        } else if (!CExprConstNode::VarToString(value, text, nullptr, false)) {
            return false;
        }
    } else {
        return false;
    }
    Row &r = m_rows[row];
    r.contents->setEditText(text);
    const int index = r.comparison->findData(code);
    if (index < 0)
        return false;
    r.comparison->setCurrentIndex(index);
    r.contents->setEnabled(r.comparison->isEnabled() && code < cmpIsHidden);
    return true;
}

bool CExpressionCtrl::FillByHidden(IExprNode *node, int row)
{
    auto *test = dynamic_cast<CExprIsHiddenNode *>(node);
    XObj *field = test ? test->GetFieldDef() : nullptr;
    Row &r = m_rows[row];
    const int index = isField(field) ? r.field->findData(GetId(field)) : -1;
    if (index < 0)
        return false;
    r.field->setCurrentIndex(index);
    RefillOperators(row);
    const int at = r.comparison->findData(int(test->OPer()) + cmpIsHidden);
    if (at < 0)
        return false;
    r.comparison->setCurrentIndex(at);
    r.contents->setEnabled(false);
    return true;
}

bool CExpressionCtrl::FillLevel(IExprNode *node, XPtr<IExprNode> &rest)
{
    m_limitTo->setChecked(false);
    {
        const QSignalBlocker quiet(m_levelEdit);
        m_levelEdit->clear();
    }
    m_levelEdit->setEnabled(false);
    m_levelType->setEnabled(false);
    rest = node;
    bool relative = false;
    bool exact = true;
    QString text = levelTextOf(node, relative, exact);
    if (text.isEmpty()) {
        auto *log = dynamic_cast<CExprLogNode *>(node);
        if (log && log->GetOper() == oaAnd) {
            text = levelTextOf(log->GetRight().Get(), relative, exact);
            if (!text.isEmpty())
                rest = log->GetLeft();
        }
    } else {
        rest = nullptr;
    }
    if (text.isEmpty()) {
        rest = node;
        return true;
    }
    text = text.trimmed();
    const bool group = (m_flags & flagGroup) != 0;
    const QSignalBlocker quiet(m_levelEdit);
    m_levelEdit->setText(text);
    m_limitTo->setChecked(true);
    m_levelEdit->setEnabled(true);
    m_levelType->setEnabled(!group);
    m_levelType->setCurrentIndex(relative && !group ? 1 : 0);
    return exact && !(group && relative);
}

} // namespace kvx
