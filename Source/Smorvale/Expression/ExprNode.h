#pragma once

// IExprNode: one node of an expression tree (a formula, a condition, a criterion). Nodes are
// counted model objects held through XPtr; a subtree may be shared by several parents and by
// several expressions. The type corrections, conversions and negation pushes declared here
// change the node they are called on (and its operands) in place, so they must only be called
// on a tree that nothing else holds: CExpression's edits copy the tree before they run them.

#include "Smorvale/Expression/ExprTypes.h"
#include "Smorvale/Model/XPtr.h"

class QString;
class IXFieldAssigner;

namespace kvx {
class XLocaleInfo;
class XProject;
class XVariant;
} // namespace kvx

namespace expression {

class IFieldDefHolder;
class ITypeHolder;
class ICountContext;

class IExprNode : public virtual kvx::XObj
{
public:
    /// The answer of type checking.
    enum ETypeCheckState : std::int32_t {
        tcsConsistent = 0,  ///< every operator gets operands it accepts
        tcsCorrectable = 1, ///< some operands must be converted; CorrectTypes does it
        tcsInvalid = 2,     ///< some part cannot be typed or converted
    };

protected:
    /// Whether this node itself can be made to yield `type` (the default: its own type only).
    virtual bool doCanConvertToType(ERetValueType type, ITypeHolder *holder);
    /// The node that yields `type` in place of this one, or null (the default: itself for its
    /// own type).
    virtual kvx::XPtr<IExprNode> doConvertToType(ERetValueType type, ITypeHolder *holder);

public:
    /// Stores the type the node will have in `type` and answers whether its operands fit.
    virtual ETypeCheckState CheckTypes(ITypeHolder *holder, ERetValueType &type);
    /// Repairs the types below and of this node; answers the node that replaces this one
    /// (often this one). Changes the tree in place.
    virtual kvx::XPtr<IExprNode> CorrectTypes(ITypeHolder *holder);

    /// Appends the node's text form without the parentheses of its own level.
    virtual void ToString(QString &out, kvx::XLocaleInfo *locale) const = 0;
    /// True when the node, as a condition, restricts nothing.
    virtual bool IsEmpty() const { return false; }
    /// True when the node, as a condition, selects nothing.
    virtual bool IsFalse() const { return false; }

    /// The size in bytes of the node's stored record, operands included, in format 0 (older
    /// chart files) or 1 (current). Equals what Save writes.
    virtual long Size(int format) const;
    /// Writes the node's stored record at `cursor` and advances it. The base writes the tag.
    virtual void Save(char *&cursor, int format) const;

protected:
    /// Reads the node's fields after the tag into a node made by its default constructor;
    /// answers whether the node is complete.
    virtual bool From(const char *&cursor, const char *end, IFieldDefHolder *holder,
                      unsigned long version, bool *ok);

public:
    /// The node's value for the position of `context` (never null) into `result`. Throws
    /// CExprCountExcept when it cannot be computed.
    virtual void Count(ICountContext *context, kvx::XVariant &result) = 0;

    virtual EType GetType() const = 0;
    virtual EPriority GetPriority() const = 0;

    /// The node that replaces this one once its negations are pushed down to the comparisons;
    /// `negate` asks for the negation of this node. Changes the tree in place; throws
    /// CExprGeneralError for a negated constant that is no boolean.
    virtual kvx::XPtr<IExprNode> DeleteNots(bool negate) = 0;

    /// A deep copy. With a project, the field definitions and constants it refers to are
    /// replaced by their counterparts there (field ids mapped through `assigner`, which must
    /// then be given).
    virtual kvx::XPtr<IExprNode> Copy(kvx::XProject *project, IXFieldAssigner *assigner) const = 0;

    virtual ERetValueType GetReturnValueType(ITypeHolder *holder) const = 0;

    /// Whether the node can be made to yield `type`: always for text and name, since every
    /// value can be shown as text.
    bool CanConvertToType(ERetValueType type, ITypeHolder *holder);
    /// The node that yields `type` in place of this one: a conversion where the node allows
    /// it, else a replacement (a constant, a text conversion). Null only for the object type.
    kvx::XPtr<IExprNode> ConvertToType(ERetValueType type, ITypeHolder *holder);

    /// Appends the node's text form, in parentheses when `outerPriority` binds tighter than
    /// the node.
    void Stringize(QString &out, kvx::XLocaleInfo *locale, int outerPriority) const;

    static bool IsValidPriority(EPriority priority) { return priority >= 0 && priority <= 8; }

    /// Reads one node record (its operands included) from the block [cursor, end). A node that
    /// cannot be completed is dropped (a binary node becomes the constant false) and `*ok` is
    /// set to false; an unknown tag gives null. A read past `end` while reading the tag throws
    /// CBufferOverflowExcept; so does nesting deeper than maxLoadDepth.
    static kvx::XPtr<IExprNode> Load(const char *&cursor, const char *end, IFieldDefHolder *holder,
                                     unsigned long version, bool *ok);

    /// How deeply node records may nest in a stored block. Stored blocks are outside input;
    /// real formulas stay far below this.
    static constexpr int maxLoadDepth = 256;
};

using IExprNodePtr = kvx::XPtr<IExprNode>;

} // namespace expression
