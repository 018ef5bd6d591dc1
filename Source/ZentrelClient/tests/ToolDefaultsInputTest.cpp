// The editing tools' default mouse and keys as a user meets them in the chart window, on a
// designed organisation: a double click with a tool that has none of its own (the zoom
// rectangle) on empty space, on a box not active, on the active box's text field (the text
// editor opens there) and on its picture field (the picture-field tool); "Show level" through
// the tool beyond the deepest level and below 1; the select tool's collapse button folding a
// branch in one step while a box that opens a sub-chart keeps its branch.

#include "TextEditTestSupport.h"

#include "Corvalin/Model/DoingScope.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBoxFieldHits.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "TessarinEdit/Tools/ToolDefaults.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "ZentrelClient/Controllers/ZTController.h"

#include <gtest/gtest.h>

namespace kvx::test::ToolDefaultsInputTest {

class ToolDefaultsInput : public TextEdit
{
protected:
    CZTBox *ShownBox(CPosition *position) const
    {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), position);
        return node ? node->AsBox() : nullptr;
    }
    /// A client point over a field of the box of `position` that does (`picture`) or does
    /// not show a picture, inside the window unless `anywhere`; (-1, -1) for none.
    QPoint FieldPoint(CPosition *position, bool picture, bool anywhere = false) const
    {
        CZTBox *box = ShownBox(position);
        if (!box)
            return {-1, -1};
        CDRect rect = box->GetRect(false);
        view->ABStoDP(rect);
        for (int y = int(rect.top) + 1; y < int(rect.bottom); y += 2)
            for (int x = int(rect.left) + 1; x < int(rect.right); x += 2) {
                CDPoint at(x, y);
                view->DPtoABS(at);
                CZTField *field = box->FieldHits().GetField(at, nullptr);
                if (field && (field->GetPicture() != nullptr) == picture &&
                    (anywhere || view->viewport()->rect().contains(x, y)))
                    return {x, y};
            }
        return {-1, -1};
    }
    void PickZoomRectangle()
    {
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoomRectangle));
        QApplication::processEvents();
        ASSERT_EQ(Tool(), CT_ZOOM_RECT);
    }
    /// The double click's own event (the zoom tool's press before it would track a drag of
    /// its own, which ends on the release without zooming).
    void DoubleClick(QPoint at)
    {
        sendMouse(*view, QEvent::MouseButtonDblClick, at);
        sendMouse(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
    CZTElement *Active() const { return view->GetSelection()->GetActiveElement(); }
    long Steps() const { return org.UndoCount(); }
};

TEST_F(ToolDefaultsInput, ADoubleClickClearsActivatesOrOpensTheEditorOfTheFieldUnderThePointer)
{
    CPosition *target = nullptr, *pictured = nullptr, *other = nullptr;
    for (CPosition *box : org.generator->Boxes()) {
        if (!target && FieldPoint(box, false).x() >= 0)
            target = box;
        else if (!pictured && FieldPoint(box, true, true).x() >= 0)
            pictured = box;
        else if (!other && ShownBox(box))
            other = box;
    }
    ASSERT_NE(target, nullptr) << "a designed box shows its name";
    ASSERT_NE(pictured, nullptr) << "a designed box shows its photo";
    ASSERT_NE(other, nullptr);
    struct Case
    {
        const char *name;
        CPosition *activeFirst;
        CPosition *clicked;
        enum { Empty, Text, Picture } on;
        int tool; ///< current afterwards
    };
    const Case cases[] = {
        {"empty space", target, target, Case::Empty, CT_SELECT},
        {"a box not active", other, target, Case::Text, CT_SELECT},
        {"the active box's text field", target, target, Case::Text, CT_TEXT_EDIT},
        {"the active box's picture field", pictured, pictured, Case::Picture, CT_PICTURE_FIELD},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (Tool() == CT_TEXT_EDIT)
            Click(EmptySpot()); // the editor closes
        PickZoomRectangle();
        // Shown in the window, as the user scrolls to it, and made active as a click would.
        view->Scrolling().ScrollToBox(ShownBox(c.clicked), false, false);
        QApplication::processEvents();
        view->SetActiveElement(ShownBox(c.activeFirst), true, true, true, true);
        const long steps = Steps();
        const QPoint at =
            c.on == Case::Empty ? EmptySpot() : FieldPoint(c.clicked, c.on == Case::Picture);
        ASSERT_GE(at.x(), 0);
        DoubleClick(at);
        EXPECT_EQ(Tool(), c.tool);
        if (c.tool == CT_TEXT_EDIT) {
            ASSERT_NE(EditedField(), nullptr);
            EXPECT_EQ(EditedField()->GetContentBox(), ShownBox(c.clicked))
                << "the editor opens on the double-clicked box's field";
            EXPECT_EQ(EditedField()->GetPicture(), nullptr);
        } else if (c.tool == CT_PICTURE_FIELD) {
            auto *field = dynamic_cast<CZTField *>(Active());
            ASSERT_NE(field, nullptr) << "the picture field is the tool's selection";
            EXPECT_NE(field->GetPicture(), nullptr);
            EXPECT_EQ(field->GetContentBox(), ShownBox(c.clicked));
        } else if (c.on != Case::Empty) {
            EXPECT_EQ(Active(), ShownBox(c.clicked)) << "made active";
        } else {
            EXPECT_TRUE(view->GetSelection()->IsEmpty());
        }
        EXPECT_EQ(Steps(), steps) << "a double click changes nothing of the chart";
    }
}

TEST_F(ToolDefaultsInput, ShowLevelBeyondTheDeepestExpandsEveryBoxAndBelowOneDoesNothing)
{
    CZTController *tool = view->Viewport().GetController();
    ASSERT_NE(tool, nullptr);
    const int levels = view->GetTessarin()->GetLevelCount();
    ASSERT_GE(levels, 3);
    const auto collapsed = [&] {
        int count = 0;
        for (CPosition *position : org.generator->Boxes())
            if (CZTBox *box = ShownBox(position); box && box->IsCollapsed())
                ++count;
        // The boxes below a collapsed one are not shown: count through the model too.
        for (CPosition *position : org.generator->Boxes())
            if (!ShownBox(position))
                ++count;
        return count;
    };
    ASSERT_EQ(collapsed(), 0);
    const long before = Steps();
    for (const int level : {levels + 1, 0, -3}) {
        SCOPED_TRACE(level);
        tool->ShowLevels(level);
        EXPECT_EQ(Steps(), before) << "nothing to change, no step";
        EXPECT_EQ(collapsed(), 0);
    }
    tool = view->Viewport().GetController();
    tool->ShowLevels(2);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_GT(collapsed(), 0);
    EXPECT_EQ(NewestStep(), QStringLiteral("Show level"));
    for (const int level : {0, -1}) {
        view->Viewport().GetController()->ShowLevels(level);
        EXPECT_EQ(Steps(), before + 1) << level;
    }
    view->Viewport().GetController()->ShowLevels(levels + 1);
    EXPECT_EQ(Steps(), before + 2) << "one step";
    EXPECT_EQ(collapsed(), 0) << "beyond the deepest every box is expanded";
    EXPECT_TRUE(view->GetSelection()->IsEmpty());
}

/// A client point of the window where the hit test answers `type` on the box of `position`;
/// (-1, -1) for none.
QPoint buttonPoint(CZentrelView &view, CZTBox *box, int type)
{
    if (!box)
        return {-1, -1};
    CDRect rect = box->GetRect(false);
    view.ABStoDP(rect);
    for (int y = int(rect.top) - 20; y < int(rect.bottom) + 20; ++y)
        for (int x = int(rect.left) - 20; x < int(rect.right) + 20; ++x) {
            CDPoint at(x, y);
            view.DPtoABS(at);
            CHitTestInfo hit;
            if (view.viewport()->rect().contains(x, y) &&
                CControllerChart::HitTest(&view, at, hit) && hit.GetHitElement() == box &&
                hit.GetHitType() == type)
                return {x, y};
        }
    return {-1, -1};
}

TEST_F(ToolDefaultsInput, TheSelectToolsCollapseButtonFoldsInOneStepButNotABoxThatOpensASubChart)
{
    ASSERT_EQ(Tool(), CT_SELECT);
    // A manager whose collapse button shows in the window, and another manager below the
    // top that will open a sub-chart of its branch.
    CPosition *opening = nullptr, *folding = nullptr;
    for (CPosition *position : org.generator->Boxes())
        if (!folding && !XChPosition::ChildrenOf(position).empty() &&
            buttonPoint(*view, ShownBox(position), htCollapse).x() >= 0)
            folding = position;
    for (CPosition *position : org.generator->Boxes())
        if (!opening && position != folding && position != org.generator->Boxes().front() &&
            XChPosition::ChildrenOf(position).size() >= 2 && ShownBox(position))
            opening = position;
    ASSERT_NE(opening, nullptr);
    ASSERT_NE(folding, nullptr);
    long steps = Steps();
    const QPoint fold = buttonPoint(*view, ShownBox(folding), htCollapse);
    Click(fold);
    ASSERT_NE(ShownBox(folding), nullptr);
    EXPECT_TRUE(ShownBox(folding)->IsCollapsed());
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(NewestStep(), QStringLiteral("Collapse"));
    EXPECT_EQ(Active(), ShownBox(folding));
    Click(buttonPoint(*view, ShownBox(folding), htExpand));
    EXPECT_FALSE(ShownBox(folding)->IsCollapsed());
    EXPECT_EQ(Steps(), steps + 2);

    {
        CDoingScope step(org.project);
        XPtr<XChSubChart> linked;
        ASSERT_TRUE(opening->CreateSubChart(&linked, true));
    }
    QApplication::processEvents();
    CZTBox *withSubChart = ShownBox(opening);
    ASSERT_NE(withSubChart, nullptr);
    ASSERT_NE(withSubChart->GetChildSubChart(), nullptr);
    steps = Steps();
    if (const QPoint button = buttonPoint(*view, withSubChart, htCollapse); button.x() >= 0)
        Click(button);
    EXPECT_FALSE(ShownBox(opening)->IsCollapsed());
    CZTController *tool = view->Viewport().GetController();
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->ToolDefaults().SetBranchCollapsed(*ShownBox(opening), true));
    EXPECT_FALSE(ShownBox(opening)->IsCollapsed());
    EXPECT_EQ(Steps(), steps) << "no step";
}

} // namespace kvx::test::ToolDefaultsInputTest
