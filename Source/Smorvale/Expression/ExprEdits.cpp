// Queries and edits of whole expressions: the fields and constants a tree uses, the repairs
// after a field changed type or was removed or a constant changed, the shift of ABSLEVEL, and
// the push of negations down to the comparisons.

#include "Smorvale/Expression/ExprErrors.h"
#include "Smorvale/Expression/ExprMapIterator.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/ExprTypeHolder.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <vector>

using kvx::XObj;
using kvx::XPtr;
using kvx::XVariant;
using namespace expression;

namespace expression {

// Map iterator ---------------------------------------------------------------------------------

void CStdMapIterator::Add(XObj *object)
{
    if (object)
        ++m_map[object];
}

std::int32_t CStdMapIterator::Uses(XObj *object) const
{
    const auto found = m_map.find(object);
    return found == m_map.end() ? 0 : found->second;
}

bool CStdMapIterator::xiGetNext(XObj **out)
{
    if (m_position != m_map.end() && m_position->first) {
        *out = m_position->first;
        (*out)->AddRef();
        ++m_position;
        return true;
    }
    m_position = m_map.end();
    *out = nullptr;
    return false;
}

bool CStdMapIterator::xiRestart()
{
    m_position = m_map.begin();
    return !m_map.empty();
}

long CStdMapIterator::xiGetSize()
{
    return static_cast<long>(m_map.size());
}

// Negations ------------------------------------------------------------------------------------

namespace {

void pushDown(IExprNodePtr &operand, bool negate)
{
    if (operand)
        operand = operand->DeleteNots(negate);
}

IExprNodePtr negated(IExprNode *node, bool negate)
{
    return negate ? IExprNodePtr(new CExprNotNode(node)) : IExprNodePtr(node);
}

} // namespace

IExprNodePtr CExprNotNode::DeleteNots(bool negate)
{
    if (!m_oper)
        return IExprNodePtr(this);
    return m_oper->DeleteNots(!negate);
}

IExprNodePtr CExprLogNode::DeleteNots(bool negate)
{
    if (negate)
        m_oper = m_oper == oaOr ? oaAnd : oaOr;
    pushDown(m_left, negate);
    pushDown(m_right, negate);
    return IExprNodePtr(this);
}

IExprNodePtr CExprBinaryNode::DeleteNots(bool negate)
{
    pushDown(m_left, false);
    pushDown(m_right, false);
    if (!negate)
        return IExprNodePtr(this);
    switch (m_oper) {
    case boEqual:
        m_oper = boNotEqual;
        break;
    case boNotEqual:
        m_oper = boEqual;
        break;
    case boLessOrEqual:
        m_oper = boGreater;
        break;
    case boLess:
        m_oper = boGreaterOrEqual;
        break;
    case boGreaterOrEqual:
        m_oper = boLess;
        break;
    case boGreater:
        m_oper = boLessOrEqual;
        break;
    case boLike:
        m_oper = boNotLike;
        break;
    case boNotLike:
        m_oper = boLike;
        break;
    case boContains:
        return negated(this, true); // CONTAINS has no complement
    default:
        break; // arithmetic yields no logical value
    }
    return IExprNodePtr(this);
}

IExprNodePtr CExprIsHiddenNode::DeleteNots(bool negate)
{
    if (negate) {
        switch (m_oper) {
        case opHidden:
            m_oper = opNotHidden;
            break;
        case opNotHidden:
            m_oper = opHidden;
            break;
        case opEmpty:
            m_oper = opNotEmpty;
            break;
        case opNotEmpty:
            m_oper = opEmpty;
            break;
        default:
            return negated(this, true);
        }
    }
    return IExprNodePtr(this);
}

IExprNodePtr CExprExclusionNode::DeleteNots(bool negate)
{
    return negated(this, negate);
}

IExprNodePtr CExprVarNode::DeleteNots(bool negate)
{
    return negated(this, negate);
}

IExprNodePtr CExprConstNode::DeleteNots(bool negate)
{
    if (negate) {
        if (m_value.GetKind() != kvx::xvBool)
            throw CExprGeneralError("negation of a constant that is no boolean");
        m_value.SetBool(!m_value.GetBool());
    }
    return IExprNodePtr(this);
}

IExprNodePtr CExprDotNode::DeleteNots(bool negate)
{
    pushDown(m_left, false);
    pushDown(m_right, negate);
    return IExprNodePtr(this);
}

IExprNodePtr CExprToTextNode::DeleteNots(bool negate)
{
    pushDown(m_oper, negate);
    return IExprNodePtr(this);
}

IExprNodePtr CExprValueNode::DeleteNots(bool)
{
    return IExprNodePtr(this);
}

IExprNodePtr CExprLevelNode::DeleteNots(bool)
{
    return IExprNodePtr(this);
}

IExprNodePtr CExprAnyFieldNode::DeleteNots(bool)
{
    return IExprNodePtr(this);
}

} // namespace expression

// Whole expressions ----------------------------------------------------------------------------

namespace {

IExprNodePtr boolRoot(bool value)
{
    XVariant v;
    v.SetBool(value);
    return IExprNodePtr(new CExprConstNode(v, false));
}

// The kind of value that a field of this field type holds.
std::int32_t kindOfFieldType(int fieldType)
{
    switch (fieldType) {
    case 0:
    case 1:
    case 2:
        return kvx::xvText;
    case 3:
        return kvx::xvMoney;
    case 4:
        return kvx::xvAmount;
    case 5:
        return kvx::xvObject;
    case 6:
        return kvx::xvDate;
    default:
        return kvx::xvEmpty;
    }
}

} // namespace

namespace {

/// A clone of a field-reference leaf with the same referent, or null for any other node.
IExprNodePtr cloneOfFieldReference(IExprNode *node)
{
    if (auto *value = dynamic_cast<CExprValueNode *>(node))
        return IExprNodePtr(new CExprValueNode(*value));
    if (auto *hidden = dynamic_cast<CExprIsHiddenNode *>(node))
        return IExprNodePtr(new CExprIsHiddenNode(*hidden));
    if (auto *counted = dynamic_cast<CExprIsCountExcludedNode *>(node))
        return IExprNodePtr(new CExprIsCountExcludedNode(*counted));
    if (auto *calculated = dynamic_cast<CExprIsCalculateExcludedNode *>(node))
        return IExprNodePtr(new CExprIsCalculateExcludedNode(*calculated));
    return nullptr;
}

} // namespace

IExprNodePtr CExpression::copyKeepingReferents(const IExprNodePtr &root)
{
    if (!root)
        return nullptr;
    // The copy without a project stands in for every referent that is no field definition
    // (a named item of an editor becomes ANYFIELD, a test on one a constant). Field references
    // are leaves and so are their stand-ins, so both trees are visited in step and each such
    // leaf of the copy is replaced by a clone of its source.
    IExprNodePtr copy = root->Copy(nullptr, nullptr);
    std::vector<IExprNode *> sourceNodes;
    IExprNodePtr source = root;
    visitNode(
        source, [&](IExprNodePtr &slot, unsigned long) { sourceNodes.push_back(slot.Get()); }, 0);
    std::size_t index = 0;
    visitNode(
        copy,
        [&](IExprNodePtr &slot, unsigned long) {
            IExprNode *original = index < sourceNodes.size() ? sourceNodes[index] : nullptr;
            ++index;
            if (const IExprNodePtr clone = cloneOfFieldReference(original))
                slot = clone;
        },
        0);
    return copy;
}

void CExpression::detachTree()
{
    if (m_root)
        m_root = copyKeepingReferents(m_root);
}

IExprNode::ETypeCheckState CExpression::CheckFDTypes(ITypeHolder *holder)
{
    if (!m_root)
        return IExprNode::tcsConsistent;
    ERetValueType type = rvNone;
    return m_root->CheckTypes(holder, type);
}

bool CExpression::FixExpression(IFieldDefHolder *)
{
    return true;
}

bool CExpression::GetFieldDefs(kvx::XIterator **out)
{
    XPtr<CStdMapIterator> fields(new CStdMapIterator());
    bool anyField = false;
    ForEach(
        [&](IExprNodePtr &slot, unsigned long) {
            switch (slot->GetType()) {
            case etAnyField:
                anyField = true;
                break;
            case etValue:
            case etIsHidden:
                if (auto *reference = dynamic_cast<CExprFieldRefNode *>(slot.Get()))
                    fields->Add(reference->GetFieldDef());
                break;
            default:
                break;
            }
        },
        0);
    fields->xiRestart();
    if (out) {
        *out = fields.Get();
        (*out)->AddRef();
    }
    return anyField;
}

void CExpression::GetConstants(kvx::XIterator **out)
{
    XPtr<CStdMapIterator> constants(new CStdMapIterator());
    ForEach(
        [&](IExprNodePtr &slot, unsigned long) {
            auto *variable = dynamic_cast<CExprVarNode *>(slot.Get());
            if (variable && variable->GetId() >= 0 && variable->GetConstant())
                constants->Add(variable->GetConstant());
        },
        0);
    constants->xiRestart();
    if (out) {
        *out = constants.Get();
        (*out)->AddRef();
    }
}

void CExpression::RemoveFieldDef(kvx::XChFieldDef *fieldDef)
{
    // A condition left without meaning by the removal selects nothing.
    retypeField(fieldDef, 0, false);
}

void CExpression::ChangeFieldDefType(kvx::XChFieldDef *fieldDef, int fieldType)
{
    // A condition left without meaning by a new type restricts nothing.
    retypeField(fieldDef, fieldType, true);
}

void CExpression::retypeField(kvx::XChFieldDef *fieldDef, int fieldType, bool fallback)
{
    if (!m_root || !fieldDef)
        return;
    detachTree();
    CFieldTypesMap types;
    types.Set(fieldDef, fieldType);
    m_root = m_root->CorrectTypes(&types);
    if (!m_root || m_root->GetReturnValueType(&types) == rvNone)
        m_root = boolRoot(fallback);
}

bool CExpression::ChangeConstant(kvx::XChConstant *constant, XVariant value, bool replace)
{
    if (!m_root || !constant)
        return false;
    const auto id = static_cast<std::int32_t>(constant->GetId());
    const auto refersTo = [id](IExprNode *node) {
        auto *variable = dynamic_cast<CExprVarNode *>(node);
        return variable && variable->GetId() == id;
    };
    bool refers = false;
    ForEach([&](IExprNodePtr &slot, unsigned long) { refers = refers || refersTo(slot.Get()); }, 0);
    if (!refers)
        return false;
    detachTree();
    if (replace) {
        ForEach(
            [&](IExprNodePtr &slot, unsigned long) {
                if (refersTo(slot.Get()))
                    slot = IExprNodePtr(new CExprConstNode(value, false));
            },
            0);
    }
    CFieldTypesMap noOverrides;
    m_root = m_root->CorrectTypes(&noOverrides);
    if (!m_root || m_root->GetReturnValueType(&noOverrides) == rvNone)
        m_root = boolRoot(false);
    return true;
}

bool CExpression::ChangeTypes(const std::map<XObj *, const ITypeChange *> &changes)
{
    bool changed = false;
    for (const auto &[object, change] : changes) {
        if (!object || !change)
            continue;
        if (kvx::XChFieldDef *fieldDef = object->AsFieldDef()) {
            if (change->IsRemoved()) {
                RemoveFieldDef(fieldDef);
                changed = true;
                continue;
            }
            XVariant recorded;
            change->GetRecordedValue(recorded);
            if (recorded.GetKind() != kindOfFieldType(fieldDef->FieldType())) {
                ChangeFieldDefType(fieldDef, fieldDef->FieldType());
                changed = true;
            }
        } else if (auto *constant = dynamic_cast<kvx::XChConstant *>(object)) {
            XVariant recorded;
            change->GetRecordedValue(recorded);
            if (ChangeConstant(constant, recorded, change->IsRemoved()))
                changed = true;
        }
    }
    return changed;
}

void CExpression::DecrementLimitTo(int n)
{
    if (!m_root)
        return;
    detachTree();
    ForEach(
        [n](IExprNodePtr &slot, unsigned long) {
            auto *variable = dynamic_cast<CExprVarNode *>(slot.Get());
            if (!variable || variable->GetId() != CExprVarNode::absLevelId)
                return;
            XVariant shift;
            shift.SetDouble(n, kvx::xvAmount);
            const IExprNodePtr amount(new CExprConstNode(shift, false));
            slot = IExprNodePtr(new CExprBinaryNode(slot.Get(), amount.Get(), boAdd));
        },
        0);
}

void CExpression::DeleteNots()
{
    if (!m_root)
        return;
    // The copy keeps the expression whole when a constant cannot be negated.
    const IExprNodePtr copy = copyKeepingReferents(m_root);
    if (copy)
        m_root = copy->DeleteNots(false);
}
