// The stored byte form of expressions: every node's record, the reader that rebuilds a tree
// from a block of outside bytes and the expression's block header.

#include "Smorvale/Expression/ExprBytes_p.h"
#include "Smorvale/Expression/ExprErrors.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XObject.h"

#include <QString>

using kvx::XObj;
using kvx::XPtr;
using kvx::XVariant;
namespace bytes = expression::bytes;

namespace expression {

namespace {

// The first four bytes of the older form of a level variable read as an int32: the length byte
// 8 and the first three letters of "ABSLEVEL" and "RELLEVEL".
constexpr std::int32_t oldAbsLevelMark = 0x53424108;
constexpr std::int32_t oldRelLevelMark = 0x4C455208;

// A tree whose operand is missing (made so by a caller) has no stored form.
const IExprNode &storedOperand(const IExprNodePtr &node)
{
    if (!node)
        throw CExprGeneralError("expression node without its operand");
    return *node;
}

// Counts the nesting of node records being read on this thread; deeper blocks are refused
// before they can exhaust the stack.
thread_local int loadDepth = 0;

class LoadDepthGuard
{
public:
    LoadDepthGuard()
    {
        if (loadDepth >= IExprNode::maxLoadDepth)
            throw CBufferOverflowExcept("stored expression nested too deeply");
        ++loadDepth;
    }
    ~LoadDepthGuard() { --loadDepth; }
    LoadDepthGuard(const LoadDepthGuard &) = delete;
    LoadDepthGuard &operator=(const LoadDepthGuard &) = delete;
};

long payloadSize(const XVariant &value)
{
    switch (value.GetKind()) {
    case kvx::xvObject:
    case kvx::xvInt64:
        throw CExprGeneralError("a constant of this kind cannot be stored");
    case kvx::xvText:
        return bytes::textSize(QStringView(value.GetTextData(), value.GetTextLength()));
    case kvx::xvBool:
        return 1;
    case kvx::xvInt:
        return 4;
    case kvx::xvMoney:
    case kvx::xvAmount:
    case kvx::xvDate:
        return 8;
    default:
        return 0;
    }
}

void savePayload(char *&cursor, const XVariant &value)
{
    switch (value.GetKind()) {
    case kvx::xvObject:
    case kvx::xvInt64:
        throw CExprGeneralError("a constant of this kind cannot be stored");
    case kvx::xvText:
        bytes::writeText(cursor, QStringView(value.GetTextData(), value.GetTextLength()));
        break;
    case kvx::xvBool:
        bytes::writeByte(cursor, value.GetBool() ? 1 : 0);
        break;
    case kvx::xvInt:
        bytes::writeInt32(cursor, value.GetInt());
        break;
    case kvx::xvMoney: {
        const auto money = static_cast<std::uint64_t>(value.GetMoney());
        bytes::writeInt32(cursor, static_cast<std::int32_t>(money & 0xFFFFFFFFu));
        bytes::writeInt32(cursor, static_cast<std::int32_t>(money >> 32));
        break;
    }
    case kvx::xvAmount:
    case kvx::xvDate:
        bytes::writeDouble(cursor, value.GetDouble());
        break;
    default:
        break;
    }
}

void readPayload(const char *&cursor, const char *end, int kind, XVariant &value)
{
    value.Clear();
    switch (kind) {
    case kvx::xvObject:
    case kvx::xvInt64:
        throw CExprGeneralError("a stored constant of a kind that cannot be stored");
    case kvx::xvText:
        if (!value.SetText(bytes::readText(cursor, end)))
            throw CExprGeneralError("stored text refused");
        break;
    case kvx::xvBool:
        value.SetBool(bytes::readByte(cursor, end) != 0);
        break;
    case kvx::xvInt:
        value.SetInt(bytes::readInt32(cursor, end));
        break;
    case kvx::xvMoney: {
        const auto low = static_cast<std::uint32_t>(bytes::readInt32(cursor, end));
        const auto high = static_cast<std::uint32_t>(bytes::readInt32(cursor, end));
        value.SetMoney(static_cast<std::int64_t>((std::uint64_t(high) << 32) | low));
        break;
    }
    case kvx::xvAmount:
    case kvx::xvDate:
        value.SetDouble(bytes::readDouble(cursor, end), kind);
        break;
    default:
        break; // empty, and kinds without a stored payload
    }
}

} // namespace

// Base ------------------------------------------------------------------------------------------

long IExprNode::Size(int) const
{
    return 1;
}

void IExprNode::Save(char *&cursor, int) const
{
    bytes::writeByte(cursor, static_cast<std::uint8_t>(GetType()));
}

bool IExprNode::From(const char *&, const char *, IFieldDefHolder *, unsigned long, bool *)
{
    return true;
}

XPtr<IExprNode> IExprNode::Load(const char *&cursor, const char *end, IFieldDefHolder *holder,
                                unsigned long version, bool *ok)
{
    LoadDepthGuard depth;
    const std::uint8_t tag = bytes::readByte(cursor, end);
    XPtr<IExprNode> node;
    switch (tag) {
    case etLog:
        node = new CExprLogNode();
        break;
    case etNot:
        node = new CExprNotNode();
        break;
    case etBinary:
        node = new CExprBinaryNode();
        break;
    case etValue:
        node = new CExprValueNode();
        break;
    case etConst:
        node = new CExprConstNode();
        break;
    case etIsHidden:
        node = new CExprIsHiddenNode();
        break;
    case etVar:
        node = new CExprVarNode();
        break;
    case etDot:
        node = new CExprDotNode();
        break;
    case etAnyField:
        node = new CExprAnyFieldNode();
        break;
    case etLevel:
        node = new CExprLevelNode();
        break;
    case etToText:
        node = new CExprToTextNode();
        break;
    case etIsCountExcluded:
        node = new CExprIsCountExcludedNode();
        break;
    case etIsCalculateExcluded:
        node = new CExprIsCalculateExcludedNode();
        break;
    default:
        return nullptr;
    }

    bool complete = false;
    try {
        complete = node->From(cursor, end, holder, version, ok);
    } catch (...) {
        complete = false;
    }
    if (!complete) {
        // A failed comparison keeps its place in the tree as a condition that selects nothing.
        if (tag == etBinary) {
            XVariant no;
            no.SetBool(false);
            node = new CExprConstNode(no, false);
        } else {
            node = nullptr;
        }
        if (ok)
            *ok = false;
    }
    return node;
}

// Nodes with two operands -----------------------------------------------------------------------

long CExprPairNode::Size(int format) const
{
    return (storedOperator() >= 0 ? 2 : 1) + storedOperand(m_left).Size(format) +
           storedOperand(m_right).Size(format);
}

void CExprPairNode::Save(char *&cursor, int format) const
{
    IExprNode::Save(cursor, format);
    const int oper = storedOperator();
    if (oper >= 0)
        bytes::writeByte(cursor, static_cast<std::uint8_t>(oper));
    storedOperand(m_left).Save(cursor, format);
    storedOperand(m_right).Save(cursor, format);
}

// Both operand records are read even when the first one fails: a node that failed because it
// names a field the project lacks has still consumed exactly its record, so reading on keeps
// the records that follow aligned and the rest of the tree reads as it was written.
bool CExprPairNode::From(const char *&cursor, const char *end, IFieldDefHolder *holder,
                         unsigned long version, bool *ok)
{
    m_left = Load(cursor, end, holder, version, ok);
    m_right = Load(cursor, end, holder, version, ok);
    return m_left && m_right;
}

bool CExprLogNode::From(const char *&cursor, const char *end, IFieldDefHolder *holder,
                        unsigned long version, bool *ok)
{
    m_oper = static_cast<EOrAndOper>(bytes::readByte(cursor, end));
    return CExprPairNode::From(cursor, end, holder, version, ok);
}

bool CExprBinaryNode::From(const char *&cursor, const char *end, IFieldDefHolder *holder,
                           unsigned long version, bool *ok)
{
    m_oper = static_cast<EBinaryOper>(bytes::readByte(cursor, end));
    return CExprPairNode::From(cursor, end, holder, version, ok);
}

// Nodes with one operand ------------------------------------------------------------------------

long CExprUnaryNode::Size(int format) const
{
    return 1 + storedOperand(m_oper).Size(format);
}

void CExprUnaryNode::Save(char *&cursor, int format) const
{
    IExprNode::Save(cursor, format);
    storedOperand(m_oper).Save(cursor, format);
}

bool CExprUnaryNode::From(const char *&cursor, const char *end, IFieldDefHolder *holder,
                          unsigned long version, bool *ok)
{
    m_oper = Load(cursor, end, holder, version, ok);
    return bool(m_oper);
}

// Field references ------------------------------------------------------------------------------

bool CExprFieldRefNode::readField(const char *&cursor, const char *end, IFieldDefHolder *holder)
{
    const std::int32_t id = bytes::readInt32(cursor, end);
    XPtr<XObj> field;
    if (holder)
        holder->LookupFieldDef(id, &field);
    m_fieldDef = field;
    return bool(m_fieldDef);
}

long CExprValueNode::Size(int) const
{
    return 1 + 4 + 1;
}

void CExprValueNode::Save(char *&cursor, int format) const
{
    IExprNode::Save(cursor, format);
    bytes::writeInt32(cursor, storedFieldId());
    bytes::writeFlag(cursor, m_textForm);
}

bool CExprValueNode::From(const char *&cursor, const char *end, IFieldDefHolder *holder,
                          unsigned long, bool *)
{
    const bool found = readField(cursor, end, holder);
    m_textForm = bytes::readFlag(cursor, end);
    return found;
}

long CExprIsHiddenNode::Size(int) const
{
    return 1 + 1 + 4;
}

void CExprIsHiddenNode::Save(char *&cursor, int format) const
{
    IExprNode::Save(cursor, format);
    bytes::writeByte(cursor, static_cast<std::uint8_t>(m_oper));
    bytes::writeInt32(cursor, storedFieldId());
}

bool CExprIsHiddenNode::From(const char *&cursor, const char *end, IFieldDefHolder *holder,
                             unsigned long, bool *)
{
    const std::uint8_t oper = bytes::readByte(cursor, end);
    if (oper > opNotEmpty)
        throw CBufferOverflowExcept("stored field test with an unknown operator");
    m_oper = static_cast<EOPerator>(oper);
    return readField(cursor, end, holder);
}

long CExprExclusionNode::Size(int) const
{
    return 1 + 4;
}

void CExprExclusionNode::Save(char *&cursor, int format) const
{
    IExprNode::Save(cursor, format);
    bytes::writeInt32(cursor, storedFieldId());
}

bool CExprExclusionNode::From(const char *&cursor, const char *end, IFieldDefHolder *holder,
                              unsigned long, bool *)
{
    return readField(cursor, end, holder);
}

// Constants and variables -----------------------------------------------------------------------

long CExprConstNode::Size(int) const
{
    return 1 + 1 + payloadSize(m_value) + 1;
}

void CExprConstNode::Save(char *&cursor, int format) const
{
    payloadSize(m_value); // refuses the kinds without a stored form before anything is written
    IExprNode::Save(cursor, format);
    bytes::writeByte(cursor, static_cast<std::uint8_t>(m_value.GetKind()));
    savePayload(cursor, m_value);
    bytes::writeFlag(cursor, m_textForm);
}

bool CExprConstNode::From(const char *&cursor, const char *end, IFieldDefHolder *, unsigned long,
                          bool *)
{
    const int kind = bytes::readByte(cursor, end);
    readPayload(cursor, end, kind, m_value);
    m_textForm = bytes::readFlag(cursor, end);
    return true;
}

XPtr<CExprConstNode> CExprVarNode::frozenValue() const
{
    XVariant value;
    if (auto *object = dynamic_cast<kvx::XObject *>(m_constant.Get()))
        object->GetValueWatched(value);
    return XPtr<CExprConstNode>(new CExprConstNode(value, false));
}

namespace {

// The older form names the two level variables; every other id is written as in the current
// form, so that it reads back unchanged.
bool hasOldLevelForm(std::int32_t id)
{
    return id == CExprVarNode::absLevelId || id == CExprVarNode::relLevelId;
}

} // namespace

long CExprVarNode::Size(int format) const
{
    if (format == CExpression::format511) {
        if (hasOldLevelForm(m_id))
            return 1 + bytes::textSize(Name()) + 4;
        if (m_id >= 0)
            return frozenValue()->Size(format);
    }
    return 1 + 4;
}

void CExprVarNode::Save(char *&cursor, int format) const
{
    if (format == CExpression::format511) {
        if (hasOldLevelForm(m_id)) {
            IExprNode::Save(cursor, format);
            bytes::writeText(cursor, Name());
            bytes::writeInt32(cursor, Type());
            return;
        }
        if (m_id >= 0) {
            frozenValue()->Save(cursor, format);
            return;
        }
    }
    IExprNode::Save(cursor, format);
    bytes::writeInt32(cursor, m_id);
}

bool CExprVarNode::From(const char *&cursor, const char *end, IFieldDefHolder *holder,
                        unsigned long, bool *)
{
    const std::int32_t id = bytes::readInt32(cursor, end);
    if (id == oldAbsLevelMark || id == oldRelLevelMark) {
        m_id = id == oldAbsLevelMark ? absLevelId : relLevelId;
        bytes::skip(cursor, end, 5);   // the rest of the name
        bytes::readInt32(cursor, end); // the value type, always a number
        return true;
    }
    m_id = id;
    if (id >= 0 && holder) {
        XPtr<XObj> constant;
        holder->LookupConstant(id, &constant);
        m_constant = XPtr<kvx::XChConstant>(constant);
    }
    return true;
}

} // namespace expression

// The expression block ---------------------------------------------------------------------------

using namespace expression;

long CExpression::sizeIn(int format) const
{
    if (!m_root)
        throw CExprGeneralError("an expression without a root has no stored form");
    return 6 + m_root->Size(format);
}

void CExpression::saveIn(char *&cursor, int format) const
{
    if (!m_root)
        throw CExprGeneralError("an expression without a root has no stored form");
    bytes::writeInt32(cursor, static_cast<std::int32_t>(dwExprCurrentVersion));
    bytes::writeFlag(cursor, m_options.caseSensitive);
    bytes::writeFlag(cursor, m_options.wholeWord);
    m_root->Save(cursor, format);
}

long CExpression::Size600() const
{
    return sizeIn(format600);
}

void CExpression::Save600(char *&cursor) const
{
    saveIn(cursor, format600);
}

long CExpression::Size511() const
{
    return sizeIn(format511);
}

void CExpression::Save511(char *&cursor) const
{
    saveIn(cursor, format511);
}

bool CExpression::SaveEx(char *buffer, long size) const
{
    if (!buffer || size < SizeEx())
        return false;
    Save600(buffer);
    return true;
}

QByteArray CExpression::ToBytes(int format) const
{
    QByteArray block(sizeIn(format), Qt::Uninitialized);
    char *cursor = block.data();
    saveIn(cursor, format);
    return block;
}

XPtr<CExpression> CExpression::Load(const char *&cursor, const char *end, IFieldDefHolder *holder,
                                    bool *ok)
{
    bool localOk = true;
    if (!ok)
        ok = &localOk;
    *ok = true;
    if (!cursor || !end || cursor >= end) {
        *ok = false;
        return nullptr;
    }

    XPtr<CExpression> expression(new CExpression());
    try {
        const auto version = static_cast<std::uint32_t>(bytes::readInt32(cursor, end));
        bool known = false;
        for (std::uint32_t accepted : aExprVersions)
            known = known || version == accepted;
        if (!known)
            throw CExprGeneralError("unknown version of a stored expression");
        expression->m_options.caseSensitive = bytes::readFlag(cursor, end);
        expression->m_options.wholeWord = bytes::readFlag(cursor, end);
        expression->m_root = IExprNode::Load(cursor, end, holder, version, ok);
        // An unknown root tag leaves no root without failing a node; it is no block we wrote.
        if (!expression->m_root)
            *ok = false;
        if (!*ok)
            cursor = end;
    } catch (...) {
        *ok = false;
        cursor = end;
        return nullptr;
    }
    return expression;
}
