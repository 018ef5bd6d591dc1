#pragma once

// CPrintFileTarget: the file a print job writes, written whole or not at all. The printer
// writes a hidden file of its own beside the target, which replaces the target in one step
// when the job ends well; a job that does not start, is cancelled or fails removes it and
// leaves the file that was there before as it was. A job's file stands only when it is whole
// on the disk (flushed, and ending as a PDF file ends): a disk that filled up or a size limit
// hit while the pages were written fails the job. Without a target (a real printer) it does
// nothing. It also names the printer and the port the printing dialog shows, and tells the
// user when the file could not be written.

#include <QtCore/QString>

class QPrinter;
class QWidget;

namespace kvx {

class CZTPrintingDialog;

class CPrintFileTarget
{
public:
    /// Points `printer` at the hidden file of `target` (none for an empty target).
    CPrintFileTarget(QPrinter &printer, QString target);
    CPrintFileTarget(const CPrintFileTarget &) = delete;
    CPrintFileTarget &operator=(const CPrintFileTarget &) = delete;

    /// The job did not start: the hidden file goes and the printer names the target again.
    void Abandon();
    /// The job ended, well when `ok`: the hidden file replaces the target, or goes. Answers
    /// whether the job's result stands (false when `ok` is false, the file is not whole or the
    /// replacement failed).
    bool Finish(bool ok);
    /// Whether the job writes a file.
    bool HasTarget() const { return !m_target.isEmpty(); }
    /// Tells the user that the file could not be written and that no file was changed.
    void ReportWriteFailure(QWidget *owner, const QString &caption) const;
    /// Asks for the file a print to a file writes ("Print to File", "Output.pdf" proposed, a
    /// PDF filter, the overwrite question); false when cancelled.
    static bool AskFile(QWidget *owner, QString &path);
    /// The printing dialog's printer and port lines: the target's name and path, or the
    /// printer's name.
    void ShowOn(CZTPrintingDialog &progress) const;

private:
    QPrinter &m_printer;
    QString m_target;
    QString m_partial;
};

} // namespace kvx
