#pragma once

// CProjectMode: the one state that says how a project works at the moment: how deep batches
// nest, and the switches that steps, undo, copies and the end of a step turn on for a while.
// Scoped changes go through CProjectModeGuard, which puts the previous value back however
// the scope ends.

#include <cstdint>

namespace kvx {

enum class EProjectMode : std::uint32_t {
    TemporaryWork = 1u << 0,   ///< changes are made without records (temporary objects)
    Muted = 1u << 1,           ///< notices are not collected into the update information
    UndoRan = 1u << 2,         ///< an undo or redo ran inside the current outermost step
    Finalising = 1u << 3,      ///< the project is being given up
    Undoable = 1u << 4,        ///< the current outermost step may be undone
    InUndo = 1u << 5,          ///< an undo or redo is being played: commands are refused
    InternalUpdate = 1u << 6,  ///< the project updates its charts itself: nothing records
    EndingStep = 1u << 7,      ///< the outermost step's end is running
    Classifying = 1u << 8,     ///< the step's changes are classified: no doing is current
    MarkedCopy = 1u << 9,      ///< a copy of marked objects runs: the visit leaves out formats
    CopyingRecords = 1u << 10, ///< copied records take their sources' persons: none is made
    TrackReplay = 1u << 11,    ///< tracked changes are replayed: objects leave side effects out
    UndoLocked = 1u << 12,     ///< the undo lock is set: nothing goes into the history
};

class CProjectMode
{
public:
    bool Has(EProjectMode mode) const { return (m_modes & bit(mode)) != 0; }
    /// Switches `mode` on or off; answers whether it was on.
    bool Set(EProjectMode mode, bool on)
    {
        const bool was = Has(mode);
        m_modes = on ? (m_modes | bit(mode)) : (m_modes & ~bit(mode));
        return was;
    }

    /// Batches nest; the project records and announces nothing while one is open.
    bool IsInBatch() const { return m_batchDepth > 0; }
    int BatchDepth() const { return m_batchDepth; }
    /// Answers the depth before the batch.
    int EnterBatch() { return m_batchDepth++; }
    /// Answers the depth after the batch; nothing happens outside a batch.
    int LeaveBatch() { return m_batchDepth > 0 ? --m_batchDepth : 0; }

private:
    static std::uint32_t bit(EProjectMode mode) { return static_cast<std::uint32_t>(mode); }

    std::uint32_t m_modes = 0;
    int m_batchDepth = 0;
};

/// Switches a mode on (or off) for the life of the scope.
class CProjectModeGuard
{
public:
    CProjectModeGuard(CProjectMode &state, EProjectMode mode, bool on = true)
        : m_state(state)
        , m_mode(mode)
        , m_was(state.Set(mode, on))
    {}
    ~CProjectModeGuard() { m_state.Set(m_mode, m_was); }
    CProjectModeGuard(const CProjectModeGuard &) = delete;
    CProjectModeGuard &operator=(const CProjectModeGuard &) = delete;

private:
    CProjectMode &m_state;
    EProjectMode m_mode;
    bool m_was;
};

} // namespace kvx
