#pragma once
// CExprParser: turns the text form of a criterion or condition (as the criteria editor's text
// mode takes it and report definitions store it) into an expression tree of the formula
// engine. A hand-written scanner and a recursive-descent parser with one level per operator
// priority: OR, AND, NOT, comparisons, additive, multiplicative, the point, the operands.
// Bracketed names are resolved against the chart's field definitions (or a caller's field
// finder), [$name] against the chart's constants and the caller's variables; every operator
// is type-checked by the engine's rules. The first error stops the parse and is reported by
// its code, its message and the place where its token starts. One parser object per text.

#include "Smorvale/Expression/ExprTypes.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <vector>

class CExpression;

namespace expression {
class IExprNode;
}

namespace kvx {

class IFieldFinder;
class XProject;

class CExprParser
{
public:
    /// The error codes.
    enum EError : int {
        errExpectedField = 0,      ///< an IS operator after something that is not a field
        errExpectedExpression = 1, ///< not raised
        errFieldNotFound = 2,      ///< a bracketed name or [$name] that names nothing
        errClosingBracket = 3,     ///< ")" missing
        errUnexpectedSymbol = 4,   ///< a bad or too large currency amount
        errUnterminated = 5,       ///< an unterminated quote or bracket; no message
        errAnyField = 6,           ///< ANYFIELD outside the left side of a comparison
        errTypeMismatch = 7,
        errFormulaForGroups = 8,
        errWrongDate = 9,
        errValueMissing = 10,      ///< the end where a value is expected
        errComparisonMissing = 11, ///< a word after ANYFIELD, TRUE, FALSE, a level or variable
        errFieldNameMissing = 12,  ///< an unrecognised word; an operator where a value belongs
    };

    /// How deeply brackets and signs may nest.
    static constexpr int kMaxDepth = 256;

    /// Token kinds.
    enum ETokenKind : int {
        tkNone = -1,
        tkOperator = 0, ///< operator, keyword, parenthesis, point or the end of the text
        tkField = 1,
        tkAnyField = 2,
        tkText = 3,
        tkNumber = 4,
        tkDate = 5,
        tkBool = 6,
        tkVariable = 7,
        tkMoney = 8,
    };

    /// A name [$name] may stand for.
    struct VarDescription
    {
        QString name;
        expression::ERetValueType type = expression::rvNone;
        XPtr<XChConstant> constant; ///< empty for entries that are not chart constants
    };

    CExprParser(bool checkGroups, IFieldFinder *finder, bool refuseRelativeLevel,
                bool strictFieldNames);

    /// Parses the whole text over `project`'s fields and constants: the expression, or none
    /// on any failure (never throws for a syntax or type error).
    XPtr<CExpression> ReadExpression(QString text, XProject *project);
    /// Adds a name without a constant that [$name] may refer to; found before the built-in
    /// ones.
    void AddVariable(const QString &name, expression::ERetValueType type);
    /// The message of the last failure; empty when none was recorded.
    QString GetLastError() const { return m_lastError; }
    /// The code of the last failure; -1 when none was recorded.
    int GetLastErrorCode() const { return m_lastCode; }
    /// Where the token at which parsing stopped starts (a character index into the text).
    int TokenStart() const { return m_tokenStart; }

    /// Whether a field definition may be used in a group's criteria: no formula field, or one
    /// whose formula is evaluated per box (its flag byte, or a value map) over fields that
    /// pass in turn.
    static bool FieldPassesGroupTest(XObj *fieldDef);

private:
    using NodePtr = XPtr<expression::IExprNode>;

    // The scanner (ExprScanner.cpp).
    void readToken();
    void readQuoted();
    void readMoney();
    void readBracket();
    void readNumberOrDate();
    void readWord();
    /// The length of a date (and time) starting at `from`; 0 when none starts there.
    int dateLength(int from) const;
    bool letterOrDigitAt(int at) const;
    int digitsFrom(int at) const;
    [[noreturn]] void fail(int code) const;
    [[noreturn]] void failAt(int position, int code) const;

    // The grammar (ExprParser.cpp).
    NodePtr parseLevel(int level);
    NodePtr parseOr();
    NodePtr parseAnd();
    NodePtr parseNot();
    NodePtr parseBinary(int level);
    NodePtr parseDot();
    NodePtr parsePrimary();
    NodePtr parseField();
    NodePtr parseVariable();
    NodePtr dateConstant();
    NodePtr moneyConstant();
    bool isOperator(const char16_t *word) const;
    /// The operator index (0 to 16) of the current token, -1 when it is none.
    int currentOperator() const;
    XObj *findField(const QString &name) const;

    bool m_strictFieldNames;
    bool m_checkGroups;
    bool m_refuseRelativeLevel;
    XProject *m_project = nullptr;
    QString m_input;
    QString m_tokenText;
    XPtr<XChConstant> m_tokenConstant;
    int m_tokenKind = tkNone;
    int m_tokenStart = 0;
    int m_position = 0;
    IFieldFinder *m_finder;
    QString m_lastError;
    int m_lastCode = -1;
    int m_depth = 0; ///< operands being read inside each other
    std::vector<VarDescription> m_variables;
};

} // namespace kvx
