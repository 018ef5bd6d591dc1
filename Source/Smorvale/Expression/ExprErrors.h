#pragma once

// The exceptions of the formula engine. They stay inside the engine: the entry points that
// read, write or evaluate whole expressions catch them or document that they pass them on.

#include <stdexcept>
#include <string>

namespace expression {

/// An operation met a value or operator it cannot handle (an unknown stored version, a
/// constant that has no stored or text form, an unknown comparison operator).
class CExprGeneralError : public std::runtime_error
{
public:
    explicit CExprGeneralError(const std::string &what)
        : std::runtime_error(what)
    {}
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
