#pragma once
// CFilePrintQueue: a print system of the test's own, a real one: a CUPS scheduler (cupsd)
// started in a folder of its own, listening only on a local socket there, with two printer
// queues whose devices are files: the scheduler's default printer and one more. Their driver
// description takes PDF, what a print job of the program sends, and its one filter hands the
// job on as it came, so each file holds the pages last printed on its printer. A process whose
// CUPS_SERVER names Socket() sees these two printers and no other; the machine's own print
// system is left alone.

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace kvx::test {

class CFilePrintQueue
{
public:
    /// The names of the queues: the default printer and the other one.
    static constexpr const char *kDefaultQueue = "ZentrelDefaultQueue";
    static constexpr const char *kOtherQueue = "ZentrelOtherQueue";

    /// Writes the scheduler's set-up and starts it; Start() says whether it runs.
    CFilePrintQueue();
    /// Stops the scheduler.
    ~CFilePrintQueue();
    CFilePrintQueue(const CFilePrintQueue &) = delete;
    CFilePrintQueue &operator=(const CFilePrintQueue &) = delete;

    /// Whether the scheduler answers on its socket (waits for it a while); `why` says what
    /// is missing otherwise.
    bool Started(QString *why = nullptr);
    /// The scheduler's socket, for CUPS_SERVER.
    QString Socket() const { return m_folder.filePath(QStringLiteral("cups.sock")); }
    /// The file the printer of queue `queue` writes each job to (the last job's).
    QString OutputFile(const char *queue) const
    {
        return m_folder.filePath(QStringLiteral("out/%1.pdf").arg(QString::fromLatin1(queue)));
    }
    /// Waits until no queue holds a job that is not done and the output file of `queue` is
    /// there; false when that does not happen within `timeoutMs`.
    bool WaitForJobsDone(const char *queue, int timeoutMs);
    /// The jobs queue `queue` took, done or not.
    int JobCount(const char *queue);

private:
    void WriteSetUp();
    /// What lpstat says with `arguments` on this scheduler; empty when it does not answer.
    QString Ask(const QStringList &arguments);

    QTemporaryDir m_folder;
    QProcess m_scheduler;
    QString m_why;
};

} // namespace kvx::test
