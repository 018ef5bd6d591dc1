// The file dialogs' preview reload protocol under the thread sanitizer: a program of its own,
// built with -fsanitize=thread around the preview window's sources (scripts/tsan-previews.sh).
// Rounds of: files selected quickly while a worker reads (a read takes steps and looks at its
// cancel token between them), reads stopped by Abort, previewing switched off and on, and the
// window destroyed while its worker reads. After each round settles, the shown content must
// be that of the last file selected, every worker must have started on a file that was
// selected, and the first and the last of a quick series must be the ones read.
// Exit code 0 when every round was right, 1 when not; the sanitizer's own exit code when it
// saw a race.

#include "Panovex/FileDialogs/PreviewBase.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

using namespace kvx;

class CProbeContent final : public CPreviewContent
{
public:
    explicit CProbeContent(QString path)
        : path(std::move(path))
    {}
    void Draw(QPainter &, const QSize &) override { ++draws; }
    QString path;
    int draws = 0;
};

class CProbePreview final : public CPreviewBase
{
public:
    CProbePreview()
        : CPreviewBase(nullptr)
    {}
    ~CProbePreview() override { StopReading(); }
    std::atomic<int> stopped{0};

protected:
    std::unique_ptr<CPreviewContent> LoadFileAction(const QString &path,
                                                    const PreviewTokenPtr &token) override
    {
        // A read of some steps, each a little work.
        for (int step = 0; step < 30; ++step) {
            if (token->IsCancelled()) {
                ++stopped;
                return nullptr;
            }
            QThread::usleep(300);
        }
        return std::make_unique<CProbeContent>(path);
    }
};

bool settle(CProbePreview &preview)
{
    QElapsedTimer timer;
    timer.start();
    QApplication::processEvents();
    while (preview.IsLoading() || preview.ReadsEnded() != preview.WorkerStarts().size()) {
        if (timer.elapsed() > 10000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

QString shownPath(const CProbePreview &preview)
{
    const auto *content = dynamic_cast<const CProbeContent *>(preview.Content());
    return content ? content->path : QString();
}

int failures = 0;

void expect(bool ok, const char *what, int round)
{
    if (!ok) {
        ++failures;
        std::fprintf(stderr, "round %d: %s\n", round, what);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    for (int round = 0; round < 40; ++round) {
        CProbePreview preview;
        preview.resize(100, 100);
        preview.show();
        const QString first = QStringLiteral("/charts/%1-a.ztx").arg(round);
        const QString middle = QStringLiteral("/charts/%1-b.ztx").arg(round);
        const QString last = QStringLiteral("/charts/%1-c.ztx").arg(round);
        preview.LoadFile(first);
        while (!preview.IsLoading())
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        preview.LoadFile(middle);
        preview.LoadFile(last);
        expect(settle(preview), "the quick series settles", round);
        expect(preview.WorkerStarts() == QStringList({first, last}), "first and last read",
               round);
        expect(shownPath(preview) == last, "the last file is shown", round);
        preview.repaint();

        // Stopped, then off and on.
        preview.LoadFile(first);
        QApplication::processEvents();
        preview.Abort();
        expect(settle(preview), "a stopped read settles", round);
        preview.Enable(false);
        preview.LoadFile(middle);
        preview.Enable(true);
        expect(settle(preview), "switched on again", round);
        expect(shownPath(preview) == middle, "the file chosen while off is shown", round);

        // Gone while reading.
        auto gone = std::make_unique<CProbePreview>();
        gone->LoadFile(last);
        while (!gone->IsLoading())
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        gone.reset();
        QApplication::processEvents();
    }
    std::printf("%s\n", failures == 0 ? "previews: every round right" : "previews: failures");
    return failures == 0 ? 0 : 1;
}
