// A multi-record box on the chart view: a click on one of its inner boxes first selects the
// box itself, a second click enters the inner mode with that inner box active, and a click
// outside the box leaves the mode.

#include "ChartViewTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Tessarin/tests/BoxSizingSupport.h"
#include "Tessarin/tests/RecordBoxSupport.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace kvx::test::ChartViewMultiRecordTest {

/// What the chart has under a client point of the view (an inner box is answered itself).
CZTElement *innerAt(CZTView &view, QPoint at)
{
    CDPoint point(at.x(), at.y());
    view.DPtoABS(point);
    CViewInfo info(view);
    CHitTestInfo hit;
    view.GetTessarin()->HitTest(point, hit, &info, nullptr);
    return hit.GetHitElement();
}

/// A measured organisation whose boxes show a team name over a sub-box with the surname (the
/// records' part), in a view.
struct CRecordView
{
    boxsizing::CSizedOrganisation sized{16, COrgGenerator::EShape::Organisation, 6};
    std::unique_ptr<CZTView> view = std::make_unique<CZTView>();
    ~CRecordView() { view.reset(); }
};

TEST(ChartViewMultiRecord, InnerBoxesEnterAndLeaveTheInnerMode)
{
    CRecordView shown;
    ASSERT_TRUE(shown.sized.ready);
    ASSERT_TRUE(shown.sized.ApplyTeamOverSurname());
    // Three leaves of one manager shown as the records of one box (the user's edit).
    std::vector<CPosition *> members =
        recordboxes::ThreeLeavesOfOneBox(*shown.sized.org.generator);
    ASSERT_EQ(members.size(), 3u);
    recordboxes::MakeOneRecordBox(shown.sized.org.project.Get(), *shown.sized.org.generator,
                                  members);
    CPosition *manager = members.front();
    CZTView &view = *shown.view;
    view.resize(420, 320);
    view.show();
    view.SetFitOnNavigate(false);
    view.OnInitialUpdate();
    view.Init(shown.sized.org.subChart.Get());
    view.ClearSelection(false, false, false);
    CZTBox *multi = dynamic_cast<CZTBox *>(view.GetTessarin()->Finder().FindBox(manager, 7));
    ASSERT_TRUE(multi && multi->IsMultiRecord());
    view.Navigate(multi, true);

    // A point over an inner box of it.
    ASSERT_FALSE(multi->GetMRBChildList().IsEmpty()) << "the box shows its records";
    CDRect rect = multi->GetDrawRect();
    view.ABStoDP(rect);
    QPoint inner;
    CZTBox *innerBox = nullptr;
    for (CZTBox *record : multi->GetMRBChildList()) {
        if (innerBox || record->IsIntermediate())
            continue;
        CDRect area = record->GetRect(false);
        view.ABStoDP(area);
        const QPoint at(int((area.left + area.right) / 2), int((area.top + area.bottom) / 2));
        if (innerAt(view, at) == record) {
            innerBox = record;
            inner = at;
        }
    }
    ASSERT_NE(innerBox, nullptr) << "the box shows its records";

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, inner);
    EXPECT_TRUE(view.GetSelection()->IsSelect(multi)) << "the first click selects the box";
    EXPECT_EQ(view.GetViewMode(), CZTView::vmNormal);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, inner);
    EXPECT_EQ(view.GetViewMode(), CZTView::vmMultiRecordInner) << "the second enters the mode";
    EXPECT_EQ(view.GetFocusedMRB(), multi);
    EXPECT_EQ(view.GetSelection()->GetActiveElement(), innerBox);

    // Outside the box: the mode ends and the selection is cleared.
    const QPoint outside(int(rect.left) - 40 > 2 ? int(rect.left) - 40 : int(rect.right) + 40,
                         int(rect.bottom) + 60);
    ASSERT_EQ(innerAt(view, outside), nullptr) << "empty chart area";
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, outside);
    EXPECT_EQ(view.GetViewMode(), CZTView::vmNormal);
    EXPECT_EQ(view.GetFocusedMRB(), nullptr);
    EXPECT_TRUE(view.GetSelection()->IsEmpty());
}

} // namespace kvx::test::ChartViewMultiRecordTest
