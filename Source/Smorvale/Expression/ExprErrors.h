#pragma once

// The exceptions of the formula engine. They stay inside the engine: the entry points that
// read, write or evaluate whole expressions catch them or document that they pass them on.

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace expression {

/// The common base of the engine's own failures.
class CExprExcept
{
public:
    /// Callers never show it; every engine failure answers the empty text.
    virtual QString Description() const { return QString(); }
    virtual ~CExprExcept() = default;
};

/// An operation met a value or operator it cannot handle (an unknown stored version, a
/// constant that has no stored or text form, an unknown comparison operator, the negation of
/// a constant that is no boolean).
class CExprGeneralError : public CExprExcept, public std::runtime_error
{
public:
    explicit CExprGeneralError(const std::string &what)
        : std::runtime_error(what)
    {}
};

/// Evaluation of an expression failed. Never leaves CExpression::Count.
class CExprCountExcept : public CExprExcept
{
public:
    enum : std::int32_t {
        failed = 0,          ///< an operator or operand could not be evaluated
        unknownVariable = 2, ///< the count context does not know a named variable
    };

    explicit CExprCountExcept(std::int32_t code = failed)
        : m_code(code)
    {}
    std::int32_t Code() const { return m_code; }

private:
    std::int32_t m_code;
};

/// A stored block ended early or holds a value out of range.
class CBufferOverflowExcept : public std::runtime_error
{
public:
    explicit CBufferOverflowExcept(const std::string &what = "stored expression is truncated")
        : std::runtime_error(what)
    {}
};

} // namespace expression
