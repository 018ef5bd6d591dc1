// Evaluation of expression trees for one position. Nodes report failure by throwing
// CExprCountExcept; CExpression::Count catches everything and answers false, so a failed
// condition counts as not holding.

#include "Smorvale/Expression/ExprCountContext.h"
#include "Smorvale/Expression/ExprErrors.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XObject.h"

#include <QString>

#include <cmath>

using kvx::XObj;
using kvx::XPtr;
using kvx::XVariant;

namespace expression {

namespace {

[[noreturn]] void fail(std::int32_t code = CExprCountExcept::failed)
{
    throw CExprCountExcept(code);
}

void countOperand(const IExprNodePtr &operand, ICountContext *context, XVariant &out)
{
    if (!operand)
        fail();
    operand->Count(context, out);
}

void setAmount(XVariant &out, double value)
{
    out.SetDouble(value, kvx::xvAmount);
}

QString textOf(const XVariant &value, ICountContext *context)
{
    QString text;
    CExprConstNode::VarToString(value, text, context->GetLocaleInfo(), false);
    return text;
}

QStringView viewOf(const XVariant &text)
{
    return QStringView(text.GetTextData(), text.GetTextLength());
}

// Names compare in one written form.
constexpr int comparableNameFormat = 15;

QString comparableName(const QString &name, kvx::XLocaleInfo *locale)
{
    if (!locale)
        return name;
    QString formatted;
    locale->FormatName(formatted, name, comparableNameFormat);
    return formatted;
}

template <class T> bool compareOrdered(const T &left, const T &right, EBinaryOper oper)
{
    switch (oper) {
    case boEqual:
        return left == right;
    case boNotEqual:
        return !(left == right);
    case boLessOrEqual:
        return left <= right;
    case boLess:
        return left < right;
    case boGreaterOrEqual:
        return left >= right;
    default:
        return left > right;
    }
}

bool isOrderedCompare(EBinaryOper oper)
{
    return oper >= boEqual && oper <= boGreater;
}

} // namespace

void CExprConstNode::Count(ICountContext *context, XVariant &result)
{
    if (!m_textForm)
        result = m_value;
    else
        result.SetText(textOf(m_value, context));
}

void CExprValueNode::Count(ICountContext *context, XVariant &result)
{
    // What the context leaves alone stays in `result`: the callers start from empty values.
    if (m_textForm)
        context->GetFieldText(m_fieldDef.Get(), result, false);
    else
        context->GetFieldValue(m_fieldDef.Get(), result, false);
}

void CExprVarNode::Count(ICountContext *context, XVariant &result)
{
    if (m_constant) {
        if (auto *object = dynamic_cast<kvx::XObject *>(m_constant.Get()))
            object->GetValueWatched(result);
        else
            result.Clear();
        return;
    }
    if (!context->GetVariable(Name(), result))
        fail(CExprCountExcept::unknownVariable);
}

void CExprLevelNode::Count(ICountContext *context, XVariant &result)
{
    setAmount(result, context->GetLevel());
}

void CExprAnyFieldNode::Count(ICountContext *, XVariant &)
{
    // Meaningful only on the left of a comparison, which handles it.
}

void CExprIsHiddenNode::Count(ICountContext *context, XVariant &result)
{
    XObj *field = m_fieldDef.Get();
    switch (m_oper) {
    case opHidden:
        result.SetBool(context->IsFieldHidden(field));
        break;
    case opNotHidden:
        result.SetBool(!context->IsFieldHidden(field));
        break;
    case opEmpty:
        result.SetBool(context->IsFieldEmpty(field));
        break;
    case opNotEmpty:
        result.SetBool(!context->IsFieldEmpty(field));
        break;
    default:
        fail();
    }
}

void CExprExclusionNode::Count(ICountContext *context, XVariant &result)
{
    result.SetBool(m_fieldDef && context &&
                   (GetType() == etIsCountExcluded ? context->IsCountExcluded()
                                                   : context->IsCalculateExcluded(m_fieldDef.Get())));
}

void CExprNotNode::Count(ICountContext *context, XVariant &result)
{
    countOperand(m_oper, context, result);
    if (result.GetKind() != kvx::xvBool)
        fail();
    result.SetBool(!result.GetBool());
}

void CExprLogNode::Count(ICountContext *context, XVariant &result)
{
    XVariant left;
    countOperand(m_left, context, left);
    if (left.GetKind() != kvx::xvBool)
        fail();
    const bool decided = m_oper == oaOr ? left.GetBool() : !left.GetBool();
    if (decided) {
        result.SetBool(left.GetBool());
        return;
    }
    countOperand(m_right, context, result);
    if (result.GetKind() != kvx::xvBool)
        fail();
}

void CExprToTextNode::Count(ICountContext *context, XVariant &result)
{
    countOperand(m_oper, context, result);
    result.SetText(textOf(result, context));
}

void CExprDotNode::Count(ICountContext *context, XVariant &result)
{
    XVariant left;
    countOperand(m_left, context, left);
    if (left.GetKind() != kvx::xvObject)
        fail();
    // `left` holds a reference to the inner context while the right side runs in it.
    auto *inner = dynamic_cast<ICountContext *>(left.GetObject());
    if (!inner)
        fail();
    countOperand(m_right, inner, result);
}

// Binary node ----------------------------------------------------------------------------------

bool CExprBinaryNode::ConvertTypes(XVariant &left, XVariant &right, ICountContext *context)
{
    bool same = false;
    if (left.GetKind() == right.GetKind()) {
        if (left.IsEmpty()) {
            setAmount(left, 0.0);
            setAmount(right, 0.0);
        }
        same = true;
    } else if (left.IsEmpty() || right.IsEmpty()) {
        XVariant &empty = left.IsEmpty() ? left : right;
        switch ((left.IsEmpty() ? right : left).GetKind()) {
        case kvx::xvInt64:
            empty.SetInt64(-1);
            break;
        case kvx::xvText:
            empty.SetText(QString());
            break;
        case kvx::xvBool:
            empty.SetBool(false);
            break;
        case kvx::xvInt:
            empty.SetInt(0);
            break;
        case kvx::xvMoney:
            empty.SetMoney(0);
            break;
        case kvx::xvAmount:
            setAmount(empty, 0.0);
            break;
        default:
            return false; // objects, dates and the rest have no empty counterpart
        }
        same = true;
    } else {
        for (XVariant *value : {&left, &right}) {
            if (value->GetKind() == kvx::xvMoney)
                setAmount(*value, static_cast<double>(value->GetMoney()) / 10000.0);
        }
        same = left.GetKind() == right.GetKind();
    }
    if (!same)
        return false;

    if (left.GetKind() == kvx::xvText && m_oper != boContains && m_oper != boAdd &&
        (operandType(m_left) == rvName || operandType(m_right) == rvName)) {
        kvx::XLocaleInfo *locale = context->GetLocaleInfo();
        left.SetText(comparableName(left.GetText(), locale));
        right.SetText(comparableName(right.GetText(), locale));
    }
    return true;
}

ERetValueType CExprBinaryNode::operandType(const IExprNodePtr &operand)
{
    return operand ? operand->GetReturnValueType(nullptr) : rvNone;
}

void CExprBinaryNode::CompareAnyField(ICountContext *context, const XVariant &right,
                                      XVariant &result)
{
    if (!IsValidOper(m_oper) || !IsCompare(m_oper) || right.GetKind() != kvx::xvText)
        fail();
    XPtr<kvx::XIterator> fields;
    if (!context->GetFields(&fields) || !fields)
        fail();
    const QString needle = right.GetText();
    QString formattedNeedle;
    bool needleFormatted = false;
    // Holding the text or being equal to it: a field whose value's text cannot hold the
    // text's characters is not formatted.
    const bool byCharacters = m_oper == boContains || m_oper == boEqual || m_oper == boNotEqual;
    XPtr<XObj> element;
    while (fields->Next(element) && element) {
        kvx::XChFieldDef *fieldDef = element->AsFieldDef();
        if (!fieldDef)
            break;
        const bool byName = m_oper != boContains && fieldDef->FieldType() == 2;
        kvx::XLocaleInfo *locale = byName ? context->GetLocaleInfo() : nullptr;
        if (byName && !needleFormatted) {
            formattedNeedle = comparableName(needle, locale);
            needleFormatted = true;
        }
        const QString *against = byName ? &formattedNeedle : &needle;
        XVariant value;
        if (byCharacters)
            context->GetFieldTextToFind(element.Get(), *against, value);
        else
            context->GetFieldText(element.Get(), value, false);
        QString text = value.GetKind() == kvx::xvText ? value.GetText() : QString();
        if (byName)
            text = comparableName(text, locale);
        if (DoCompare(text, *against, m_oper, context->m_countOptions)) {
            result.SetBool(true);
            return;
        }
    }
    result.SetBool(false);
}

void CExprBinaryNode::Count(ICountContext *context, XVariant &result)
{
    try {
        XVariant right;
        countOperand(m_right, context, right);
        if (dynamic_cast<CExprAnyFieldNode *>(m_left.Get())) {
            CompareAnyField(context, right, result);
            return;
        }
        XVariant left;
        countOperand(m_left, context, left);
        if (!ConvertTypes(left, right, context) || left.GetKind() != right.GetKind())
            fail();

        switch (left.GetKind()) {
        case kvx::xvText:
            if (m_oper == boAdd)
                result.SetText(left.GetText() + right.GetText());
            else
                result.SetBool(
                    DoCompare(viewOf(left), viewOf(right), m_oper, context->m_countOptions));
            return;
        case kvx::xvDate: {
            if (!isOrderedCompare(m_oper))
                fail();
            // Dates compare by day; the time of day is dropped.
            const double leftDay = std::floor(left.GetDouble());
            const double rightDay = std::floor(right.GetDouble());
            result.SetBool(compareOrdered(leftDay, rightDay, m_oper));
            return;
        }
        case kvx::xvAmount: {
            const double a = left.GetDouble();
            const double b = right.GetDouble();
            if (isOrderedCompare(m_oper)) {
                result.SetBool(compareOrdered(a, b, m_oper));
                return;
            }
            switch (m_oper) {
            case boAdd:
                setAmount(result, a + b);
                return;
            case boSubtract:
                setAmount(result, a - b);
                return;
            case boMultiply:
                setAmount(result, a * b);
                return;
            case boDivide:
                setAmount(result, a / b); // infinity or NaN for a division by zero
                return;
            default:
                fail();
            }
        }
        case kvx::xvMoney: {
            const std::int64_t a = left.GetMoney();
            const std::int64_t b = right.GetMoney();
            // Sums and products wrap like the 64-bit currency of chart files.
            const auto ua = static_cast<std::uint64_t>(a);
            const auto ub = static_cast<std::uint64_t>(b);
            if (isOrderedCompare(m_oper)) {
                result.SetBool(compareOrdered(a, b, m_oper));
                return;
            }
            switch (m_oper) {
            case boAdd:
                result.SetMoney(static_cast<std::int64_t>(ua + ub));
                return;
            case boSubtract:
                result.SetMoney(static_cast<std::int64_t>(ua - ub));
                return;
            case boMultiply:
                result.SetMoney(static_cast<std::int64_t>(ua * ub) / 10000);
                return;
            case boDivide:
                setAmount(result, static_cast<double>(a) / static_cast<double>(b));
                return;
            default:
                fail();
            }
        }
        default:
            fail();
        }
    } catch (...) {
        throw CExprCountExcept(CExprCountExcept::failed);
    }
}

} // namespace expression

// Whole expressions -----------------------------------------------------------------------------

bool CExpression::Count(expression::ICountContext *context, XVariant &result)
{
    if (!context)
        return false;
    context->m_countOptions = m_options;
    if (!m_root)
        return false;
    try {
        m_root->Count(context, result);
        return true;
    } catch (...) {
        return false;
    }
}

bool CExpression::Count(expression::ICountContext *context)
{
    XVariant result;
    return Count(context, result) && result.GetKind() == kvx::xvBool && result.GetBool();
}
