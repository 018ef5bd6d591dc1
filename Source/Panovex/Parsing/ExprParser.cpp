// The grammar of the criteria text parser: one routine per operator level, the operands, the
// conversions of dates and currency amounts, and the group test of formula fields.

#include "Panovex/Parsing/ExprParser.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Panovex/Parsing/ExprParserTexts.h"
#include "Panovex/Parsing/ExpressionError.h"
#include "Panovex/Parsing/FieldFinder.h"
#include "Platform/DateTime/OleDate.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QRegularExpression>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

namespace kvx {

using namespace expression;

namespace {

/// The 17 operators of the comparison and arithmetic levels, in the order of their numbers:
/// 0 "=" to 12 "/" are the binary operators, 13 to 16 the field tests.
constexpr const char16_t *kOperators[] = {
    u"=",        u"<>", u"<=", u"<", u">=", u">",         u"LIKE",          u"NOT LIKE",
    u"CONTAINS", u"+",  u"-",  u"*", u"/",  u"IS HIDDEN", u"IS NOT HIDDEN", u"IS EMPTY",
    u"IS NOT EMPTY"};
constexpr int kFirstFieldTest = 13;

ERetValueType typeOf(const XPtr<IExprNode> &node)
{
    return node ? node->GetReturnValueType(nullptr) : rvNone;
}

bool isType(const XPtr<IExprNode> &node, EType type)
{
    return node && node->GetType() == type;
}

QString nameOf(XObj *object)
{
    auto *named = dynamic_cast<XObject *>(object);
    if (!named)
        return QString();
    XVariant name;
    named->GetDisplayName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

bool passesGroupTest(XObj *object, std::set<XObj *> &seen)
{
    XChFieldDef *fieldDef = object ? object->AsFieldDef() : nullptr;
    if (!fieldDef || fieldDef->GetKind() != 3)
        return true;
    // A formula that reaches itself again is judged where it was met first.
    if (!seen.insert(object).second)
        return true;
    auto *own = dynamic_cast<CFieldDef *>(fieldDef);
    XPropAuto<CFormula6Prop> formula(CFormula6::mOption3 | CFormula6::mFunction);
    if (!own || !own->GetFormula(formula))
        return false;
    if (formula.m_option3 == 0 && formula.m_function != CFormula6::mapFunction)
        return false;
    for (const CFormulaArg &argument : formula.m_arguments) {
        XObj *used = argument.value.GetObject();
        if (used && used->AsFieldDef() && !passesGroupTest(used, seen))
            return false;
    }
    return true;
}

} // namespace

CExprParser::CExprParser(bool checkGroups, IFieldFinder *finder, bool refuseRelativeLevel,
                         bool strictFieldNames)
    : m_strictFieldNames(strictFieldNames)
    , m_checkGroups(checkGroups)
    , m_refuseRelativeLevel(refuseRelativeLevel)
    , m_finder(finder)
{}

void CExprParser::AddVariable(const QString &name, ERetValueType type)
{
    m_variables.push_back({name, type, {}});
}

bool CExprParser::FieldPassesGroupTest(XObj *fieldDef)
{
    std::set<XObj *> seen;
    return passesGroupTest(fieldDef, seen);
}

XPtr<CExpression> CExprParser::ReadExpression(QString text, XProject *project)
{
    m_tokenKind = tkNone;
    m_project = project;
    m_input = std::move(text);
    m_tokenStart = 0;
    m_position = 0;
    m_tokenText.clear();
    m_tokenConstant.Release();
    m_lastError.clear();
    m_lastCode = -1;
    m_depth = 0;

    // The caller's variables first, then LEVEL and the chart's constants.
    std::vector<VarDescription> callers;
    for (VarDescription &variable : m_variables)
        if (!variable.constant && variable.name != u"LEVEL")
            callers.push_back(std::move(variable));
    m_variables = std::move(callers);
    m_variables.push_back({QStringLiteral("LEVEL"), rvNumber, {}});
    XPtr<XIterator> constants;
    if (auto *chart = dynamic_cast<XChProject *>(project))
        chart->GetConstants(&constants);
    if (constants) {
        constants->Reset();
        XPtr<XObj> object;
        while (constants->Next(object)) {
            auto *constant = dynamic_cast<XChConstant *>(object.Get());
            if (!constant)
                continue;
            CConstantStyle style(CConstantStyle::maskName | CConstantStyle::maskKind);
            constant->GetConstantStyle(style);
            m_variables.push_back({style.m_name.GetKind() == xvText ? style.m_name.GetText()
                                                                     : QString(),
                                   CExprConstNode::VarTypeToValType(style.ValueKind()),
                                   XPtr<XChConstant>(constant)});
        }
    }

    NodePtr root;
    try {
        readToken();
        root = parseLevel(8);
    } catch (const CExpressionError &error) {
        m_tokenStart = error.Position();
        m_lastCode = error.Code();
        m_lastError = ExprParserTexts::Message(error.Code());
        return {};
    }
    if (!root)
        return {};
    if (!m_tokenText.isEmpty() || m_tokenKind == tkText) {
        m_lastCode = m_tokenKind == tkText ? errComparisonMissing : errUnexpectedSymbol;
        m_lastError = ExprParserTexts::Message(m_lastCode);
        return {};
    }
    return XPtr<CExpression>(new CExpression(root.Get(), nullptr));
}

CExprParser::NodePtr CExprParser::parseLevel(int level)
{
    switch (level) {
    case 8:
        return parseOr();
    case 7:
        return parseAnd();
    case 6:
        return parseNot();
    case 5:
    case 4:
    case 3:
        return parseBinary(level);
    case 2:
        return parseDot();
    case 0:
    case 1:
        return parsePrimary();
    default:
        fail(errUnexpectedSymbol);
    }
}

bool CExprParser::isOperator(const char16_t *word) const
{
    return m_tokenKind == tkOperator && !m_tokenText.isEmpty() &&
           m_tokenText.compare(QStringView(word), Qt::CaseInsensitive) == 0;
}

int CExprParser::currentOperator() const
{
    if (m_tokenKind != tkOperator)
        return -1;
    for (int index = 0; index < static_cast<int>(std::size(kOperators)); ++index)
        if (isOperator(kOperators[index]))
            return index;
    return -1;
}

CExprParser::NodePtr CExprParser::parseOr()
{
    NodePtr left = parseLevel(7);
    while (isOperator(u"OR")) {
        readToken();
        NodePtr right = parseLevel(7);
        if (typeOf(left) != rvLogical || typeOf(right) != rvLogical)
            fail(errTypeMismatch);
        left = new CExprLogNode(left.Get(), right.Get(), oaOr);
    }
    return left;
}

CExprParser::NodePtr CExprParser::parseAnd()
{
    NodePtr left = parseLevel(6);
    while (isOperator(u"AND")) {
        readToken();
        NodePtr right = parseLevel(6);
        if (typeOf(left) != rvLogical || typeOf(right) != rvLogical)
            fail(errTypeMismatch);
        left = new CExprLogNode(left.Get(), right.Get(), oaAnd);
    }
    return left;
}

CExprParser::NodePtr CExprParser::parseNot()
{
    if (!isOperator(u"NOT"))
        return parseLevel(5);
    readToken();
    NodePtr operand = parseLevel(5);
    if (typeOf(operand) != rvLogical)
        fail(errTypeMismatch);
    return new CExprNotNode(operand.Get());
}

CExprParser::NodePtr CExprParser::parseBinary(int level)
{
    NodePtr left = parseLevel(level - 1);
    for (;;) {
        const int oper = currentOperator();
        if (oper < 0)
            return left;
        const int priority = oper >= kFirstFieldTest
                                 ? int(epCompare)
                                 : int(CExprBinaryNode::GetOperPriority(EBinaryOper(oper)));
        if (priority > level)
            return left;
        if (oper >= kFirstFieldTest) {
            if (!isType(left, etValue))
                fail(errExpectedField);
            readToken();
            return new CExprIsHiddenNode(left.Get(),
                                         CExprIsHiddenNode::EOPerator(oper - kFirstFieldTest));
        }
        readToken();
        NodePtr right = parseLevel(level - 1);
        const auto binary = EBinaryOper(oper);
        if (isType(right, etAnyField) ||
            (isType(left, etAnyField) && !CExprBinaryNode::IsCompare(binary)))
            fail(errAnyField);
        if (!CExprBinaryNode::AcceptableTypes(typeOf(left), typeOf(right), binary) &&
            !isType(right, etVar))
            fail(errTypeMismatch);
        left = new CExprBinaryNode(left.Get(), right.Get(), binary);
        if (level == 5)
            return left;
    }
}

CExprParser::NodePtr CExprParser::parseDot()
{
    NodePtr left = parseLevel(1);
    while (isOperator(u".")) {
        if (typeOf(left) != rvObject)
            fail(errTypeMismatch);
        readToken();
        NodePtr right = parseLevel(1);
        if (typeOf(right) == rvAnyField)
            fail(errTypeMismatch);
        left = new CExprDotNode(left.Get(), right.Get());
    }
    return left;
}

CExprParser::NodePtr CExprParser::parsePrimary()
{
    if (m_tokenKind != tkText && m_tokenText.isEmpty())
        fail(errValueMissing);
    // Brackets and signs nest the parse; a text nested deeper than any criterion needs is
    // refused where it goes too deep.
    struct SDepth
    {
        int &depth;
        explicit SDepth(int &held)
            : depth(++held)
        {}
        ~SDepth() { --depth; }
    } nesting(m_depth);
    if (m_depth > kMaxDepth)
        fail(errUnexpectedSymbol);
    switch (m_tokenKind) {
    case tkOperator:
        if (isOperator(u"-")) {
            readToken();
            const int operandStart = m_tokenStart;
            NodePtr operand = parsePrimary();
            if (auto *constant = dynamic_cast<CExprConstNode *>(operand.Get())) {
                XVariant &value = constant->GetValue();
                if (value.GetKind() == xvAmount) {
                    value.SetAmount(-value.GetDouble());
                    return operand;
                }
                if (value.GetKind() == xvMoney) {
                    // The smallest amount has no positive counterpart.
                    if (value.GetMoney() == std::numeric_limits<std::int64_t>::min())
                        failAt(operandStart, errUnexpectedSymbol);
                    value.SetMoney(-value.GetMoney());
                    return operand;
                }
            }
            // A negated operand must be a number, as the subtraction it becomes needs.
            if (!CExprBinaryNode::AcceptableTypes(rvNumber, typeOf(operand), boSubtract) &&
                !isType(operand, etVar))
                failAt(operandStart, errTypeMismatch);
            XVariant zero;
            zero.SetAmount(0.0);
            return new CExprBinaryNode(new CExprConstNode(zero, false), operand.Get(),
                                       boSubtract);
        }
        if (isOperator(u"(")) {
            readToken();
            NodePtr inner = parseLevel(8);
            if (!isOperator(u")"))
                fail(errClosingBracket);
            readToken();
            return inner;
        }
        fail(errFieldNameMissing);
    case tkField:
        return parseField();
    case tkAnyField:
        readToken();
        return new CExprAnyFieldNode();
    case tkText: {
        XVariant value;
        value.SetText(m_tokenText);
        readToken();
        return new CExprConstNode(value, false);
    }
    case tkNumber: {
        const std::string digits = m_tokenText.toStdString();
        XVariant value;
        value.SetAmount(std::strtod(digits.c_str(), nullptr));
        readToken();
        return new CExprConstNode(value, false);
    }
    case tkDate:
        return dateConstant();
    case tkBool: {
        XVariant value;
        value.SetBool(m_tokenText == u"TRUE");
        readToken();
        return new CExprConstNode(value, false);
    }
    case tkVariable:
        return parseVariable();
    case tkMoney:
        return moneyConstant();
    default:
        fail(errUnterminated);
    }
}

XObj *CExprParser::findField(const QString &name) const
{
    if (m_finder)
        return m_finder->FindField(name);
    XPtr<XIterator> fields;
    if (auto *chart = dynamic_cast<XChProject *>(m_project))
        chart->GetFieldDefs(&fields);
    if (!fields)
        return nullptr;
    fields->Reset();
    XPtr<XObj> object;
    while (fields->Next(object))
        if (object && object->AsFieldDef() &&
            nameOf(object.Get()).compare(name, Qt::CaseInsensitive) == 0)
            return object.Get();
    return nullptr;
}

CExprParser::NodePtr CExprParser::parseField()
{
    XObj *found = findField(m_tokenText);
    if (!found) {
        if (m_strictFieldNames)
            fail(errFieldNotFound);
        readToken();
        return new CExprAnyFieldNode();
    }
    if (m_checkGroups && !FieldPassesGroupTest(found))
        fail(errFormulaForGroups);
    readToken();
    return new CExprValueNode(found);
}

CExprParser::NodePtr CExprParser::parseVariable()
{
    NodePtr node;
    if (m_tokenText.compare(u"LEVEL", Qt::CaseInsensitive) == 0)
        node = new CExprLevelNode();
    else if (m_tokenText.compare(u"ABSLEVEL", Qt::CaseInsensitive) == 0)
        node = new CExprVarNode(u"ABSLEVEL", rvNumber);
    else if (m_tokenText.compare(u"RELLEVEL", Qt::CaseInsensitive) == 0)
        node = new CExprVarNode(u"RELLEVEL", rvNumber);
    else if (m_tokenConstant)
        node = new CExprVarNode(m_tokenConstant.Get());
    else
        node = new CExprVarNode(m_tokenText, rvNumber);
    readToken();
    return node;
}

CExprParser::NodePtr CExprParser::dateConstant()
{
    // Day, month and year in the order of the first separator, then hours, minutes, seconds.
    const QString &text = m_tokenText;
    const qsizetype firstSeparator = text.indexOf(QRegularExpression(QStringLiteral("[./]")));
    const QChar separator = firstSeparator >= 0 ? text[firstSeparator] : QChar(u'.');
    int parts[6] = {0, 0, 0, 0, 0, 0};
    int yearDigits = 0;
    int index = 0;
    int at = 0;
    const int length = static_cast<int>(text.size());
    const auto digit = [&text](int i) { return text[i] >= u'0' && text[i] <= u'9'; };
    while (at < length && index < 6) {
        if (!digit(at)) {
            ++at;
            continue;
        }
        int value = 0;
        int digits = 0;
        while (at < length && digit(at) && digits < 4) {
            value = value * 10 + (text[at].unicode() - u'0');
            ++digits;
            ++at;
        }
        if (index == 2)
            yearDigits = digits;
        parts[index++] = value;
    }
    int year = parts[2];
    if (yearDigits <= 2)
        year += year < 30 ? 2000 : 1900;
    const int day = separator == u'.' ? parts[0] : parts[1];
    const int month = separator == u'.' ? parts[1] : parts[0];
    const int hour = parts[3], minute = parts[4], second = parts[5];
    const bool validDay = month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 100 &&
                          year <= 9999;
    const bool validTime = hour < 24 && minute < 60 && second < 60;
    std::int64_t dayNumber = 0;
    if (validDay) {
        dayNumber = zt::platform::oleDayNumber(year, month, day);
        // A day past the month's end would fall into the next month.
        const auto back = zt::platform::splitOleDate(double(dayNumber));
        if (!back || back->day != day || back->month != month)
            fail(errWrongDate);
    }
    if (!validDay || !validTime)
        fail(errWrongDate);
    XVariant value;
    value.SetDate(zt::platform::oleDateOf(dayNumber, hour * 3600.0 + minute * 60.0 + second));
    readToken();
    return new CExprConstNode(value, false);
}

CExprParser::NodePtr CExprParser::moneyConstant()
{
    // Blanks out, the points out, exactly four digits after the first point (cut, not
    // rounded), read as a signed count of ten-thousandths.
    QString digits;
    int point = -1;
    for (QChar c : m_tokenText) {
        if (c.isSpace())
            continue;
        if (c == u'.') {
            if (point < 0)
                point = static_cast<int>(digits.size());
            continue;
        }
        digits += c;
    }
    if (point < 0)
        point = static_cast<int>(digits.size());
    digits = digits.left(point + 4);
    while (digits.size() < point + 4)
        digits += u'0';
    const std::string number = digits.toStdString();
    std::int64_t amount = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), amount);
    // More digits than a 64-bit count holds is an amount that cannot be kept.
    if (read.ec != std::errc() || read.ptr != number.data() + number.size())
        fail(errUnexpectedSymbol);
    XVariant value;
    value.SetMoney(amount);
    readToken();
    return new CExprConstNode(value, false);
}

} // namespace kvx
