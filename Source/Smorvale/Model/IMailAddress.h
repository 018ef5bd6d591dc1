#pragma once

// MailAddress::IMailAddress: a mail's three recipient lists with its chart context (the
// project, the e-mail field, the address sources and the columns of people shown).

#include "Smorvale/Model/IAddrBit.h"

#include <vector>

namespace kvx {
class XProject;
}

namespace kvx::MailAddress {

class IDataReciver;
class IMailSelector;

class IMailAddress
{
public:
    /// The recipient lists.
    enum EAddAddr : int { aaTo = 0, aaCc = 1, aaBcc = 2 };

    virtual ~IMailAddress() = default;
    /// Appends a clone of each held bit of `kind`; false without a list.
    virtual bool getAddrs(AddrBitList *bits, int kind) const = 0;
    /// The bits of `kind` as they are shown (for the mails here the same as getAddrs).
    virtual bool getTitle(AddrBitList *bits, int kind) const = 0;
    /// Replaces the held bits of `kind` by clones of `bits`.
    virtual bool setAddr(const AddrBitList &bits, int kind) = 0;
    /// The number of bits of `kind`; -1 for an unknown kind.
    virtual int getAddrsCount(int kind) const = 0;
    /// The id of the chart's e-mail field; -1 when the chart has none.
    virtual long GetPrimaryEmailId() const = 0;
    virtual XProject *GetProject() const = 0;

    // The address source and what it offers.
    virtual IMailSelector *GetCurSelected() const = 0;
    virtual void SetSelector(IMailSelector *selector) = 0;
    virtual void RefillSelector(IDataReciver *receiver) = 0;
    virtual void RefillData(IDataReciver *receiver) = 0;
    /// A new bit (the caller's) for a row's item data; false when there is none.
    virtual bool GetMailByData(long data, IAddrBit **bit) = 0;

    // The columns of the list of people.
    virtual void getColumnIds(std::vector<long> &ids) const = 0;
    /// The column's place; -1 when unplaced.
    virtual int getColumnPlace(long id) const = 0;
    virtual bool getColumnNameById(long id, QString &name) const = 0;
    virtual bool isColumnVisible(long id) const = 0;
    virtual void SetColumnVisible(long id, bool visible) = 0;
    virtual void setColumnPlace(long id, int place) = 0;
};

} // namespace kvx::MailAddress
