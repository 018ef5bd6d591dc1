#include "ZentrelClient/App/MailAddrCreator.h"

#include "ZentrelClient/App/MailAddrBit.h"

namespace kvx {

bool CMailAddrCreator::AddressFromArray(const QStringList *addresses,
                                        MailAddress::AddrBitList *bits)
{
    if (!addresses || !bits)
        return false;
    for (const QString &address : *addresses)
        bits->push_back(CMailAddrBit::Plain(address));
    return true;
}

long CMailAddrCreator::WriteToBuffer(unsigned char *, long, const MailAddress::AddrBitList &)
{
    return 0;
}

bool CMailAddrCreator::CreateFromBuffer(const unsigned char *, long, MailAddress::AddrBitList *)
{
    return false;
}

} // namespace kvx
