#include "Corvalin/Project/StepEndWorker.h"

#include <utility>

#include "Corvalin/Project/Project.h"

namespace kvx {

CStepEndWorker::CStepEndWorker(CProject &project)
    : m_project(project)
{}

CStepEndWorker::~CStepEndWorker() = default;

void CStepEndWorker::NotePosition(CDataUnknown *position, bool deleting, bool hadLink)
{
    if (!position || !position->GetFactory() || m_project.IsInUndoRedo() ||
        m_project.IsTrackingOn())
        return;
    Noted &noted = m_notes[position];
    if (!noted.position)
        noted.position = XPtr<CDataUnknown>(position);
    noted.notes.push_back({deleting, hadLink});
}

void CStepEndWorker::Run()
{
    // Taken out first: positions noted while the processor works belong to the next pass.
    std::map<CDataUnknown *, Noted> notes = std::exchange(m_notes, {});
    if (!m_processor)
        return;
    for (auto &[position, noted] : notes)
        m_processor(noted.position.Get(), noted.notes);
}

} // namespace kvx
