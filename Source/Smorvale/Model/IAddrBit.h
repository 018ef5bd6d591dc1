#pragma once

// MailAddress::IAddrBit: one address of a mail's recipient list, a plain address typed by the
// user or a person, position or group of a chart. The mail library implements the kinds; a
// list of bits handed to a caller is the caller's to delete.

#include <QtCore/QString>

#include <list>

namespace kvx::MailAddress {

/// The kinds of address.
enum EAddrBitType : int {
    abtPlain = 1,    ///< an address as typed
    abtPerson = 2,   ///< a person of a chart
    abtPosition = 3, ///< a position of a chart
    abtGroup = 4,    ///< a group of a chart
    abtOuter = 5,    ///< an address of an outside object; GetOleBitType tells what it stands for
};

class IAddrBit
{
public:
    virtual ~IAddrBit() = default;
    /// A new, independent copy (the caller's).
    virtual IAddrBit *Clone() const = 0;
    /// The address text (what the mail is sent to).
    virtual bool GetAddressString(QString &address) const = 0;
    /// The title shown for the address.
    virtual bool GetAddressTitle(QString &title) const = 0;
    virtual EAddrBitType GetAddrBitType() const = 0;
    /// For an outside object's address the kind it stands for; a plain address answers 1.
    virtual EAddrBitType GetOleBitType() const = 0;

    /// Whether the address is plain text, by either kind.
    bool IsPlain() const
    {
        return GetAddrBitType() == abtPlain || GetOleBitType() == abtPlain;
    }
};

/// A list of addresses; whoever fills one owns the bits put into it.
using AddrBitList = std::list<IAddrBit *>;

/// Deletes every bit of `bits` and empties it.
inline void DeleteAddrBits(AddrBitList &bits)
{
    for (IAddrBit *bit : bits)
        delete bit;
    bits.clear();
}

} // namespace kvx::MailAddress
