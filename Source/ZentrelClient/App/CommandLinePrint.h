#pragma once
// CCommandLinePrint: a print the command line asks for ("-p", "-pt", a print handed over by
// another start, the print targets of publishing): the chart file printed without the print
// dialog through the print road of its chart view (what the print command's settings name,
// the shown sub-chart unless changed). The printer is the one named (by the print system's
// name) or the application's; the printer name "PDF" with a file in the port word writes that
// PDF file instead, through the same road (how a machine without a print system prints). The
// driver word names nothing here. A file not open before is opened for the print and closed
// after it; a print to a named printer leaves the application's printer as it was.

#include <QtCore/QString>

#include <cstdint>
#include <functional>

namespace kvx {

class CZentrelApp;
class CZentrelDoc;
class CZTExtView;

class CCommandLinePrint
{
public:
    /// How a print ended.
    enum class EPrinted {
        Printed,
        Failed,  ///< nothing printed, the message shown
        FileKept,  ///< the PDF file exists and was kept (no "-y"), the message shown
        NotWritable ///< the PDF file's folder is missing or cannot be written, the message shown
    };
    /// The printer name that prints into a PDF file.
    static constexpr const char *kPdfPrinter = "PDF";

    explicit CCommandLinePrint(CZentrelApp &app);

    /// Prints `path` on `printer` (empty: the application's), or into the PDF file `port`
    /// when the printer is "PDF"; an existing PDF file is replaced only with `replace`, and
    /// written whole or not at all.
    EPrinted Print(const QString &path, const QString &printer, const QString &port,
                   bool replace);

private:
    EPrinted PrintOnPrinter(const QString &path, const QString &printer);
    EPrinted PrintToPdf(const QString &path, const QString &pdf, bool replace);
    /// Opens `path` (unless open), prints it with `print`, closes it again when it was not
    /// open before; false when it could not be opened or nothing was printed (said).
    bool PrintOpened(const QString &path, const std::function<bool(CZTExtView &)> &print);
    /// Says the message `number` (its text id) with `text`.
    void Report(std::uint32_t number, const QString &text) const;

    CZentrelApp &m_app;
};

} // namespace kvx
