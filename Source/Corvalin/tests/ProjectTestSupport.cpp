#include "ProjectTestSupport.h"

#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

namespace kvx::test {

XPtr<CProject> AttachedProject(XIFHolder *holder)
{
    XPtr<CProject> project = CProject::MakeProject(holder);
    EXPECT_TRUE(project->Attach());
    return project;
}

long UndoSteps(CProject &project)
{
    XPtr<XIterator> steps;
    project.GetUndoSteps(&steps);
    return steps ? steps->Count() : 0;
}

bool Holds(CDataUnknown &holder, int classId, int id)
{
    XPtr<XObj> found;
    return holder.FindChild(classId, id, &found) && found;
}

} // namespace kvx::test
