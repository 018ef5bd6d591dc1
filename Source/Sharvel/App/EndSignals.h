#pragma once
// CEndSignals: a request from outside to end the program (SIGTERM, as the desktop session
// sends it when it ends; SIGINT, a terminal's interrupt) answered on the user-interface
// thread as the user's own close of the main window is: `onEnd` runs from the event loop, so
// that modified charts are asked about and the workspace is kept as at any other exit. The
// signal itself only writes a byte into a pipe the event loop watches. One at a time per
// process; the handlers before it come back when it goes.

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace kvx {

class CEndSignals
{
public:
    explicit CEndSignals(std::function<void()> onEnd);
    ~CEndSignals();
    CEndSignals(const CEndSignals &) = delete;
    CEndSignals &operator=(const CEndSignals &) = delete;

    /// Whether the signals are watched (false when the pipe could not be made).
    bool IsWatching() const { return m_notifier != nullptr; }

private:
    std::function<void()> m_onEnd;
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_formerTerm = {};
    struct sigaction m_formerInterrupt = {};
};

} // namespace kvx
