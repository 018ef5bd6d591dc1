// Type checking, conversion and correction of expression trees against the types of their
// fields. Checking changes nothing; conversion and correction change the tree in place where
// they can (text-form flags, a constant's value, operands) and return a replacement where they
// cannot, which the caller stores in place of the node.

#include "Common/UtilityLib/ZTParser.h"
#include "Platform/DateTime/OleDate.h"
#include "Platform/Locale/Locale.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Expression/ExprTypeHolder.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <QString>

#include <algorithm>

using kvx::XObj;
using kvx::XPtr;
using kvx::XVariant;

namespace expression {

// Holders --------------------------------------------------------------------------------------

ERetValueType ITypeHolder::FieldValueType(ITypeHolder *holder, XObj *field)
{
    if (!field)
        return rvText;
    if (kvx::XChFieldDef *fieldDef = field->AsFieldDef()) {
        int overridden = 0;
        if (holder && holder->FindFieldType(field, overridden))
            return CExprConstNode::FieldTypeToValType(overridden);
        return CExprConstNode::FieldTypeToValType(fieldDef->FieldType());
    }
    if (auto *named = dynamic_cast<INamed *>(field))
        return CExprConstNode::FieldTypeToValType(named->GetFieldType(nullptr));
    return rvText;
}

ERetValueType ITypeHolder::VariableValueType(ITypeHolder *holder, std::int32_t id,
                                             ERetValueType fallback)
{
    std::int32_t kind = 0;
    if (holder && holder->FindVariableKind(id, kind))
        return CExprConstNode::VarTypeToValType(kind);
    return fallback;
}

bool CFieldTypesMap::FindFieldType(XObj *fieldDef, int &fieldType)
{
    const auto found = m_types.find(fieldDef);
    if (found == m_types.end())
        return false;
    fieldType = found->second;
    return true;
}

namespace {

using State = IExprNode::ETypeCheckState;

State worse(State a, State b)
{
    return std::max(a, b);
}

// A missing operand cannot be typed.
State checkOperand(const IExprNodePtr &operand, ITypeHolder *holder, ERetValueType &type)
{
    if (!operand) {
        type = rvNone;
        return IExprNode::tcsInvalid;
    }
    return operand->CheckTypes(holder, type);
}

ERetValueType typeOf(const IExprNodePtr &operand, ITypeHolder *holder)
{
    return operand ? operand->GetReturnValueType(holder) : rvNone;
}

bool canConvert(const IExprNodePtr &operand, ERetValueType type, ITypeHolder *holder)
{
    return operand && operand->CanConvertToType(type, holder);
}

void correct(IExprNodePtr &operand, ITypeHolder *holder)
{
    if (operand)
        operand = operand->CorrectTypes(holder);
}

// Replaces the operand by its conversion when there is one.
void convert(IExprNodePtr &operand, ERetValueType type, ITypeHolder *holder)
{
    if (!operand)
        return;
    if (IExprNodePtr converted = operand->ConvertToType(type, holder))
        operand = converted;
}

// A condition operand that is not logical: correctable when it converts.
State logicalOperandState(const IExprNodePtr &operand, ITypeHolder *holder)
{
    ERetValueType type = rvNone;
    State state = checkOperand(operand, holder, type);
    if (operand && type != rvLogical)
        state = worse(state, canConvert(operand, rvLogical, holder) ? IExprNode::tcsCorrectable
                                                                    : IExprNode::tcsInvalid);
    return state;
}

IExprNodePtr newConstant(const XVariant &value)
{
    return IExprNodePtr(new CExprConstNode(value, false));
}

IExprNodePtr newBoolConstant(bool value)
{
    XVariant v;
    v.SetBool(value);
    return newConstant(v);
}

bool parseAmount(const XVariant &text, double &amount)
{
    if (text.GetKind() != kvx::xvText)
        return false;
    zt::CZTAmountParser parser;
    parser.Init(zt::platform::userDefaultLCID());
    const int result = parser.Parse(QStringView(text.GetTextData(), text.GetTextLength()), amount);
    return (result & zt::ParseNumber) != 0;
}

} // namespace

// Node defaults --------------------------------------------------------------------------------

bool IExprNode::doCanConvertToType(ERetValueType type, ITypeHolder *holder)
{
    return type == GetReturnValueType(holder);
}

IExprNodePtr IExprNode::doConvertToType(ERetValueType type, ITypeHolder *holder)
{
    return type == GetReturnValueType(holder) ? IExprNodePtr(this) : IExprNodePtr();
}

IExprNode::ETypeCheckState IExprNode::CheckTypes(ITypeHolder *holder, ERetValueType &type)
{
    type = GetReturnValueType(holder);
    return tcsConsistent;
}

IExprNodePtr IExprNode::CorrectTypes(ITypeHolder *)
{
    return IExprNodePtr(this);
}

bool IExprNode::CanConvertToType(ERetValueType type, ITypeHolder *holder)
{
    return type == rvText || type == rvName || doCanConvertToType(type, holder);
}

IExprNodePtr IExprNode::ConvertToType(ERetValueType type, ITypeHolder *holder)
{
    if (IExprNodePtr converted = doConvertToType(type, holder))
        return converted;
    XVariant value;
    switch (type) {
    case rvLogical:
        return newBoolConstant(true);
    case rvText:
    case rvName:
        return IExprNodePtr(new CExprToTextNode(this));
    case rvNumber:
        // An amount, so that the replacement really is a number.
        value.SetDouble(0.0, kvx::xvAmount);
        return newConstant(value);
    case rvDate:
        value.SetDate(zt::platform::oleDateNow());
        return newConstant(value);
    case rvAnyField:
        return IExprNodePtr(new CExprAnyFieldNode());
    case rvObject:
        return IExprNodePtr();
    default:
        return newConstant(value);
    }
}

// Value node -----------------------------------------------------------------------------------

ERetValueType CExprValueNode::GetReturnValueType(ITypeHolder *holder) const
{
    return m_textForm ? rvText : ITypeHolder::FieldValueType(holder, m_fieldDef.Get());
}

IExprNode::ETypeCheckState CExprValueNode::CheckTypes(ITypeHolder *holder, ERetValueType &type)
{
    // The reported type honours the text-form flag, so that a corrected tree checks as
    // consistent.
    type = GetReturnValueType(holder);
    return ITypeHolder::FieldValueType(holder, m_fieldDef.Get()) == rvNone ? tcsInvalid
                                                                           : tcsConsistent;
}

IExprNodePtr CExprValueNode::CorrectTypes(ITypeHolder *holder)
{
    if (ITypeHolder::FieldValueType(holder, m_fieldDef.Get()) == rvNone)
        return newConstant(XVariant());
    return IExprNodePtr(this);
}

bool CExprValueNode::doCanConvertToType(ERetValueType type, ITypeHolder *holder)
{
    return type == GetReturnValueType(holder) || type == rvText || type == rvName ||
           type == ITypeHolder::FieldValueType(holder, m_fieldDef.Get());
}

IExprNodePtr CExprValueNode::doConvertToType(ERetValueType type, ITypeHolder *holder)
{
    if (type == GetReturnValueType(holder))
        return IExprNodePtr(this);
    if (type == rvText || type == rvName) {
        m_textForm = true;
        return IExprNodePtr(this);
    }
    if (type == ITypeHolder::FieldValueType(holder, m_fieldDef.Get())) {
        m_textForm = false;
        return IExprNodePtr(this);
    }
    return IExprNodePtr();
}

// Field tests ----------------------------------------------------------------------------------

namespace {

IExprNode::ETypeCheckState checkFieldTest(XObj *field, ITypeHolder *holder, ERetValueType &type)
{
    type = rvLogical;
    return ITypeHolder::FieldValueType(holder, field) == rvNone ? IExprNode::tcsInvalid
                                                                : IExprNode::tcsConsistent;
}

// A test of a field that is gone holds.
IExprNodePtr correctFieldTest(IExprNode *node, XObj *field, ITypeHolder *holder)
{
    if (ITypeHolder::FieldValueType(holder, field) == rvNone)
        return newBoolConstant(true);
    return IExprNodePtr(node);
}

} // namespace

IExprNode::ETypeCheckState CExprIsHiddenNode::CheckTypes(ITypeHolder *holder, ERetValueType &type)
{
    return checkFieldTest(m_fieldDef.Get(), holder, type);
}

IExprNodePtr CExprIsHiddenNode::CorrectTypes(ITypeHolder *holder)
{
    return correctFieldTest(this, m_fieldDef.Get(), holder);
}

IExprNode::ETypeCheckState CExprExclusionNode::CheckTypes(ITypeHolder *holder, ERetValueType &type)
{
    return checkFieldTest(m_fieldDef.Get(), holder, type);
}

IExprNodePtr CExprExclusionNode::CorrectTypes(ITypeHolder *holder)
{
    return correctFieldTest(this, m_fieldDef.Get(), holder);
}

// Constant node --------------------------------------------------------------------------------

bool CExprConstNode::doCanConvertToType(ERetValueType type, ITypeHolder *holder)
{
    if (type == GetReturnValueType(holder) || type == rvText || type == rvName)
        return true;
    if (type == VarTypeToValType(m_value.GetKind()))
        return true;
    double amount = 0.0;
    return type == rvNumber && parseAmount(m_value, amount);
}

IExprNodePtr CExprConstNode::doConvertToType(ERetValueType type, ITypeHolder *holder)
{
    if (type == GetReturnValueType(holder))
        return IExprNodePtr(this);
    if (type == rvText || type == rvName) {
        m_textForm = true;
        return IExprNodePtr(this);
    }
    if (type == VarTypeToValType(m_value.GetKind())) {
        m_textForm = false;
        return IExprNodePtr(this);
    }
    double amount = 0.0;
    if (type == rvNumber && parseAmount(m_value, amount)) {
        m_value.SetDouble(amount, kvx::xvAmount);
        m_textForm = false;
        return IExprNodePtr(this);
    }
    return IExprNodePtr();
}

// To-text node ---------------------------------------------------------------------------------

IExprNode::ETypeCheckState CExprToTextNode::CheckTypes(ITypeHolder *holder, ERetValueType &type)
{
    ERetValueType operandType = rvNone;
    const State state = checkOperand(m_oper, holder, operandType);
    type = rvText;
    return state;
}

IExprNodePtr CExprToTextNode::CorrectTypes(ITypeHolder *holder)
{
    correct(m_oper, holder);
    return IExprNodePtr(this);
}

bool CExprToTextNode::doCanConvertToType(ERetValueType type, ITypeHolder *holder)
{
    return type == rvText || canConvert(m_oper, type, holder);
}

IExprNodePtr CExprToTextNode::doConvertToType(ERetValueType type, ITypeHolder *holder)
{
    if (type == rvText)
        return IExprNodePtr(this);
    if (!m_oper)
        return IExprNodePtr();
    if (type == m_oper->GetReturnValueType(holder))
        return m_oper; // the text conversion disappears
    if (m_oper->CanConvertToType(type, holder))
        return m_oper->ConvertToType(type, holder);
    return IExprNodePtr();
}

// NOT, AND and OR ------------------------------------------------------------------------------

IExprNode::ETypeCheckState CExprNotNode::CheckTypes(ITypeHolder *holder, ERetValueType &type)
{
    type = rvLogical;
    return logicalOperandState(m_oper, holder);
}

IExprNodePtr CExprNotNode::CorrectTypes(ITypeHolder *holder)
{
    correct(m_oper, holder);
    const ERetValueType type = typeOf(m_oper, holder);
    if (type == rvNone)
        return newConstant(XVariant());
    if (type != rvLogical)
        convert(m_oper, rvLogical, holder);
    if (auto *constant = dynamic_cast<CExprConstNode *>(m_oper.Get()))
        return newBoolConstant(!TruthValue(constant->GetValue()));
    return IExprNodePtr(this);
}

IExprNode::ETypeCheckState CExprLogNode::CheckTypes(ITypeHolder *holder, ERetValueType &type)
{
    type = rvLogical;
    return worse(logicalOperandState(m_left, holder), logicalOperandState(m_right, holder));
}

IExprNodePtr CExprLogNode::CorrectTypes(ITypeHolder *holder)
{
    correct(m_left, holder);
    correct(m_right, holder);
    if (typeOf(m_left, holder) == rvNone)
        return m_right;
    if (typeOf(m_right, holder) == rvNone)
        return m_left;
    convert(m_left, rvLogical, holder);
    convert(m_right, rvLogical, holder);
    return Normalize();
}

// Dot node -------------------------------------------------------------------------------------

IExprNode::ETypeCheckState CExprDotNode::CheckTypes(ITypeHolder *holder, ERetValueType &type)
{
    ERetValueType leftType = rvNone;
    State state = checkOperand(m_left, holder, leftType);
    state = worse(state, checkOperand(m_right, holder, type));
    if (m_left && leftType != rvObject)
        state = worse(state, canConvert(m_left, rvObject, holder) ? tcsCorrectable : tcsInvalid);
    return state;
}

IExprNodePtr CExprDotNode::CorrectTypes(ITypeHolder *holder)
{
    correct(m_left, holder);
    correct(m_right, holder);
    if (canConvert(m_left, rvObject, holder))
        return IExprNodePtr(this);
    return m_right;
}

bool CExprDotNode::doCanConvertToType(ERetValueType type, ITypeHolder *holder)
{
    return type == GetReturnValueType(holder) || canConvert(m_right, type, holder);
}

IExprNodePtr CExprDotNode::doConvertToType(ERetValueType type, ITypeHolder *holder)
{
    if (type == GetReturnValueType(holder))
        return IExprNodePtr(this);
    if (!m_right)
        return IExprNodePtr();
    IExprNodePtr converted = m_right->ConvertToType(type, holder);
    if (!converted)
        return IExprNodePtr();
    m_right = converted;
    return IExprNodePtr(this);
}

// Binary node ----------------------------------------------------------------------------------

bool CExprBinaryNode::AcceptableTypes(ERetValueType left, ERetValueType right, EBinaryOper oper)
{
    if (left == rvName)
        left = rvText;
    if (right == rvName)
        right = rvText;
    if (!IsValidOper(oper))
        oper = boSubtract;
    if (left == rvAnyField)
        return IsCompare(oper) && right == rvText;
    if (left != right || left == rvNone)
        return false;
    switch (oper) {
    case boEqual:
    case boNotEqual:
        return true;
    case boLessOrEqual:
    case boLess:
    case boGreaterOrEqual:
    case boGreater:
        return left == rvText || left == rvNumber || left == rvDate;
    case boLike:
    case boNotLike:
    case boContains:
        return left == rvText;
    case boAdd:
        return left == rvNumber || left == rvText;
    default:
        return left == rvNumber;
    }
}

IExprNode::ETypeCheckState CExprBinaryNode::CheckTypes(ITypeHolder *holder, ERetValueType &type)
{
    ERetValueType leftType = rvNone;
    ERetValueType rightType = rvNone;
    State state = checkOperand(m_left, holder, leftType);
    state = worse(state, checkOperand(m_right, holder, rightType));
    const bool compare = IsValidOper(m_oper) && IsCompare(m_oper);
    if (AcceptableTypes(leftType, rightType, m_oper)) {
        type = compare ? rvLogical : rightType;
        return state;
    }
    if (compare || m_oper == boAdd) {
        type = rightType;
        return worse(state, tcsCorrectable);
    }
    type = rvNumber;
    const bool convertible =
        canConvert(m_left, rvNumber, holder) && canConvert(m_right, rvNumber, holder);
    return worse(state, convertible ? tcsCorrectable : tcsInvalid);
}

IExprNodePtr CExprBinaryNode::CorrectTypes(ITypeHolder *holder)
{
    correct(m_left, holder);
    correct(m_right, holder);
    const ERetValueType leftType = typeOf(m_left, holder);
    const ERetValueType rightType = typeOf(m_right, holder);
    if (AcceptableTypes(leftType, rightType, m_oper))
        return IExprNodePtr(this);

    if (IsValidOper(m_oper) && IsCompare(m_oper)) {
        if (leftType == rvNone || rightType == rvNone)
            return newConstant(XVariant());
        if (leftType == rvAnyField) {
            convert(m_right, rvText, holder);
            return IExprNodePtr(this);
        }
        // A text side adapts to the other side where it can; else both sides become texts.
        IExprNodePtr *a = &m_left;
        IExprNodePtr *b = &m_right;
        ERetValueType aType = leftType;
        ERetValueType bType = rightType;
        if (rightType != rvText) {
            std::swap(a, b);
            std::swap(aType, bType);
        }
        if (AcceptableTypes(aType, aType, m_oper) && canConvert(*b, aType, holder)) {
            convert(*b, aType, holder);
        } else if (AcceptableTypes(bType, bType, m_oper) && canConvert(*a, bType, holder)) {
            convert(*a, bType, holder);
        } else {
            convert(m_left, rvText, holder);
            convert(m_right, rvText, holder);
        }
        return IExprNodePtr(this);
    }

    // Arithmetic.
    if (leftType == rvNone)
        return m_right;
    if (rightType == rvNone)
        return m_left;
    if (m_oper == boAdd &&
        (leftType == rvText || leftType == rvName || rightType == rvText || rightType == rvName)) {
        // "+" with a text on either side joins texts.
        convert(m_left, rvText, holder);
        convert(m_right, rvText, holder);
        return IExprNodePtr(this);
    }
    // Otherwise both sides must be numbers; an operand that cannot be one is dropped.
    const bool leftNumber = canConvert(m_left, rvNumber, holder);
    const bool rightNumber = canConvert(m_right, rvNumber, holder);
    if (!leftNumber)
        return m_right;
    if (!rightNumber)
        return m_left;
    convert(m_left, rvNumber, holder);
    convert(m_right, rvNumber, holder);
    return IExprNodePtr(this);
}

bool CExprBinaryNode::doCanConvertToType(ERetValueType type, ITypeHolder *holder)
{
    if (type == GetReturnValueType(holder))
        return true;
    if (!IsValidOper(m_oper) || IsCompare(m_oper) || !AcceptableTypes(type, type, m_oper))
        return false;
    if (m_oper == boAdd && (type == rvText || type == rvName))
        return false;
    const auto fits = [&](const IExprNodePtr &operand) {
        return typeOf(operand, holder) == type || canConvert(operand, type, holder);
    };
    return fits(m_left) && fits(m_right);
}

IExprNodePtr CExprBinaryNode::doConvertToType(ERetValueType type, ITypeHolder *holder)
{
    if (type == GetReturnValueType(holder))
        return IExprNodePtr(this);
    if (!doCanConvertToType(type, holder))
        return IExprNodePtr();
    convert(m_left, type, holder);
    convert(m_right, type, holder);
    return IExprNodePtr(this);
}

} // namespace expression
