#include "ZentrelClient/Model/StepContinuation.h"

#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>

namespace kvx {

namespace {

/// The `index`th step of the undo list, newest first; none.
XPtr<XObj> stepContinuationStep(XChProject *project, int index)
{
    XPtr<XIterator> steps;
    if (!project || !project->GetUndoSteps(&steps) || !steps)
        return {};
    XPtr<XObj> step;
    for (int i = 0; i <= index; ++i)
        if (!steps->Next(step))
            return {};
    return step;
}

} // namespace

void CStepContinuation::Offer(XChProject *project, const std::vector<XObj *> &objects)
{
    Clear();
    m_step = stepContinuationStep(project, 0);
    if (!m_step)
        return;
    for (XObj *object : objects)
        if (object)
            m_objects.push_back(object);
    if (m_objects.empty())
        m_step.Release();
}

bool CStepContinuation::Continue(XChProject *project, XObj *object)
{
    if (!m_step || !project || !IsOffered(object))
        return false;
    if (stepContinuationStep(project, 1) != m_step) {
        // Another step came between, or the offered one was undone: the offer is over.
        Clear();
        return false;
    }
    if (!project->JoinNewestSteps())
        return false;
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
    if (m_objects.empty())
        Clear();
    return true;
}

bool CStepContinuation::IsOffered(const XObj *object) const
{
    return object && std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

void CStepContinuation::Clear()
{
    m_step.Release();
    m_objects.clear();
}

} // namespace kvx
