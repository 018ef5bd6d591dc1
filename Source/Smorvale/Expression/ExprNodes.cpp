#include "Smorvale/Expression/ExprNodes.h"

#include "Smorvale/Expression/ExprErrors.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <QString>

using kvx::XObj;
using kvx::XPtr;
using kvx::XVariant;

namespace expression {

bool TruthValue(const XVariant &value)
{
    switch (value.GetKind()) {
    case kvx::xvObject:
        return value.GetObject() != nullptr;
    case kvx::xvInt:
        return value.GetInt() != 0;
    case kvx::xvInt64:
        return value.GetInt64() != 0;
    case kvx::xvMoney:
        return value.GetMoney() != 0;
    case kvx::xvBool:
        return value.GetBool();
    case kvx::xvAmount:
    case kvx::xvDate:
        return value.GetDouble() != 0.0; // NaN counts as true
    case kvx::xvNumbers:
        return value.GetNumbersCount() > 0;
    default:
        return false;
    }
}

// Logical node ---------------------------------------------------------------------------------

CExprLogNode::CExprLogNode(IExprNode *left, IExprNode *right, EOrAndOper oper)
    : CExprPairNode(left, right)
    , m_oper(oper)
{}

const char16_t *CExprLogNode::GetOprStr(EOrAndOper oper)
{
    return oper == oaOr ? u"OR" : u"AND";
}

IExprNodePtr CExprLogNode::Normalize()
{
    CExprConstNode *constant = dynamic_cast<CExprConstNode *>(m_left.Get());
    IExprNodePtr other = m_right;
    if (!constant) {
        constant = dynamic_cast<CExprConstNode *>(m_right.Get());
        other = m_left;
    }
    if (!constant)
        return IExprNodePtr(this);
    const bool truth = TruthValue(constant->GetValue());
    if ((m_oper == oaOr && truth) || (m_oper != oaOr && !truth))
        return IExprNodePtr(constant);
    return other;
}

// NOT node -------------------------------------------------------------------------------------

CExprNotNode::CExprNotNode(IExprNode *operand)
    : CExprUnaryNode(operand)
{}

// Binary node ----------------------------------------------------------------------------------

CExprBinaryNode::CExprBinaryNode(IExprNode *left, IExprNode *right, EBinaryOper oper)
    : CExprPairNode(left, right)
    , m_oper(oper)
{}

EPriority CExprBinaryNode::GetOperPriority(EBinaryOper oper)
{
    if (IsCompare(oper))
        return epCompare;
    switch (oper) {
    case boAdd:
    case boSubtract:
        return epAdd;
    case boMultiply:
    case boDivide:
        return epMultiply;
    default:
        return epOutermost;
    }
}

const char16_t *CExprBinaryNode::GetOprString(EBinaryOper oper)
{
    static const char16_t *const spellings[] = {u"=", u"<>",   u"<=",       u"<",        u">=",
                                                u">", u"LIKE", u"NOT LIKE", u"CONTAINS", u"+",
                                                u"-", u"*",    u"/"};
    return IsValidOper(oper) ? spellings[oper] : u"?";
}

bool CExprBinaryNode::IsEmpty() const
{
    if (m_oper != boContains)
        return false;
    const auto *constant = dynamic_cast<const CExprConstNode *>(m_right.Get());
    return constant && constant->GetValue().GetKind() == kvx::xvText &&
           constant->GetValue().GetTextLength() == 0;
}

ERetValueType CExprBinaryNode::GetReturnValueType(ITypeHolder *holder) const
{
    if (IsCompare(m_oper))
        return rvLogical;
    return m_left ? m_left->GetReturnValueType(holder) : rvNone;
}

namespace {

// The case-insensitive forms compare code units folded to lower case, one by one.
int compareUnits(QStringView left, QStringView right, bool caseSensitive)
{
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        char16_t a = left[i].unicode();
        char16_t b = right[i].unicode();
        if (!caseSensitive) {
            a = QChar::toLower(a);
            b = QChar::toLower(b);
        }
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

bool isWordUnit(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool sameUnits(QStringView a, QStringView b, bool caseSensitive)
{
    return compareUnits(a, b, caseSensitive) == 0;
}

bool containsText(QStringView left, QStringView right, const CountOptions &options)
{
    const qsizetype n = right.size();
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (i + n > left.size())
            return false;
        if (!sameUnits(left.mid(i, n), right, options.caseSensitive))
            continue;
        if (!options.wholeWord)
            return true;
        const bool startsWord = i == 0 || !isWordUnit(left[i - 1]);
        const bool endsWord = i + n >= left.size() || !isWordUnit(left[i + n]);
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace

bool CExprBinaryNode::DoCompare(QStringView left, QStringView right, EBinaryOper oper,
                                const CountOptions &options)
{
    switch (oper) {
    case boEqual:
    case boNotEqual:
    case boLessOrEqual:
    case boLess:
    case boGreaterOrEqual:
    case boGreater: {
        const int sign = compareUnits(left, right, options.caseSensitive);
        switch (oper) {
        case boEqual:
            return sign == 0;
        case boNotEqual:
            return sign != 0;
        case boLessOrEqual:
            return sign <= 0;
        case boLess:
            return sign < 0;
        case boGreaterOrEqual:
            return sign >= 0;
        default:
            return sign > 0;
        }
    }
    case boContains:
        return containsText(left, right, options);
    case boLike:
        return Compare(left, right, options.caseSensitive);
    case boNotLike:
        return !Compare(left, right, options.caseSensitive);
    default:
        throw CExprGeneralError("text comparison with an operator that compares nothing");
    }
}

// Field references -----------------------------------------------------------------------------

kvx::XChFieldDef *CExprFieldRefNode::GetHeader() const
{
    return m_fieldDef ? m_fieldDef->AsFieldDef() : nullptr;
}

std::int32_t CExprFieldRefNode::storedFieldId() const
{
    const kvx::XChFieldDef *fieldDef = GetHeader();
    return fieldDef ? static_cast<std::int32_t>(fieldDef->GetId()) : -1;
}

namespace {

XObj *referentOf(IExprNode *valueNode)
{
    auto *value = dynamic_cast<CExprValueNode *>(valueNode);
    return value ? value->GetFieldDef() : nullptr;
}

} // namespace

CExprValueNode::CExprValueNode(XObj *referent)
    : CExprFieldRefNode(referent)
{}

CExprIsHiddenNode::CExprIsHiddenNode(XObj *field, EOPerator oper)
    : CExprFieldRefNode(field)
    , m_oper(oper)
{}

CExprIsHiddenNode::CExprIsHiddenNode(IExprNode *valueNode, EOPerator oper)
    : CExprFieldRefNode(referentOf(valueNode))
    , m_oper(oper)
{}

CExprIsCountExcludedNode::CExprIsCountExcludedNode(XObj *field)
    : CExprExclusionNode(field)
{}

CExprIsCountExcludedNode::CExprIsCountExcludedNode(IExprNode *valueNode)
    : CExprExclusionNode(referentOf(valueNode))
{}

CExprIsCalculateExcludedNode::CExprIsCalculateExcludedNode(XObj *field)
    : CExprExclusionNode(field)
{}

CExprIsCalculateExcludedNode::CExprIsCalculateExcludedNode(IExprNode *valueNode)
    : CExprExclusionNode(referentOf(valueNode))
{}

// Constant node --------------------------------------------------------------------------------

CExprConstNode::CExprConstNode(const XVariant &value, bool textForm)
    : m_value(value)
    , m_textForm(textForm)
{}

ERetValueType CExprConstNode::VarTypeToValType(int kind)
{
    switch (kind) {
    case kvx::xvText:
        return rvText;
    case kvx::xvBool:
        return rvLogical;
    case kvx::xvMoney:
    case kvx::xvAmount:
        return rvNumber;
    case kvx::xvDate:
        return rvDate;
    default:
        return rvNone;
    }
}

ERetValueType CExprConstNode::FieldTypeToValType(int fieldType)
{
    switch (fieldType) {
    case 1:
    case 5:
        return rvText;
    case 2:
        return rvName;
    case 3:
    case 4:
        return rvNumber;
    case 6:
        return rvDate;
    default:
        return rvNone;
    }
}

bool CExprConstNode::IsEmpty() const
{
    return m_value.IsEmpty() || (m_value.GetKind() == kvx::xvBool && m_value.GetBool());
}

bool CExprConstNode::IsFalse() const
{
    return m_value.GetKind() == kvx::xvBool && !m_value.GetBool();
}

ERetValueType CExprConstNode::GetReturnValueType(ITypeHolder *) const
{
    return m_textForm ? rvText : VarTypeToValType(m_value.GetKind());
}

// Variable node --------------------------------------------------------------------------------

CExprVarNode::CExprVarNode(kvx::XChConstant *constant)
    : m_constant(constant)
    , m_id(constant ? static_cast<std::int32_t>(constant->GetId()) : unknownNameId)
{}

CExprVarNode::CExprVarNode(QStringView name, ERetValueType)
{
    if (name == u"ABSLEVEL")
        m_id = absLevelId;
    else if (name == u"RELLEVEL")
        m_id = relLevelId;
}

QString CExprVarNode::Name() const
{
    if (m_constant) {
        kvx::CConstantStyle style(kvx::CConstantStyle::maskName);
        m_constant->GetConstantStyle(style);
        return style.m_name.GetText();
    }
    if (m_id == absLevelId)
        return QStringLiteral("ABSLEVEL");
    if (m_id == relLevelId)
        return QStringLiteral("RELLEVEL");
    return QString();
}

QString CExprVarNode::Name(QString &out) const
{
    out = Name();
    return out;
}

ERetValueType CExprVarNode::Type() const
{
    if (!m_constant)
        return CExprConstNode::VarTypeToValType(kvx::xvAmount);
    kvx::CConstantStyle style(kvx::CConstantStyle::maskKind);
    m_constant->GetConstantStyle(style);
    return CExprConstNode::VarTypeToValType(style.ValueKind());
}

// Dot and to-text nodes ------------------------------------------------------------------------

CExprDotNode::CExprDotNode(IExprNode *left, IExprNode *right)
    : CExprPairNode(left, right)
{}

ERetValueType CExprDotNode::GetReturnValueType(ITypeHolder *holder) const
{
    return m_right ? m_right->GetReturnValueType(holder) : rvNone;
}

CExprToTextNode::CExprToTextNode(IExprNode *operand)
    : CExprUnaryNode(operand)
{}

} // namespace expression
