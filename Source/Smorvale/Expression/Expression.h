#pragma once

// CExpression: a whole expression tree (a formula, a condition, a criterion) with the options
// of text comparison that govern its evaluation. Chart records keep expressions in their
// stored byte form; editors and reports show the text form.

#include <functional>

#include <QByteArray>

#include "Smorvale/Expression/ExprNode.h"
#include "Smorvale/Model/XObj.h"

class CExpression : public kvx::CObj
{
public:
    /// The version word that starts every stored block.
    static constexpr std::uint32_t dwExprCurrentVersion = 0xF70100F7u;
    /// The versions the reader accepts.
    static constexpr std::uint32_t aExprVersions[] = {0xF70100F7u};

    /// Formats of the node records: 0 the older one (no references to constants), 1 current.
    static constexpr int format511 = 0;
    static constexpr int format600 = 1;

    CExpression() = default;
    CExpression(expression::IExprNode *root, const expression::CountOptions *options);
    CExpression(const CExpression &other) = default;
    CExpression &operator=(const CExpression &other) = default;

    /// A condition that is the constant `value`.
    static kvx::XPtr<CExpression> New(bool value);

    /// True when there is no root or the root restricts nothing.
    bool IsEmpty() const;
    /// True when there is a root and it selects nothing.
    bool IsFalse() const;
    /// The root into `out` with a reference for the caller; false (and `out` untouched) when
    /// there is none.
    bool GetRootNode(expression::IExprNode **out) const;
    expression::IExprNode *Root() const { return m_root.Get(); }
    const expression::CountOptions &GetCountOptions() const { return m_options; }

    using ForEachCallback = std::function<void(expression::IExprNodePtr &, unsigned long)>;
    /// Visits the tree in post-order, each node after its operands, handing the callback the
    /// holder of the node (the root field or the parent's operand field), which it may replace.
    /// A replacement is not visited.
    void ForEach(const ForEachCallback &callback, unsigned long parameter);

    // Stored form. The block carries no length: the caller keeps the size it asked for.

    long Size600() const;
    void Save600(char *&cursor) const;
    long Size511() const;
    void Save511(char *&cursor) const;
    long SizeEx() const { return Size600(); }
    void SaveEx(char *&cursor) const { Save600(cursor); }
    /// Writes the current form into a buffer of `size` bytes; writes nothing and answers false
    /// when the block does not fit.
    bool SaveEx(char *buffer, long size) const;
    /// The block in the current form (or format 0) as bytes.
    QByteArray ToBytes(int format = format600) const;

    /// Reads one stored block from [cursor, end). Never throws. On success `*ok` is true and the
    /// cursor stands after the block. A block that is cut, malformed or refers to unknown fields
    /// sets `*ok` to false and moves the cursor to `end`; the result is null when not even the
    /// header could be read, else what could be read (an empty expression when the root failed).
    static kvx::XPtr<CExpression> Load(const char *&cursor, const char *end,
                                       expression::IFieldDefHolder *holder, bool *ok);

    // Text form.

    /// Appends the text form (nothing for an expression without a root).
    void Stringize(QString &out, kvx::XLocaleInfo *locale) const;
    QString Stringize(kvx::XLocaleInfo *locale = nullptr) const;
    /// The text form in the process's 8-bit code page.
    QByteArray StringizeAnsi(kvx::XLocaleInfo *locale = nullptr) const;

    // Copying. Both need a root.

    /// A deep copy within the same project.
    kvx::XPtr<CExpression> Copy() const;
    /// A deep copy for another project: field ids mapped through `assigner`, constants matched
    /// by name; what the target lacks is replaced (see IExprNode::Copy).
    kvx::XPtr<CExpression> CopyTo(kvx::XProject *target, IXFieldAssigner *assigner) const;

private:
    static void visitNode(expression::IExprNodePtr &slot, const ForEachCallback &callback,
                          unsigned long parameter);
    long sizeIn(int format) const;
    void saveIn(char *&cursor, int format) const;

    expression::IExprNodePtr m_root;
    expression::CountOptions m_options;
};
