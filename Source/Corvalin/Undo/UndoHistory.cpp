#include "Corvalin/Undo/UndoHistory.h"

#include <utility>

namespace kvx {

namespace {

XPtr<CDoing> makeDoing()
{
    XPtr<CDoing> doing;
    doing.Assign(new CDoing);
    return doing;
}

// Marks a replay for its duration, so that the changes it makes are not recorded again.
class ReplayScope
{
public:
    explicit ReplayScope(bool &flag)
        : m_flag(flag)
        , m_was(flag)
    {
        m_flag = true;
    }
    ~ReplayScope() { m_flag = m_was; }

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

CUndoHistory::CUndoHistory() = default;

CUndoHistory::~CUndoHistory()
{
    if (m_current) {
        m_current->Seal();
        m_current->Execute(dmFree);
    }
    ClearHistory(true, true);
}

void CUndoHistory::freeList(std::deque<XPtr<CDoing>> &list)
{
    std::deque<XPtr<CDoing>> taken = std::move(list);
    list.clear();
    for (auto &doing : taken)
        doing->Execute(dmFree);
}

void CUndoHistory::ClearHistory(bool undo, bool redo)
{
    if (undo)
        freeList(m_undo);
    if (redo)
        freeList(m_redo);
}

int CUndoHistory::OpenStep(std::intptr_t code, bool undoable)
{
    if (m_depth++ == 0) {
        m_code = code;
        m_undoable = undoable;
        m_current = m_batch > 0 ? XPtr<CDoing>() : makeDoing();
    }
    return m_depth;
}

void CUndoHistory::StopRecording()
{
    if (m_depth == 0)
        return;
    m_unrecorded = true;
    if (XPtr<CDoing> doing = std::move(m_current)) {
        m_current.Release();
        doing->Seal();
        doing->Execute(dmFree);
    }
}

void CUndoHistory::rollBack(XPtr<CDoing> doing)
{
    doing->Seal();
    {
        ReplayScope replay(m_replaying);
        doing->Execute(dmUndo);
    }
    doing->Execute(dmFree);
}

int CUndoHistory::CloseStep(int result)
{
    if (m_depth == 0)
        return 0;
    if (--m_depth > 0)
        return m_depth;
    XPtr<CDoing> doing = std::move(m_current);
    m_current.Release();
    if (std::exchange(m_unrecorded, false)) {
        ClearHistory(true, true);
        return 0;
    }
    if (!doing)
        return 0; // a batch keeps no history
    if (IsFailure(result)) {
        rollBack(std::move(doing));
        return 0;
    }
    const bool keep = m_undoable && m_undoEnabled;
    if (doing->Seal() || doing->HasRecords()) {
        freeList(m_redo);
        m_undo.push_front(std::move(doing));
        if (!keep)
            freeList(m_undo);
    } else if (!keep) {
        ClearHistory(true, true);
    }
    return 0;
}

bool CUndoHistory::JoinNewest()
{
    if (m_depth > 0 || m_replaying || m_undo.size() < 2)
        return false;
    if (!m_undo[1]->Absorb(*m_undo[0]))
        return false;
    m_undo.pop_front();
    return true;
}

int CUndoHistory::UndoRedo(int n)
{
    if (m_batch > 0)
        return -4;
    ReplayScope replay(m_replaying);
    // Changes recorded but not committed as a step are rolled back first.
    if (m_current) {
        XPtr<CDoing> pending = std::move(m_current);
        m_current.Release();
        pending->Seal();
        pending->Execute(dmUndo);
        pending->Execute(dmFree);
    }
    for (; n < 0 && !m_undo.empty(); ++n) {
        XPtr<CDoing> doing = m_undo.front();
        m_undo.pop_front();
        doing->Execute(dmUndo);
        m_redo.push_front(std::move(doing));
    }
    for (; n > 0 && !m_redo.empty(); --n) {
        XPtr<CDoing> doing = m_redo.front();
        m_redo.pop_front();
        doing->Execute(dmRedo);
        m_undo.push_front(std::move(doing));
    }
    if (m_depth > 0 && !m_unrecorded)
        m_current = makeDoing();
    return 0;
}

void CUndoHistory::BeginBatch()
{
    if (m_batch++ == 0)
        ClearHistory(true, true);
}

void CUndoHistory::EndBatch()
{
    if (m_batch > 0)
        --m_batch;
}

} // namespace kvx
