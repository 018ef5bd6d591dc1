#include "ProjectTeardownFixture.h"

#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Project/Project.h"
#include "Platform/Heap/PrivateHeap.h"
#include "ProjectTestSupport.h"

namespace kvx::test {

ProjectTeardownFixture::ProjectTeardownFixture() = default;
ProjectTeardownFixture::~ProjectTeardownFixture() = default;

void ProjectTeardownFixture::SetUp()
{
    m_blocksBefore = EngineHeap()->blockCount();
    m_project = AttachedProject(Host());
    ASSERT_TRUE(m_project);
}

void ProjectTeardownFixture::TakeApart()
{
    if (!m_project)
        return;
    // Steps hold deleted objects and their holders: they go before the project lets go.
    m_project->ClearHistory(true, true);
    m_project->Detach();
    m_project.Release();
}

void ProjectTeardownFixture::TearDown()
{
    TakeApart();
    EXPECT_EQ(EngineHeap()->blockCount(), m_blocksBefore)
        << "the project left objects behind on the engine heap";
}

} // namespace kvx::test
