#include "ZentrelClient/App/MailAddrBit.h"

namespace kvx {

CMailAddrBit::CMailAddrBit(MailAddress::EAddrBitType kind, QString address, QString title)
    : m_kind(kind)
    , m_address(std::move(address))
    , m_title(std::move(title))
{}

CMailAddrBit *CMailAddrBit::Plain(const QString &address)
{
    return new CMailAddrBit(MailAddress::abtPlain, address, address);
}

MailAddress::IAddrBit *CMailAddrBit::Clone() const
{
    return new CMailAddrBit(*this);
}

bool CMailAddrBit::GetAddressString(QString &address) const
{
    address = m_address;
    return true;
}

bool CMailAddrBit::GetAddressTitle(QString &title) const
{
    title = m_title.isEmpty() ? m_address : m_title;
    return true;
}

} // namespace kvx
