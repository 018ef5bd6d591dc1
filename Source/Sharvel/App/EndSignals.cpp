#include "Sharvel/App/EndSignals.h"

#include <QtCore/QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

namespace kvx {
namespace {

/// The pipe the handler writes into and the event loop reads: [0] read, [1] write.
int endSignalPipe[2] = {-1, -1};

void onEndSignal(int)
{
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(endSignalPipe[1], &byte, 1);
}

} // namespace

CEndSignals::CEndSignals(std::function<void()> onEnd)
    : m_onEnd(std::move(onEnd))
{
    if (endSignalPipe[0] >= 0 || ::pipe2(endSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(endSignalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        char byte = 0;
        while (::read(endSignalPipe[0], &byte, 1) > 0) {
        }
        if (m_onEnd)
            m_onEnd();
    });
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &m_formerTerm);
    ::sigaction(SIGINT, &action, &m_formerInterrupt);
}

CEndSignals::~CEndSignals()
{
    if (!m_notifier)
        return;
    ::sigaction(SIGTERM, &m_formerTerm, nullptr);
    ::sigaction(SIGINT, &m_formerInterrupt, nullptr);
    m_notifier.reset();
    ::close(endSignalPipe[0]);
    ::close(endSignalPipe[1]);
    endSignalPipe[0] = endSignalPipe[1] = -1;
}

} // namespace kvx
