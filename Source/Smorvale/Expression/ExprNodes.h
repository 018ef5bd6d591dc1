#pragma once

// The node classes of expression trees. Operands and referents are held through XPtr: the copy
// constructors share them, Copy makes a deep copy. The default constructors are private: only
// the reader of stored expressions makes empty nodes, and fills them at once.

#include "Smorvale/Expression/ExprNode.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XVariant.h"

#include <QStringView>

class CExpression;

namespace kvx {
class XChFieldDef;
} // namespace kvx

namespace expression {

/// Common part of the nodes with two operands. Their stored form after the tag: the operator's
/// byte where the node has one, then the left and the right operand.
class CExprPairNode : public IExprNode, public kvx::CObj
{
public:
    long Size(int format) const override;
    void Save(char *&cursor, int format) const override;

protected:
    CExprPairNode() = default;
    CExprPairNode(IExprNode *left, IExprNode *right)
        : m_left(left)
        , m_right(right)
    {}
    CExprPairNode(const CExprPairNode &) = default;
    CExprPairNode &operator=(const CExprPairNode &) = default;

    /// Writes "left operator right", the operands bracketed as the node's priority asks.
    void writeInfix(QString &out, kvx::XLocaleInfo *locale, const char16_t *operatorText) const;
    /// The operator's byte (0 to 255), stored before the operands; -1 for a node without one.
    virtual int storedOperator() const { return -1; }
    /// Reads both operand records (a node with an operator reads its byte first); true when
    /// both give a node.
    bool From(const char *&cursor, const char *end, IFieldDefHolder *holder, unsigned long version,
              bool *ok) override;

    friend class ::CExpression;
    IExprNodePtr m_left;
    IExprNodePtr m_right;
};

/// Common part of the nodes with one operand: it is stored after the tag.
class CExprUnaryNode : public IExprNode, public kvx::CObj
{
public:
    long Size(int format) const override;
    void Save(char *&cursor, int format) const override;

protected:
    CExprUnaryNode() = default;
    explicit CExprUnaryNode(IExprNode *operand)
        : m_oper(operand)
    {}
    CExprUnaryNode(const CExprUnaryNode &) = default;
    CExprUnaryNode &operator=(const CExprUnaryNode &) = default;

    bool From(const char *&cursor, const char *end, IFieldDefHolder *holder, unsigned long version,
              bool *ok) override;

    friend class ::CExpression;
    IExprNodePtr m_oper;
};

/// AND or OR of two conditions.
class CExprLogNode : public CExprPairNode
{
public:
    CExprLogNode(IExprNode *left, IExprNode *right, EOrAndOper oper);
    CExprLogNode(const CExprLogNode &) = default;
    CExprLogNode &operator=(const CExprLogNode &) = default;

    IExprNodePtr GetLeft() const { return m_left; }
    IExprNodePtr GetRight() const { return m_right; }
    EOrAndOper GetOper() const { return m_oper; }

    static const char16_t *GetOprStr(EOrAndOper oper);

    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    EType GetType() const override { return etLog; }
    EPriority GetPriority() const override { return m_oper == oaOr ? epOr : epAnd; }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    ERetValueType GetReturnValueType(ITypeHolder *) const override { return rvLogical; }
    ETypeCheckState CheckTypes(ITypeHolder *holder, ERetValueType &type) override;
    IExprNodePtr CorrectTypes(ITypeHolder *holder) override;
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;

protected:
    /// When one operand is a constant, the node that the whole condition reduces to: the
    /// constant for OR with true and for AND with false, else the other operand. The node
    /// itself when neither operand is a constant.
    IExprNodePtr Normalize();
    int storedOperator() const override { return std::uint8_t(m_oper); }
    bool From(const char *&cursor, const char *end, IFieldDefHolder *holder, unsigned long version,
              bool *ok) override;

private:
    friend class IExprNode;
    CExprLogNode() = default;

    EOrAndOper m_oper = oaOr;
};

/// The negation of a condition.
class CExprNotNode : public CExprUnaryNode
{
public:
    explicit CExprNotNode(IExprNode *operand);
    CExprNotNode(const CExprNotNode &) = default;
    CExprNotNode &operator=(const CExprNotNode &) = default;

    IExprNode *GetOper() const { return m_oper.Get(); }

    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    EType GetType() const override { return etNot; }
    EPriority GetPriority() const override { return epNot; }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    ERetValueType GetReturnValueType(ITypeHolder *) const override { return rvLogical; }
    ETypeCheckState CheckTypes(ITypeHolder *holder, ERetValueType &type) override;
    IExprNodePtr CorrectTypes(ITypeHolder *holder) override;
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;

private:
    friend class IExprNode;
    CExprNotNode() = default;
};

/// A comparison of two operands or an arithmetic combination of two numbers.
class CExprBinaryNode : public CExprPairNode
{
public:
    CExprBinaryNode(IExprNode *left, IExprNode *right, EBinaryOper oper);
    CExprBinaryNode(const CExprBinaryNode &) = default;
    CExprBinaryNode &operator=(const CExprBinaryNode &) = default;

    IExprNodePtr GetLeft() const { return m_left; }
    IExprNodePtr GetRight() const { return m_right; }
    EBinaryOper GetOperation() const { return m_oper; }

    static bool IsValidOper(EBinaryOper oper) { return oper >= 0 && oper <= boDivide; }
    static bool IsCompare(EBinaryOper oper) { return oper < boAdd; }
    static EPriority GetOperPriority(EBinaryOper oper);
    static const char16_t *GetOprString(EBinaryOper oper);
    /// Compares two texts by a comparison operator (0 to 8) with the given options; throws
    /// CExprGeneralError for any other operator.
    static bool DoCompare(QStringView left, QStringView right, EBinaryOper oper,
                          const CountOptions &options);
    /// The LIKE pattern match: "%" any run, "_" one character, "[...]" a set or range
    /// ("[^...]" negated). No escape character.
    /// Runs in time proportional to the text's length times the pattern's, whatever the
    /// number of "%".
    static bool Compare(QStringView text, QStringView pattern, bool caseSensitive);
    /// One bracket expression of a pattern: `cursor` stands after the "[" and is moved past
    /// the closing "]" (or to the end of the pattern); answers whether `c` is in the set.
    static bool CompareSymbol(QStringView pattern, qsizetype &cursor, QChar c);
    /// Whether an operator accepts operands of these value types.
    static bool AcceptableTypes(ERetValueType left, ERetValueType right, EBinaryOper oper);

    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    bool IsEmpty() const override;
    EType GetType() const override { return etBinary; }
    EPriority GetPriority() const override { return GetOperPriority(m_oper); }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    ERetValueType GetReturnValueType(ITypeHolder *holder) const override;
    ETypeCheckState CheckTypes(ITypeHolder *holder, ERetValueType &type) override;
    IExprNodePtr CorrectTypes(ITypeHolder *holder) override;
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;

protected:
    /// Makes two operand values comparable: an empty one takes the empty value of the other's
    /// kind, money meets amounts as an amount, names are brought to one form. False when the
    /// kinds cannot be made equal.
    bool ConvertTypes(kvx::XVariant &left, kvx::XVariant &right, ICountContext *context);
    /// The comparison whose left operand is ANYFIELD: true when one field of the position
    /// compares true with the text `right`.
    void CompareAnyField(ICountContext *context, const kvx::XVariant &right, kvx::XVariant &result);
    bool doCanConvertToType(ERetValueType type, ITypeHolder *holder) override;
    IExprNodePtr doConvertToType(ERetValueType type, ITypeHolder *holder) override;
    int storedOperator() const override { return std::uint8_t(m_oper); }
    bool From(const char *&cursor, const char *end, IFieldDefHolder *holder, unsigned long version,
              bool *ok) override;

private:
    /// An operand's value type without a holder; none for a missing operand.
    static ERetValueType operandType(const IExprNodePtr &operand);
    friend class IExprNode;
    CExprBinaryNode() = default;

    EBinaryOper m_oper = boEqual;
};

/// Common part of the nodes that refer to a field: a field definition, or an item of an editor
/// that stands in for one.
class CExprFieldRefNode : public IExprNode, public kvx::CObj
{
public:
    kvx::XObj *GetFieldDef() const { return m_fieldDef.Get(); }
    void SetFieldDef(kvx::XObj *fieldDef) { m_fieldDef = fieldDef; }
    /// The referent as a field definition, null when it is none.
    kvx::XChFieldDef *GetHeader() const;

protected:
    CExprFieldRefNode() = default;
    explicit CExprFieldRefNode(kvx::XObj *fieldDef)
        : m_fieldDef(fieldDef)
    {}
    CExprFieldRefNode(const CExprFieldRefNode &) = default;
    CExprFieldRefNode &operator=(const CExprFieldRefNode &) = default;

    /// The stored field id: the referent's id as a field definition, -1 when it is none.
    std::int32_t storedFieldId() const;
    /// Appends "[" and the referent's name (with "]" escaped); the caller closes the bracket.
    void appendFieldName(QString &out) const;
    /// Reads a field id and resolves it through the holder; true when a field was found.
    bool readField(const char *&cursor, const char *end, IFieldDefHolder *holder);
    /// The counterpart of the referent for a copy: the same field definition without a
    /// project, the target's mapped one with a project; null when there is none.
    kvx::XPtr<kvx::XObj> copiedField(kvx::XProject *project, IXFieldAssigner *assigner) const;

    kvx::XPtr<kvx::XObj> m_fieldDef;
};

/// The value of a field of the position being counted: "[name]".
class CExprValueNode : public CExprFieldRefNode
{
public:
    explicit CExprValueNode(kvx::XObj *referent);
    CExprValueNode(const CExprValueNode &) = default;
    CExprValueNode &operator=(const CExprValueNode &) = default;

    bool IsTextForm() const { return m_textForm; }

    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    long Size(int format) const override;
    void Save(char *&cursor, int format) const override;
    EType GetType() const override { return etValue; }
    EPriority GetPriority() const override { return epOperand; }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    /// The value type of the referent's field type; type checking refines it for the fields
    /// its holder knows.
    ERetValueType GetReturnValueType(ITypeHolder *holder) const override;
    ETypeCheckState CheckTypes(ITypeHolder *holder, ERetValueType &type) override;
    IExprNodePtr CorrectTypes(ITypeHolder *holder) override;
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;

protected:
    bool doCanConvertToType(ERetValueType type, ITypeHolder *holder) override;
    IExprNodePtr doConvertToType(ERetValueType type, ITypeHolder *holder) override;
    bool From(const char *&cursor, const char *end, IFieldDefHolder *holder, unsigned long version,
              bool *ok) override;

private:
    friend class IExprNode;
    CExprValueNode() = default;

    bool m_textForm = false;
};

/// A fixed value.
class CExprConstNode : public IExprNode, public kvx::CObj
{
public:
    CExprConstNode(const kvx::XVariant &value, bool textForm);
    CExprConstNode(const CExprConstNode &) = default;
    CExprConstNode &operator=(const CExprConstNode &) = default;

    /// The node's own value; changing it changes every tree that shares the node.
    kvx::XVariant &GetValue() { return m_value; }
    const kvx::XVariant &GetValue() const { return m_value; }
    bool IsTextForm() const { return m_textForm; }

    /// The value type of an XVariant kind.
    static ERetValueType VarTypeToValType(int kind);
    /// The value type of a field type.
    static ERetValueType FieldTypeToValType(int fieldType);
    /// Writes one value as text into `out` (replacing what it held): quoted for the text form
    /// of expressions, unquoted for evaluation (money then formatted by `locale`). Answers
    /// whether the kind has a text form.
    static bool VarToString(const kvx::XVariant &value, QString &out, kvx::XLocaleInfo *locale,
                            bool quoted);

    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    bool IsEmpty() const override;
    bool IsFalse() const override;
    long Size(int format) const override;
    void Save(char *&cursor, int format) const override;
    EType GetType() const override { return etConst; }
    EPriority GetPriority() const override { return epOperand; }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    ERetValueType GetReturnValueType(ITypeHolder *) const override;
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;

protected:
    bool doCanConvertToType(ERetValueType type, ITypeHolder *holder) override;
    IExprNodePtr doConvertToType(ERetValueType type, ITypeHolder *holder) override;
    bool From(const char *&cursor, const char *end, IFieldDefHolder *holder, unsigned long version,
              bool *ok) override;

private:
    friend class IExprNode;
    CExprConstNode() = default;

    kvx::XVariant m_value;
    bool m_textForm = false;
};

/// A test whether a field is hidden or empty.
class CExprIsHiddenNode : public CExprFieldRefNode
{
public:
    enum EOPerator : std::int32_t {
        opHidden = 0,
        opNotHidden = 1,
        opEmpty = 2,
        opNotEmpty = 3,
    };

    CExprIsHiddenNode(kvx::XObj *field, EOPerator oper);
    /// Takes the referent of `valueNode`, which is expected to be a value node (any other node
    /// gives no field).
    CExprIsHiddenNode(IExprNode *valueNode, EOPerator oper);
    CExprIsHiddenNode(const CExprIsHiddenNode &) = default;
    CExprIsHiddenNode &operator=(const CExprIsHiddenNode &) = default;

    EOPerator OPer() const { return m_oper; }

    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    long Size(int format) const override;
    void Save(char *&cursor, int format) const override;
    EType GetType() const override { return etIsHidden; }
    EPriority GetPriority() const override { return epCompare; }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    ERetValueType GetReturnValueType(ITypeHolder *) const override { return rvLogical; }
    ETypeCheckState CheckTypes(ITypeHolder *holder, ERetValueType &type) override;
    IExprNodePtr CorrectTypes(ITypeHolder *holder) override;
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;

protected:
    bool From(const char *&cursor, const char *end, IFieldDefHolder *holder, unsigned long version,
              bool *ok) override;

private:
    friend class IExprNode;
    CExprIsHiddenNode() = default;

    EOPerator m_oper = opHidden;
};

/// A chart constant ("[$name]") or one of the level variables ABSLEVEL and RELLEVEL.
class CExprVarNode : public IExprNode, public kvx::CObj
{
public:
    static constexpr std::int32_t absLevelId = -1;
    static constexpr std::int32_t relLevelId = -2;
    /// The id of a node made from a name that is no level variable.
    static constexpr std::int32_t unknownNameId = -3;

    explicit CExprVarNode(kvx::XChConstant *constant);
    /// A level variable: exactly "ABSLEVEL" or "RELLEVEL" (case-sensitive); any other name
    /// gives a node that is neither a level variable nor a constant. The type is not used.
    CExprVarNode(QStringView name, ERetValueType type);

    std::int32_t GetId() const { return m_id; }
    kvx::XChConstant *GetConstant() const { return m_constant.Get(); }
    /// The constant's name, or the level variable's; empty for anything else. Also stored in
    /// `out`.
    QString Name(QString &out) const;
    QString Name() const;
    /// The value type of the constant's value kind; a number for the level variables.
    ERetValueType Type() const;

    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    long Size(int format) const override;
    void Save(char *&cursor, int format) const override;
    EType GetType() const override { return etVar; }
    EPriority GetPriority() const override { return epOperand; }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    ERetValueType GetReturnValueType(ITypeHolder *) const override { return Type(); }
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;

protected:
    bool From(const char *&cursor, const char *end, IFieldDefHolder *holder, unsigned long version,
              bool *ok) override;

private:
    friend class IExprNode;
    CExprVarNode() = default;
    CExprVarNode(const CExprVarNode &) = default;

    /// The node written in the older format in place of a constant reference: the constant's
    /// current value, text form off.
    kvx::XPtr<CExprConstNode> frozenValue() const;

    kvx::XPtr<kvx::XChConstant> m_constant;
    std::int32_t m_id = unknownNameId;
};

/// Evaluates its right operand in the context that its left operand's value provides.
class CExprDotNode : public CExprPairNode
{
public:
    CExprDotNode(IExprNode *left, IExprNode *right);
    CExprDotNode(const CExprDotNode &) = default;
    CExprDotNode &operator=(const CExprDotNode &) = default;

    IExprNode *GetLeft() const { return m_left.Get(); }
    IExprNode *GetRight() const { return m_right.Get(); }

    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    EType GetType() const override { return etDot; }
    EPriority GetPriority() const override { return epDot; }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    ERetValueType GetReturnValueType(ITypeHolder *holder) const override;
    ETypeCheckState CheckTypes(ITypeHolder *holder, ERetValueType &type) override;
    IExprNodePtr CorrectTypes(ITypeHolder *holder) override;
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;

protected:
    bool doCanConvertToType(ERetValueType type, ITypeHolder *holder) override;
    IExprNodePtr doConvertToType(ERetValueType type, ITypeHolder *holder) override;

private:
    friend class IExprNode;
    CExprDotNode() = default;
};

/// Every field of the position, on the left of a comparison: "ANYFIELD".
class CExprAnyFieldNode : public IExprNode, public kvx::CObj
{
public:
    CExprAnyFieldNode() = default;
    CExprAnyFieldNode(const CExprAnyFieldNode &) = default;

    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    EType GetType() const override { return etAnyField; }
    EPriority GetPriority() const override { return epOperand; }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    ERetValueType GetReturnValueType(ITypeHolder *) const override { return rvAnyField; }
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;
};

/// The level of the position: "LEVEL".
class CExprLevelNode : public IExprNode, public kvx::CObj
{
public:
    CExprLevelNode() = default;
    CExprLevelNode(const CExprLevelNode &) = default;

    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    EType GetType() const override { return etLevel; }
    EPriority GetPriority() const override { return epOperand; }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    ERetValueType GetReturnValueType(ITypeHolder *) const override { return rvNumber; }
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;
};

/// Turns its operand's value into text; inserted by type correction.
class CExprToTextNode : public CExprUnaryNode
{
public:
    explicit CExprToTextNode(IExprNode *operand);
    CExprToTextNode(const CExprToTextNode &) = default;
    CExprToTextNode &operator=(const CExprToTextNode &) = default;

    virtual IExprNodePtr GetOper() const { return m_oper; }

    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    EType GetType() const override { return etToText; }
    EPriority GetPriority() const override { return epToText; }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    ERetValueType GetReturnValueType(ITypeHolder *) const override { return rvText; }
    ETypeCheckState CheckTypes(ITypeHolder *holder, ERetValueType &type) override;
    IExprNodePtr CorrectTypes(ITypeHolder *holder) override;
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;

protected:
    bool doCanConvertToType(ERetValueType type, ITypeHolder *holder) override;
    IExprNodePtr doConvertToType(ERetValueType type, ITypeHolder *holder) override;

private:
    friend class IExprNode;
    CExprToTextNode() = default;
};

/// Common part of the tests whether a field is excluded from counting or from calculation: the
/// two differ only in their type, their text and what they ask the counting context.
class CExprExclusionNode : public CExprFieldRefNode
{
public:
    void ToString(QString &out, kvx::XLocaleInfo *locale) const override;
    long Size(int format) const override;
    void Save(char *&cursor, int format) const override;
    EPriority GetPriority() const override { return epCompare; }
    IExprNodePtr Copy(kvx::XProject *project, IXFieldAssigner *assigner) const override;
    ERetValueType GetReturnValueType(ITypeHolder *) const override { return rvLogical; }
    ETypeCheckState CheckTypes(ITypeHolder *holder, ERetValueType &type) override;
    IExprNodePtr CorrectTypes(ITypeHolder *holder) override;
    void Count(ICountContext *context, kvx::XVariant &result) override;
    IExprNodePtr DeleteNots(bool negate) override;

protected:
    CExprExclusionNode() = default;
    explicit CExprExclusionNode(kvx::XObj *field)
        : CExprFieldRefNode(field)
    {}
    CExprExclusionNode(const CExprExclusionNode &) = default;
    CExprExclusionNode &operator=(const CExprExclusionNode &) = default;

    bool From(const char *&cursor, const char *end, IFieldDefHolder *holder, unsigned long version,
              bool *ok) override;
};

/// A test whether a field is excluded from counting.
class CExprIsCountExcludedNode : public CExprExclusionNode
{
public:
    explicit CExprIsCountExcludedNode(kvx::XObj *field);
    explicit CExprIsCountExcludedNode(IExprNode *valueNode);
    CExprIsCountExcludedNode(const CExprIsCountExcludedNode &) = default;
    CExprIsCountExcludedNode &operator=(const CExprIsCountExcludedNode &) = default;

    EType GetType() const override { return etIsCountExcluded; }

private:
    friend class IExprNode;
    CExprIsCountExcludedNode() = default;
};

/// A test whether a field is excluded from calculation.
class CExprIsCalculateExcludedNode : public CExprExclusionNode
{
public:
    explicit CExprIsCalculateExcludedNode(kvx::XObj *field);
    explicit CExprIsCalculateExcludedNode(IExprNode *valueNode);
    CExprIsCalculateExcludedNode(const CExprIsCalculateExcludedNode &) = default;
    CExprIsCalculateExcludedNode &operator=(const CExprIsCalculateExcludedNode &) = default;

    EType GetType() const override { return etIsCalculateExcluded; }

private:
    friend class IExprNode;
    CExprIsCalculateExcludedNode() = default;
};

} // namespace expression

namespace expression {

/// The truth value of a value used as a condition: a non-zero number, a true boolean, a
/// non-null object or a non-empty number array is true; texts and every other kind are false.
bool TruthValue(const kvx::XVariant &value);

} // namespace expression
