// The program's services found through its application's context, as a panel asks for them:
// the navigation the program registers answers the sub-chart of the view the user works in.

#include "ProgramFrameTestSupport.h"

#include "Panovex/App/Navigation.h"
#include "Smorvale/Model/XIFHolder.h"
#include "TessarinEdit/View/ZTView.h"

#include <gtest/gtest.h>

namespace kvx::test::ServiceContextProgramTest {

class ServiceContextProgram : public CProgramFrameFixture
{};

TEST_F(ServiceContextProgram, TheNavigationFoundThroughTheContextFollowsTheTabShown)
{
    XChartApp &asked = *app;
    INavigation *navigation = asked.Services().Find<INavigation>();
    ASSERT_NE(navigation, nullptr) << "the program registers its navigation";
    EXPECT_EQ(asked.getINavigation(), navigation);
    for (const int page : {0, 1, 0}) {
        SCOPED_TRACE(page);
        CZTView *shown = ShowPage(page);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->GetXSubChart(), nullptr);
        EXPECT_EQ(navigation->getActiveSubchart(), shown->GetXSubChart());
    }
}

} // namespace kvx::test::ServiceContextProgramTest
