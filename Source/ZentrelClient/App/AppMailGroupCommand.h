#pragma once
// CAppMailGroupCommand: "E-mail Group" (the ribbon's Review tab) for the active chart window.
// The send-to dialog opens with the people of the selected boxes as To recipients (by the
// chart's primary e-mail field); with no box selected, the people of the group the chart shows,
// each once; none without such a group or without such a field. After
// OK a mail without any recipient is refused with a message, and otherwise the mail goes to the mail-sending program (SendEmailSProcess) with the dialog's
// recipients, subject, body and transport and the application's mail settings; through the
// mail server only when a server is set, else nothing is sent. With "Attach Chart" and a chart
// that has a file, a copy of the chart is attached: written under a name no other file has in
// the program's private mail folder (mode 0700, removed when the program ends), shown by the
// chart's file name, and removed once the mail-sending program has ended. The document is
// left as it was. Cancel sends nothing. Through a mail server that takes a user name, with no
// password kept, "Enter E-mail Password" asks for one first: the typed password goes with this
// mail only (the options keep none), and Escape there sends nothing.

#include <QtCore/QString>

namespace kvx {

class CMainFrameBase;
class CZentrelApp;
class CZentrelDoc;
class CZentrelView;

class CAppMailGroupCommand
{
public:
    /// What a run did.
    enum class EResult {
        NoChart,     ///< no chart window, model or project
        Cancelled,   ///< the dialog, or the password prompt, was left without OK
        NoServer,    ///< the mail server was chosen and none is set: nothing sent
        NoRecipient, ///< no recipient was left: said, nothing sent
        NotHanded,   ///< the mail-sending program could not be started
        Sent,        ///< handed to the mail-sending program
    };

    static void Register(CMainFrameBase &frame, CZentrelApp &app);
    /// The command on `view` of `document`.
    static EResult Run(CZentrelApp &app, CZentrelDoc &document, CZentrelView &view);
    /// The folder of the mail-sending program runs use (empty: the program's own folder).
    static void SetProgramFolder(const QString &folder);

    /// The refusal of a mail without recipients.
    static constexpr unsigned kNoRecipientText = 75300;
};

} // namespace kvx
