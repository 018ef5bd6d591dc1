#pragma once
// CChartMailer: sends a chart document to the user's mail client. The chart is written
// through the export choice, as a temporary copy that leaves the document's own file, path,
// title, undo history and modified flag alone, to a file named by the document's title (".ztx"; "Title.ztx"
// for an untitled chart) in a folder of the process that only its user may enter (mode 0700,
// made on the first mail, removed with what it holds when the program ends). The file is handed to
// `xdg-email --attach` as a process with an argument list, never through a shell. Without
// xdg-email the user is told and nothing is written or sent.

#include <QtCore/QString>

namespace kvx {

class CZentrelDoc;

class CChartMailer
{
public:
    /// The texts of the mail.
    static constexpr unsigned kNoMailClientText = 9131;
    static constexpr unsigned kMailFailedText = 9132;

    /// Writes and hands over the chart of `document`; false (told to the user) when there is
    /// no mail client, no private folder, or the chart cannot be written or handed over.
    static bool Send(CZentrelDoc &document);
    /// The name the mailed file gets for a document titled `title`.
    static QString AttachmentName(const QString &title);
    /// The process's private mail folder; empty when it cannot be made.
    static QString PrivateFolder();
};

} // namespace kvx
