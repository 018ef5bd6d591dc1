#pragma once

// MailAddress::IDataReciver: what a mail object fills (the selection dialog's list of people
// and its sources) and what an address field tells when it wants another height.

#include <QtCore/QString>

namespace kvx::MailAddress {

class IMailSelector;

class IDataReciver
{
public:
    virtual ~IDataReciver() = default;
    /// An address field's requested height changed.
    virtual bool OnAddressSizeChanged() = 0;
    /// A column named `name` at `place`.
    virtual bool AddColumn(int place, const QString &name) = 0;
    /// The text of `column` in `row`; a new row gets `data` as its item data.
    virtual bool SetItem(int column, int row, const QString &text, long data) = 0;
    /// A source of addresses named `name` (the receiver takes a reference).
    virtual bool AddSelector(const QString &name, IMailSelector *selector) = 0;
};

} // namespace kvx::MailAddress
