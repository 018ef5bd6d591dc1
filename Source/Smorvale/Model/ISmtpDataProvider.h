#pragma once

// ISmtpDataProvider: the application's mail-server settings as the mail dialogs judge them.
// The main program's SMTP settings answer it through XChartApp::GetSmtpDataProvider; the
// libraries hold none of their own.

#include <QtCore/QString>

namespace kvx {

class ISmtpDataProvider
{
public:
    virtual ~ISmtpDataProvider() = default;
    /// The most recipients one mail may have; 0 or less: no limit.
    virtual int GetMaxRecipients() const = 0;
    /// A setting of the server that must be 0 or more for the server to be usable.
    virtual int GetServerSetting() const = 0;
    /// The outgoing mail server's name into `server`; false when there is none.
    virtual bool GetSmtpServer(QString &server) const = 0;
};

} // namespace kvx
