// Field Borders in the program's own window, as a user reaches it: boxes selected with
// clicks, the Home tab's Field Borders command (its ribbon button) opening the list of the
// nine choices, a row clicked. The cells of the selected boxes' fields take the choice's edges
// in one undoable step "field border" (All Borders every edge, Top Border only the top edge,
// Thick Outside Borders thick outer edges, Outside Borders no inner edge, No Border none); the
// box left out keeps its cells as they were; one undo puts every edge back; the field being
// edited in place takes the borders and keeps them when the edit ends; with nothing selected
// the command is disabled.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/Editors/FieldEditLayout.h"
#include "Widgora/Pickers/ValueListPopup.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>

#include <array>
#include <functional>
#include <vector>

namespace kvx::test::FieldBordersTest {

using nmZTUI::Popup::CValueListPopup;

/// The border kinds of one cell's edges: left, top, right, bottom.
using SEdges = std::array<int, 4>;

class FieldBorders : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        view->setFocus();
        QCoreApplication::processEvents();
        std::vector<CZTGroupBox *> boxes;
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            7, &boxes);
        for (CZTGroupBox *box : boxes)
            if (Inside(box) && Edges(box->GetRecord()).size() >= 2)
                shown.emplace_back(box->GetRecord());
        ASSERT_GE(shown.size(), 3u) << "three boxes with fields in the window";
    }
    void TearDown() override
    {
        shown.clear();
        CProgramFrameFixture::TearDown();
    }

    QPoint Centre(XChPosition *position)
    {
        CZTGroupBox *box = CControllerChart::FindBox(view, position);
        if (!box)
            return {-1, -1};
        CDRect rect = box->GetDrawRect();
        view->ABStoDP(rect);
        return {int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)};
    }
    bool Inside(CZTGroupBox *box)
    {
        CDRect rect = box->GetDrawRect();
        view->ABStoDP(rect);
        return view->viewport()->rect().adjusted(10, 10, -10, -10).contains(
            QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)));
    }
    void Click(XChPosition *position, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, Centre(position));
        QCoreApplication::processEvents();
    }
    /// The edges of the cell of each text field the box of `position` shows now.
    std::vector<SEdges> Edges(XChPosition *position)
    {
        std::vector<SEdges> out;
        CZTGroupBox *node = CControllerChart::FindBox(view, position);
        CZTBox *box = node ? node->AsBox() : nullptr;
        if (!box)
            return out;
        CZTBoxFields walk(*box);
        for (CZTLabel *label = walk.GetFirstField(); label;
             label = walk.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
            auto *field = dynamic_cast<CZTField *>(label);
            CFieldEditLayout layout;
            if (!field || field->IsPicture() || !layout.Make(field, box))
                continue;
            SEdges edges{};
            for (int edge = 1; edge <= 4; ++edge) {
                CBoxStyle style(CBoxStyle::AllMembers);
                edges[std::size_t(edge - 1)] =
                    layout.GetSetBorder(style, edge, true) ? style.m_borderStyle : -1;
            }
            out.push_back(edges);
        }
        return out;
    }
    int Check(unsigned command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        const nmZTUI::Commands::CCmdUIState state = main->Commands().UpdateAction(command);
        return state.m_bEnabled ? state.m_nCheck : -1;
    }
    /// Field Borders pressed, then the list's row `row` clicked; false when no list showed.
    bool Choose(int row)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        if (!main->SendCommand(nmCommand::kFieldBorderStyle))
            return false;
        QCoreApplication::processEvents();
        CValueListPopup *list = nullptr;
        const bool shownList = QTest::qWaitFor(
            [&] {
                list = main->findChild<CValueListPopup *>(
                    QStringLiteral("styleList%1").arg(nmCommand::kFieldBorderStyle));
                return list && list->isVisible();
            },
            2000);
        if (!shownList || list->RowCount() != 9)
            return false;
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->RowRect(row).center());
        QCoreApplication::processEvents();
        return true;
    }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }
    QString LastStep()
    {
        const std::vector<QString> names = undoNames(document->GetModel().GetProject());
        return names.empty() ? QString() : names.front();
    }

    CZentrelView *view = nullptr;
    std::vector<XPtr<XChPosition>> shown;
};

/// Whether every edge of every cell is of `kind`.
bool everyEdge(const std::vector<SEdges> &cells, int kind)
{
    for (const SEdges &edges : cells)
        for (int edge : edges)
            if (edge != kind)
                return false;
    return !cells.empty();
}

TEST_F(FieldBorders, EachChoiceGivesTheSelectedBoxesCellsItsEdgesInOneStep)
{
    XChPosition *first = shown[0].Get();
    XChPosition *left = shown[1].Get();
    XChPosition *second = shown[2].Get();
    view->ClearSelection(true, true, false);
    EXPECT_EQ(Check(nmCommand::kFieldBorderStyle), -1) << "nothing selected: no cell to border";
    for (XChPosition *box : {first, left, second})
        ASSERT_TRUE(everyEdge(Edges(box), 0)) << "the design's cells start without borders";

    const struct
    {
        int before; ///< a choice made first (-1 none)
        int choice;
        const char *what;
        std::function<bool(const std::vector<SEdges> &)> holds;
    } cases[] = {
        {-1, 6, "All Borders: every edge", [](const auto &cells) { return everyEdge(cells, 2); }},
        {-1, 1, "Top Border: top edges only",
         [](const auto &cells) {
             bool top = false;
             for (const SEdges &edges : cells) {
                 top = top || edges[1] == 2;
                 if (edges[0] != 0 || edges[2] != 0 || edges[3] != 0)
                     return false;
             }
             return top;
         }},
        {-1, 8, "Thick Outside Borders: thick outer edges, no thin one",
         [](const auto &cells) {
             for (const SEdges &edges : cells) {
                 bool thick = false;
                 for (int edge : edges) {
                     thick = thick || edge == 3;
                     if (edge == 2)
                         return false;
                 }
                 if (!thick)
                     return false;
             }
             return true;
         }},
        {-1, 7, "Outside Borders: the outer edges, an inner one left",
         [](const auto &cells) {
             bool inner = false;
             for (const SEdges &edges : cells) {
                 bool drawn = false;
                 for (int edge : edges) {
                     drawn = drawn || edge == 2;
                     inner = inner || edge == 0;
                 }
                 if (!drawn)
                     return false;
             }
             return inner;
         }},
        {6, 0, "No Border after All Borders: none", [](const auto &cells) { return everyEdge(cells, 0); }},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        Click(first);
        Click(second, Qt::ControlModifier);
        ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 2);
        ASSERT_EQ(Check(nmCommand::kFieldBorderStyle), 0);
        const long before = Steps();
        if (each.before >= 0) {
            ASSERT_TRUE(Choose(each.before));
        }
        ASSERT_TRUE(Choose(each.choice));
        EXPECT_EQ(Steps(), before + (each.before >= 0 ? 2 : 1));
        EXPECT_EQ(LastStep(), QStringLiteral("field border"));
        EXPECT_TRUE(each.holds(Edges(first)));
        EXPECT_TRUE(each.holds(Edges(second)));
        EXPECT_TRUE(everyEdge(Edges(left), 0)) << "the box left out keeps its cells";
        for (int undo = each.before >= 0 ? 2 : 1; undo > 0; --undo)
            ASSERT_TRUE(document->GetModel().Undo());
        QCoreApplication::processEvents();
        EXPECT_TRUE(everyEdge(Edges(first), 0)) << "undone: every edge as it was";
        EXPECT_TRUE(everyEdge(Edges(second), 0));
    }
}

TEST_F(FieldBorders, TheFieldEditedInPlaceTakesTheBordersWhenTheEditEnds)
{
    XChPosition *box = shown[0].Get();
    Click(box);
    QTest::keyClick(view->viewport(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetCurrentTool() == CT_TEXT_EDIT; }, 2000));
    auto *tool = dynamic_cast<CTextEditController *>(view->Viewport().GetController());
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(Check(nmCommand::kFieldBorderStyle), 0);
    const long before = Steps();
    ASSERT_TRUE(Choose(6));
    EXPECT_EQ(Steps(), before) << "the editor holds the borders until the edit ends";
    ASSERT_EQ(tool->EndEdit(true), CTextEditController::EEnd::Committed);
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(LastStep(), QStringLiteral("field border"));
    const std::vector<SEdges> cells = Edges(box);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front(), (SEdges{2, 2, 2, 2})) << "the edited field's cell has all four";
}

} // namespace kvx::test::FieldBordersTest
