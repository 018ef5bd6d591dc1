#pragma once

// CExpression: a whole expression tree (a formula, a condition, a criterion) with the options
// of text comparison that govern its evaluation. Chart records keep expressions in their
// stored byte form; editors and reports show the text form.

#include "Smorvale/Expression/ExprNode.h"
#include "Smorvale/Model/XObj.h"

#include <QByteArray>

#include <functional>
#include <map>

namespace kvx {
class XChConstant;
class XChFieldDef;
class XIterator;
class XVariant;
} // namespace kvx

namespace expression {
class ICountContext;
class ITypeChange;
} // namespace expression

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
    /// The text form converted to 8-bit characters in `codePage` (zt::platform::CP_ACP,
    /// CP_UTF8 or a Windows code page number; "?" for what the code page cannot hold),
    /// replacing what `out` held. An unknown code page leaves `out` empty.
    void Stringize(QByteArray &out, kvx::XLocaleInfo *locale, unsigned codePage) const;
    /// The text form in the process's 8-bit code page.
    QByteArray StringizeAnsi(kvx::XLocaleInfo *locale = nullptr) const;

    // Copying. Both need a root.

    /// A deep copy within the same project.
    kvx::XPtr<CExpression> Copy() const;
    /// A deep copy for another project: field ids mapped through `assigner`, constants matched
    /// by name; what the target lacks is replaced (see IExprNode::Copy).
    kvx::XPtr<CExpression> CopyTo(kvx::XProject *target, IXFieldAssigner *assigner) const;

    // Type checking.

    /// Whether the tree fits the field types that `holder` gives (or the fields' own types
    /// when it is null).
    expression::IExprNode::ETypeCheckState CheckFDTypes(expression::ITypeHolder *holder);
    /// Kept for the model, which relies on the answer true; changes nothing.
    bool FixExpression(expression::IFieldDefHolder *holder);

    // Evaluation. Neither overload throws.

    /// Evaluates the expression for the position of `context` into `result` (which is not
    /// cleared first); false when evaluation failed, when there is no root or no context.
    bool Count(expression::ICountContext *context, kvx::XVariant &result);
    /// True exactly when evaluation succeeded and gave the boolean true.
    bool Count(expression::ICountContext *context);

    // Queries. The iterators hand out each object once, in ascending order of address; the
    // caller keeps this expression alive while it iterates.

    /// Stores, with a reference for the caller, an iterator over the fields whose values or
    /// IS tests the tree uses; answers whether the tree holds ANYFIELD. `out` may be null.
    bool GetFieldDefs(kvx::XIterator **out);
    /// Stores an iterator over the chart constants the tree refers to. `out` may be null.
    void GetConstants(kvx::XIterator **out);

    // Edits. Each works on a copy of the tree that it then keeps, so an expression that
    // shared nodes with this one (through the copy constructor) is never changed.

    /// Drops every use of `fieldDef`; a condition that is left without meaning becomes false.
    void RemoveFieldDef(kvx::XChFieldDef *fieldDef);
    /// Repairs the tree for a new field type of `fieldDef`; a condition that is left without
    /// meaning becomes true.
    void ChangeFieldDefType(kvx::XChFieldDef *fieldDef, int fieldType);
    /// Answers whether the tree refers to `constant`; with `replace`, every reference becomes
    /// a constant node holding `value`, and the types are repaired.
    bool ChangeConstant(kvx::XChConstant *constant, kvx::XVariant value, bool replace);
    /// Plays through recorded changes of field definitions and constants; answers whether the
    /// expression changed.
    bool ChangeTypes(const std::map<kvx::XObj *, const expression::ITypeChange *> &changes);
    /// Turns every ABSLEVEL into (ABSLEVEL + n), for chart items copied n levels deeper.
    void DecrementLimitTo(int n);
    /// Pushes every NOT down to the comparisons. Throws CExprGeneralError for a negated
    /// constant that is no boolean, and then leaves the expression as it was.
    void DeleteNots();

private:
    /// A deep copy that shares no node with `root` and refers to every referent of it,
    /// named items included (unlike the copy without a project).
    static expression::IExprNodePtr copyKeepingReferents(const expression::IExprNodePtr &root);
    /// Replaces the tree by a deep copy of it before an edit changes nodes in place.
    void detachTree();
    /// Corrects the tree for `fieldType` of `fieldDef`; a root left untyped becomes the
    /// boolean `fallback`.
    void retypeField(kvx::XChFieldDef *fieldDef, int fieldType, bool fallback);
    static void visitNode(expression::IExprNodePtr &slot, const ForEachCallback &callback,
                          unsigned long parameter);
    long sizeIn(int format) const;
    void saveIn(char *&cursor, int format) const;

    expression::IExprNodePtr m_root;
    expression::CountOptions m_options;
};
