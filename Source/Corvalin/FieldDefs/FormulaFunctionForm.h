#pragma once

// FormulaFunctionForm: the stored form of a formula's function (function code, scope code and
// the ordered argument list), as a field definition keeps it in one record. All numbers are
// little-endian 32-bit unless said otherwise:
//   function code, scope code, argument count, then per argument its key and
//   -18 and a field definition id | -33 and a chart constant id |
//   -1, the value kind and a payload by kind (text: a count and the UTF-16 units; number and
//   date: the double; date interval: 24 bytes, kind word, selector, count, start date).
// The reader checks every count against the block, so a cut or forged block is refused whole.

#include "Corvalin/Styles/ConstantStyles.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace kvx {

class CDataUnknown;

struct CFormulaFunctionForm
{
    /// What reading a stored block found.
    enum class EDecode {
        Read,            ///< every argument read, the block used up exactly
        UnknownReferent, ///< an argument names a field or constant the project lacks:
                         ///< the arguments before it were read
        Truncated,       ///< the block ends inside a value
        Malformed,       ///< an argument of an unknown form, or bytes left after the last
    };

    std::int32_t function = 0;
    std::int32_t scope = 0;
    std::vector<CFormulaArg> arguments;

    /// The stored form.
    QByteArray Encode() const;
    /// Where reading stopped at an argument naming a field or constant the project lacks.
    struct CStop
    {
        std::int32_t key = 0; ///< the argument's operator
        int left = 0;         ///< the bytes after its reference
    };

    /// Reads a block. Field definitions and constants are looked up in the project of
    /// `resolver`. `out` is changed only when the answer is Read or UnknownReferent; `stop`,
    /// when given, tells where an UnknownReferent stopped.
    static EDecode Decode(const void *data, int length, CDataUnknown *resolver,
                          CFormulaFunctionForm &out, CStop *stop = nullptr);

    bool operator==(const CFormulaFunctionForm &other) const;
};

} // namespace kvx
