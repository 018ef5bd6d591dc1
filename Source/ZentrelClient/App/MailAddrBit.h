#pragma once
// CMailAddrBit: one recipient of a mail the program sends: a plain address as the user typed
// it, or a person of a chart (the address the person's primary e-mail field holds, shown by
// the person's name).

#include "Smorvale/Model/IAddrBit.h"

namespace kvx {

class CMailAddrBit final : public MailAddress::IAddrBit
{
public:
    CMailAddrBit(MailAddress::EAddrBitType kind, QString address, QString title);
    /// A plain address, shown as itself.
    static CMailAddrBit *Plain(const QString &address);

    IAddrBit *Clone() const override;
    bool GetAddressString(QString &address) const override;
    bool GetAddressTitle(QString &title) const override;
    MailAddress::EAddrBitType GetAddrBitType() const override { return m_kind; }
    MailAddress::EAddrBitType GetOleBitType() const override { return m_kind; }

private:
    MailAddress::EAddrBitType m_kind;
    QString m_address;
    QString m_title;
};

} // namespace kvx
