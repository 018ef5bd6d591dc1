#pragma once

// MailAddress::IAddrCreator: makes address bits from typed text and writes and reads lists of
// them as bytes (the address format of the clipboard). A buffer holds, for each bit, a 32-bit
// tag 2 followed by the bit's own record, then a 32-bit tag 3.

#include "Smorvale/Model/IAddrBit.h"

#include <QtCore/QStringList>

#include <cstddef>

namespace kvx::MailAddress {

class IAddrCreator
{
public:
    virtual ~IAddrCreator() = default;
    /// Appends one plain address per text of `addresses`, in order; false without a list.
    virtual bool AddressFromArray(const QStringList *addresses, AddrBitList *bits) = 0;
    /// Writes `bits` into `buffer` of `length` bytes and answers the bytes used; it stops
    /// before an item that would not fit. With a null buffer it answers the size needed.
    virtual long WriteToBuffer(unsigned char *buffer, long length, const AddrBitList &bits) = 0;
    /// Appends one new bit per record of `buffer` until another tag; false for a missing
    /// argument or an unreadable record.
    virtual bool CreateFromBuffer(const unsigned char *buffer, long length,
                                  AddrBitList *bits) = 0;
};

} // namespace kvx::MailAddress
