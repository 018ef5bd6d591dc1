// The project's chart interface as model objects ask it of their project: from the project's
// services where the factory serves them, the same project the object's factory answers.

#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Project/Project.h"
#include "DrawingBoard.h"
#include "Smorvale/Model/XProject.h"

namespace kvx::test::ChartProjectOfTest {

using ChartProjectOf = drawing_board::DrawingBoardFixture;

TEST_F(ChartProjectOf, AnswersTheProjectTheObjectBelongsTo)
{
    auto *own = static_cast<XChProject *>(project.Get());
    struct Row
    {
        const char *name;
        CDataUnknown *object;
    };
    const Row rows[] = {
        {"a box", boxes[0]},
        {"a box of the other sub-chart", boxes[1]},
        {"the chart", chart.Get()},
        {"the project itself", project.Get()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(model_services::ChartProjectOf(row.object), own);
        EXPECT_EQ(model_services::ChartProjectOf(static_cast<XObj *>(row.object)), own);
        EXPECT_EQ(model_services::ChartProjectOf(row.object),
                  dynamic_cast<XChProject *>(row.object->GetProject()))
            << "the services name the project the factory answers";
    }
    EXPECT_EQ(model_services::ChartProjectOf(static_cast<CDataUnknown *>(nullptr)), nullptr);
    EXPECT_EQ(model_services::ChartProjectOf(static_cast<XObj *>(nullptr)), nullptr);
}

} // namespace kvx::test::ChartProjectOfTest
