// Background link requests under the thread sanitizer: a program of its own, built with
// -fsanitize=thread around the link opener's sources (scripts/tsan-probe.sh). Each request
// fails (a launcher that refuses every address, or a link nothing opens), so its worker queues
// the helper's error to the user-interface thread and gives its reference back. The helper
// counts its errors in a plain integer: only the user-interface thread may touch it. The
// event loop runs until every error has arrived and only the probe's own reference is left.
// Exit code 0 when every request reported once on the user-interface thread, 1 when not; the
// sanitizer's own exit code when it saw a race.

#include "Tessarin/Services/ExShellExecute.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "Tessarin/Services/ILinkOpenerHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <atomic>
#include <cstdio>

namespace {

using namespace kvx;

// Refuses every address; counts the calls (they come from the workers).
class RefusingLauncher final : public ILinkLauncher
{
public:
    bool openUrl(const QUrl &) override
    {
        m_calls.fetch_add(1);
        return false;
    }
    int calls() const { return m_calls.load(); }

private:
    std::atomic<int> m_calls{0};
};

// Counts the errors it is shown, without a lock: they must all come on the user-interface
// thread, as the probe's reads do.
class CountingHelper final : public ILinkOpenerHelper
{
public:
    int OpenUnhandledLink(const QString &, int, EnProto) override { return 0; }

    int ShowLinkError(int kind, const QString &text) override
    {
        ++m_errors;
        if (kind != 0 || text != QStringLiteral("Unable to open link."))
            ++m_wrong;
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++m_offThread;
        return 1;
    }

    int errors() const { return m_errors; }
    int wrong() const { return m_wrong; }
    int offThread() const { return m_offThread; }

    /// The references held now (asked through the count itself).
    unsigned long references()
    {
        const unsigned long count = AddRef() - 1;
        Release();
        return count;
    }

private:
    int m_errors = 0;
    int m_wrong = 0;
    int m_offThread = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RefusingLauncher launcher;
    auto *helper = new CountingHelper;
    const QString links[] = {QStringLiteral("http://example.com/page"),
                             QStringLiteral("zentrel:box=3")};
    constexpr int kRounds = 50;
    int started = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const QString &link : links)
            started += ExShellExecute(link, 1, 1, QString{}, 0, helper, &launcher);
        // Some rounds' errors arrive while later workers still run.
        if (round % 5 == 0)
            QCoreApplication::processEvents();
    }
    const QDeadlineTimer deadline(30000);
    while (!(helper->errors() == started && helper->references() == 1) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    const bool ok = started == kRounds * 2 && helper->errors() == started &&
                    helper->wrong() == 0 && helper->offThread() == 0 &&
                    helper->references() == 1 && launcher.calls() == kRounds;
    std::printf("requests %d errors %d wrong %d off-thread %d references %lu launched %d\n",
                started, helper->errors(), helper->wrong(), helper->offThread(),
                helper->references(), launcher.calls());
    helper->Release();
    return ok ? 0 : 1;
}
