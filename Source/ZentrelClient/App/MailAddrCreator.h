#pragma once
// CMailAddrCreator: the address creator of the mails the program sends: typed addresses become
// plain recipients. The addresses have no clipboard form here: nothing is written and no
// bytes are read.

#include "Smorvale/Model/IAddrCreator.h"

namespace kvx {

class CMailAddrCreator final : public MailAddress::IAddrCreator
{
public:
    bool AddressFromArray(const QStringList *addresses, MailAddress::AddrBitList *bits) override;
    /// Nothing written: 0.
    long WriteToBuffer(unsigned char *buffer, long length,
                       const MailAddress::AddrBitList &bits) override;
    /// No bytes read: false.
    bool CreateFromBuffer(const unsigned char *buffer, long length,
                          MailAddress::AddrBitList *bits) override;
};

} // namespace kvx
