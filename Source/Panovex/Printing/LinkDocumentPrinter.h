#pragma once
// The printer of linked documents. A link from a chart file is outside input: only an existing
// local regular file without execute bits is printed, named by an absolute path, a "file:"
// URL or a path relative to the chart's folder. PDF, PostScript, pictures and plain text go to
// the print system's "lp" with an argument list (never a shell), the printer given and "--"
// before the path; any other document is skipped and listed.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <mutex>

namespace kvx::nmPrintLinks {

/// What prints one linked document; the progress dialog's worker calls it.
class ILinkDocumentPrinter
{
public:
    virtual ~ILinkDocumentPrinter() = default;
    /// Hands the document of `link` to the printer; false when it is not printed.
    virtual bool PrintLink(const QString &link) = 0;
    /// The links that were not printed, each once, in the order met.
    virtual QStringList Skipped() const = 0;
};

class CLinkDocumentPrinter final : public ILinkDocumentPrinter
{
public:
    /// `chartFolder`: the folder of the chart file, for relative links (empty: none);
    /// `printerName`: the printer "lp" is given (empty: the system's default).
    CLinkDocumentPrinter(QString chartFolder, QString printerName);

    /// The local file `link` names when it may be printed: an existing regular file without
    /// execute bits; empty otherwise (a web address, a network path, a folder, a program, a
    /// missing file).
    static QString LocalDocument(const QString &link, const QString &chartFolder);
    /// Whether the print system takes the file's kind as it is: PDF, PostScript, a picture
    /// or plain text.
    static bool IsPrintableKind(const QString &path);

    bool PrintLink(const QString &link) override;

    QStringList Skipped() const override;
    /// The program that prints ("lp", looked up on PATH).
    static QString Program() { return QStringLiteral("lp"); }

private:
    void skip(const QString &link);

    QString m_chartFolder;
    QString m_printerName;
    mutable std::mutex m_mutex;
    QStringList m_skipped;
};

} // namespace kvx::nmPrintLinks
