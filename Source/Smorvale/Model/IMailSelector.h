#pragma once

// MailAddress::IMailSelector: a source of mail addresses (every record, a group, a chart or a
// sub-chart), a reference-counted object of the mail library.

namespace kvx::MailAddress {

class IMailSelector
{
public:
    /// The kinds of source.
    enum ESelectorKind : int { skAllRecords = 0, skGroup = 1, skChart = 2, skSubChart = 3 };

    virtual ESelectorKind GetSelectorKind() const = 0;
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    virtual ~IMailSelector() = default;
};

} // namespace kvx::MailAddress
