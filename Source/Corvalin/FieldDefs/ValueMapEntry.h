#pragma once

// ValueMapEntry: one entry of a formula field's value map in its stored form (a flag byte,
// then key and value, each a 32-bit value kind followed by the kind's payload). The reader
// checks every length against the block, so a cut or forged block is refused whole.

#include "Smorvale/Model/XVariant.h"

#include <QByteArray>

#include <cstdint>

namespace kvx {

class CDataTNamed;

struct CValueMapEntry
{
    /// What reading a stored entry found.
    enum class EDecode {
        Read,        ///< key and value read, the block used up exactly
        Truncated,   ///< the block ends inside a value
        TrailingData ///< bytes left after the value
    };

    bool isDefault = false;
    XVariant key;
    XVariant value;

    /// Reads one entry from `length` bytes at `data`. Picture references are resolved through
    /// `resolver` (an id naming no picture gives an empty value); without one they stay empty.
    static EDecode Decode(const void *data, int length, CDataTNamed *resolver, CValueMapEntry &out);
    /// The stored form of the entry.
    QByteArray Encode() const;
};

} // namespace kvx
