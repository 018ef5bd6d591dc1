#pragma once

// CStepEndWorker: the work a project does once, when its outermost undo step closes, for the
// positions the chart code noted during the step (positions being deleted or taken out of
// their place, and whether they had a sub-chart link then). The notes of one step never carry
// over into the next: Run hands them on and forgets them.

#include <functional>
#include <map>
#include <vector>

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDataUnknown;
class CProject;

class CStepEndWorker
{
public:
    /// One note on a position.
    struct Note
    {
        bool deleting = false; ///< the position is being deleted (else taken out of its place)
        bool hadLink = false;  ///< the position had a sub-chart link when noted
    };
    /// What the sub-chart upkeep does with the notes of one step, position by position.
    using Processor = std::function<void(CDataUnknown *position, const std::vector<Note> &notes)>;

    explicit CStepEndWorker(CProject &project);
    ~CStepEndWorker();
    CStepEndWorker(const CStepEndWorker &) = delete;
    CStepEndWorker &operator=(const CStepEndWorker &) = delete;

    /// Notes a position. Nothing is noted for an object without a factory, while an undo or
    /// redo runs, or while changes are tracked.
    void NotePosition(CDataUnknown *position, bool deleting, bool hadLink);
    /// Hands every noted position to the processor once, then forgets all notes.
    void Run();
    /// The number of positions noted in the running step.
    std::size_t NotedCount() const { return m_notes.size(); }
    void SetProcessor(Processor processor) { m_processor = std::move(processor); }

private:
    struct Noted
    {
        XPtr<CDataUnknown> position; ///< held until the notes are handed on
        std::vector<Note> notes;
    };

    CProject &m_project;
    std::map<CDataUnknown *, Noted> m_notes;
    Processor m_processor;
};

} // namespace kvx
