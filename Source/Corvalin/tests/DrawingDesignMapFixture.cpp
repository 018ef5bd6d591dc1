#include "DrawingDesignMapFixture.h"

#include "Corvalin/Model/ClassIds.h"
#include "ProjectTestSupport.h"

namespace kvx::test::design_map {

void DrawingDesignMapFixture::SetUp()
{
    project = AttachedProject();
    ASSERT_TRUE(project);
    XPtr<XObj> found;
    ASSERT_TRUE(project->FindChild(ciDesignMap, ciDrawing, &found));
    map.Assign(dynamic_cast<CDesignMap *>(found->AsDataUnknown()));
    ASSERT_TRUE(map);
}

} // namespace kvx::test::design_map
