#pragma once

// CUndoKeeper: what a tracked doing keeps of its step: the live undo step that rejecting and
// replaying play, and the step's stored form in two parts (a head and a body, the doing's
// fields 17 and 49). The stored form is kept as the bytes it was given; a live step is only
// ever made from a step the tracking recorded in this session, never from stored bytes, whose
// records would name objects by address.

#include "Corvalin/Tracking/SelfDestroyDoing.h"

#include <QByteArray>

namespace kvx {

class CChangeMap;
class CDoing;

class CUndoKeeper
{
public:
    /// The live step; null when the keeper holds none (a doing read from a file).
    CDoing *LiveStep() const { return m_live.Get(); }
    /// Holds a copy of the records of a closed step as the live step; false (nothing kept)
    /// when it already holds one or the step holds no records.
    bool TakeLive(const CDoing &step);
    /// Shares the live step with another holder.
    const CSelfDestroyDoing &LiveHold() const { return m_live; }

    const QByteArray &Head() const { return m_head; }
    void SetHead(const QByteArray &head) { m_head = head; }
    const QByteArray &StoredForm() const { return m_body; }
    void SetStoredForm(const QByteArray &body) { m_body = body; }
    /// Splits a whole undo buffer into the head and body of its stored form. Answers false,
    /// nothing split, for a buffer that cannot be read as one: every buffer for now.
    bool Split(const void *data, int count, QByteArray &head, QByteArray &body) const;

    /// Adds what the live step changed to `changes`.
    void CollectChanges(CChangeMap &changes) const;
    /// Lets the live step go and forgets the stored form.
    void Clear();

private:
    CSelfDestroyDoing m_live;
    QByteArray m_head;
    QByteArray m_body;
};

} // namespace kvx
