#pragma once

// CDeleteItemPostStep: once a tracked deletion goes on as a change of its own, its doings are
// briefly undone (newest last first) and redone (in order), untracked: while the deleted
// objects are back, each doing writes the information about them (field 81) and keeps the
// shared formats they use. A deletion of boxes made of a single doing is left as it is, and so
// is one whose doings all hold their information already.

namespace kvx {

class CTrackItem;

class CDeleteItemPostStep
{
public:
    enum class EResult {
        NotADeletion,
        NotNeeded,
        Captured,
    };

    explicit CDeleteItemPostStep(CTrackItem &item)
        : m_item(item)
    {}
    EResult Run();
    /// Doings whose information the last Run wrote.
    int Written() const { return m_written; }

private:
    CTrackItem &m_item;
    int m_written = 0;
};

} // namespace kvx
