// The folder watcher under the thread sanitizer: a program of its own, built with
// -fsanitize=thread around the watcher's sources (scripts/tsan-filewatch.sh). Rounds of: items
// registered on files and the folder of a temporary folder, a writer thread changing the files,
// removals by id and by window while the worker reports, and the watcher destroyed while its
// worker waits. Every notice delivered must carry the path its item was registered with.
// Exit code 0 when notices arrived and all were right, 1 when not; the sanitizer's own exit
// code when it saw a race.

#include "Panovex/Files/FileWatch.h"
#include "Panovex/Files/FileWatchNotice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace kvx;

class CProbeWindow final : public QObject
{
public:
    explicit CProbeWindow(std::vector<QString> expected)
        : m_expected(std::move(expected))
    {}
    int notices = 0;
    int wrong = 0;

protected:
    bool event(QEvent *event) override
    {
        if (unsigned(event->type()) != CFileWatch::m_msgFileWatchNotify)
            return QObject::event(event);
        auto *notice = static_cast<CFileWatchNotice *>(event);
        ++notices;
        if (notice->Data() >= m_expected.size() || notice->Path() != m_expected[notice->Data()])
            ++wrong;
        return true;
    }

private:
    std::vector<QString> m_expected;
};

void touch(const QString &path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
    if (file >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(file, "x", 1);
        ::close(file);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    std::vector<QString> paths;
    for (int i = 0; i < 6; ++i) {
        paths.push_back(root.path() + QStringLiteral("/f%1.txt").arg(i));
        QFile file(paths.back());
        if (!file.open(QIODevice::WriteOnly))
            return 1;
    }
    paths.push_back(root.path() + u'/');

    std::atomic<bool> writing{true};
    std::thread writer([&] {
        for (int turn = 0; writing; ++turn) {
            touch(paths[std::size_t(turn % 6)]);
            QThread::usleep(200);
        }
    });

    CProbeWindow window(paths);
    CProbeWindow other(paths);
    for (int round = 0; round < 60; ++round) {
        auto watch = std::make_unique<CFileWatch>();
        std::vector<int> ids;
        for (std::size_t i = 0; i < paths.size(); ++i)
            ids.push_back(watch->AddWatchItem(paths[i], i % 2 ? &window : &other, nullptr,
                                              round % 3 == 0, unsigned(i)));
        const QDeadlineTimer deadline(20);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents();
        if (round % 3 == 0) {
            watch->RemoveByHWND(&other);
        } else if (round % 3 == 1) {
            for (const int id : ids)
                watch->RemoveByHITM(id);
        }
        QCoreApplication::processEvents();
        watch.reset(); // whatever is left: the worker waits or reports
        QCoreApplication::processEvents();
    }
    writing = false;
    writer.join();

    const int notices = window.notices + other.notices;
    const int wrong = window.wrong + other.wrong;
    std::printf("file watch probe: %d notices, %d wrong\n", notices, wrong);
    return notices > 0 && wrong == 0 ? 0 : 1;
}
