#pragma once

// IExprNode: one node of an expression tree (a formula, a condition, a criterion). Nodes are
// counted model objects held through XPtr; a subtree may be shared by several parents, so the
// operations here never change a node: where another tree is needed they build new nodes.

#include "Smorvale/Expression/ExprTypes.h"
#include "Smorvale/Model/XPtr.h"

class QString;
class IXFieldAssigner;

namespace kvx {
class XLocaleInfo;
class XProject;
} // namespace kvx

namespace expression {

class IFieldDefHolder;
class ITypeHolder;

class IExprNode : public virtual kvx::XObj
{
public:
    /// The answer of type checking: 0 when the node's operands are consistent.
    enum ETypeCheckState : std::int32_t {
        tcsConsistent = 0,
    };

    /// Stores the node's value type in `type` and answers consistent.
    virtual ETypeCheckState CheckTypes(ITypeHolder *holder, ERetValueType &type);
    /// The node with its types corrected: the node itself by default.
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

    virtual EType GetType() const = 0;
    virtual EPriority GetPriority() const = 0;

    /// A deep copy. With a project, the field definitions and constants it refers to are
    /// replaced by their counterparts there (field ids mapped through `assigner`, which must
    /// then be given).
    virtual kvx::XPtr<IExprNode> Copy(kvx::XProject *project, IXFieldAssigner *assigner) const = 0;

    virtual ERetValueType GetReturnValueType(ITypeHolder *holder) const = 0;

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

protected:
    /// Reads the node's fields after the tag into a node made by its default constructor;
    /// answers whether the node is complete.
    virtual bool From(const char *&cursor, const char *end, IFieldDefHolder *holder,
                      unsigned long version, bool *ok);
};

using IExprNodePtr = kvx::XPtr<IExprNode>;

} // namespace expression
