// The select tool's hover in the program's own window: over a field of a box the status bar's
// first pane shows the field's text (its name and type), over empty chart space it is cleared.

#include "ProgramFrameTestSupport.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QLabel>

namespace kvx::test::HandleEditStatusTest {

using HandleEditStatus = CProgramFrameFixture;

/// A point of the view over a field with a status text, and that text; none. Only the boxes
/// in sight are searched.
std::optional<std::pair<QPoint, QString>> fieldPoint(CZentrelView &view)
{
    std::vector<CZTGroupBox *> boxes;
    CControllerChart::Elements(&view)->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->AsBox())
                static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        7, &boxes);
    const QRect port = view.viewport()->rect().adjusted(4, 4, -4, -4);
    for (CZTGroupBox *box : boxes) {
        CDRect drawn = box->GetDrawRect();
        view.ABStoDP(drawn);
        const QRect rect = QRect(QPoint(int(drawn.left), int(drawn.top)),
                                 QPoint(int(drawn.right), int(drawn.bottom)))
                               .intersected(port);
        for (int y = rect.top(); y < rect.bottom(); y += 3)
            for (int x = rect.left(); x < rect.right(); x += 3) {
                CDPoint at(x, y);
                view.DPtoABS(at);
                CHitTestInfo info;
                if (!CControllerChart::HitTest(&view, at, info) || !info.GetHitElement())
                    continue;
                auto *record = dynamic_cast<CBoxHitTestInfo *>(info.GetElHitTestInfo());
                CZTLabel *label = record ? record->m_element : nullptr;
                if (!label || label->GetType() != zteField)
                    continue;
                const QString text = static_cast<CZTField *>(label)->GetStatusBarString();
                if (!text.isEmpty())
                    return std::make_pair(QPoint(x, y), text);
            }
    }
    return std::nullopt;
}

TEST_F(HandleEditStatus, AFieldUnderTheMouseShowsItsTextAndEmptySpaceClearsIt)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    auto *tool = dynamic_cast<CSelectController *>(view->Viewport().GetController());
    ASSERT_NE(tool, nullptr);
    auto *pane = main->findChild<QLabel *>(QStringLiteral("0"));
    ASSERT_NE(pane, nullptr) << "the status bar's first pane";
    const std::optional<std::pair<QPoint, QString>> field = fieldPoint(*view);
    ASSERT_TRUE(field) << "a field with a status text in sight";

    EXPECT_TRUE(tool->UpdateHoverCursor(field->first, Qt::NoModifier));
    EXPECT_EQ(pane->text(), field->second);

    // Below every box: nothing under the mouse.
    const QPoint empty(2, view->viewport()->height() - 3);
    EXPECT_FALSE(tool->UpdateHoverCursor(empty, Qt::NoModifier));
    EXPECT_TRUE(pane->text().isEmpty()) << pane->text().toStdString();
}

} // namespace kvx::test::HandleEditStatusTest
