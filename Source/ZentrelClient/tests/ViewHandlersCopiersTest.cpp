// The copiers of a paste: floating objects pasted onto a sub-chart (shifted, kept on the page,
// anchored to the copy of their box or to the page) as one step, a format pasted without the
// links that tie a drawing or a line to its objects, and a refused paste that changes nothing.

#include "ViewHandlersSupport.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/Elements/ChartGeometry.h"
#include "ZentrelClient/Model/Copy/DrawingCopier.h"
#include "ZentrelClient/Model/Copy/DrawingPaste.h"
#include "ZentrelClient/Model/Copy/PropPasteCopier.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <QtWidgets/QApplication>

namespace kvx::test::ViewHandlersCopiersTest {

using namespace nmCommand;

/// The drawing style of `drawing` as its copies read it.
XPropAuto<CDrawingStyleProp> styleOf(XObj *drawing)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::AllMembers);
    if (CDrawing *own = CDrawing::Of(drawing))
        own->GetProp(&style, false);
    return style;
}

class ViewHandlersCopiers : public CHandlerView
{
protected:
    CDrawing *DrawingOf(XObj *object) { return CDrawing::Of(object); }
    XObj *SubChartObject() { return static_cast<XObj *>(subChart.Get()); }
    /// One of the chart's boxes drawn now, past `skip` others.
    CPosition *DrawnBox(std::size_t skip)
    {
        for (CPosition *box : org.generator->Boxes())
            if (CControllerChart::FindBox(view.get(), static_cast<XChPosition *>(box)) &&
                skip-- == 0)
                return box;
        return nullptr;
    }
    CDrawingPaste::EResult Paste(const std::vector<XObj *> &sources, const double *offset,
                                 const CDrawingCopier::CObjectMap *anchors,
                                 std::vector<XPtr<XObj>> &made)
    {
        std::vector<CDrawing *> drawings;
        for (XObj *source : sources)
            drawings.push_back(DrawingOf(source));
        CDrawingPaste paste(Model(), subChart.Get(), view->GetTessarin(), anchors);
        const CDrawingPaste::EResult result = paste.Paste(drawings, offset, &made);
        QApplication::processEvents();
        return result;
    }
    long Steps() { return org.UndoCount(); }
};

TEST(DrawingCopierPage, ACopyIsShiftedAndKeptOnThePageByItsBinding)
{
    const CDSize page{10.0, 6.0};
    const double title = 0.5;
    const double shift[] = {1.0, -0.5};
    struct Row
    {
        const char *what;
        CDRect rect;
        int horizontal;
        int vertical;
        const double *offset;
        CDRect expected;
    };
    const Row rows[] = {
        {"no offset: 0.1 off", {1, 1, 2, 2}, 0, 0, nullptr, {1.1, 1.1, 2.1, 2.1}},
        {"the paste's offset", {1, 1, 2, 2}, 0, 0, shift, {2, 0.5, 3, 1.5}},
        {"past the right edge: shifted back", {9.5, 1, 10.5, 2}, 0, 0, nullptr,
         {9, 1.1, 10, 2.1}},
        {"wider than the page: at 0", {-3, 1, 12, 2}, 0, 0, nullptr, {0, 1.1, 15, 2.1}},
        {"centred: past half the width", {4.5, 1, 5.5, 2}, 1, 0, nullptr, {4, 1.1, 5, 2.1}},
        {"centred and wider: at minus half", {-8, 1, 8, 2}, 1, 0, nullptr,
         {-5, 1.1, 11, 2.1}},
        {"from the right: before minus the width", {-11, 1, -10, 2}, 2, 0, nullptr,
         {-10, 1.1, -9, 2.1}},
        {"from the right and wider: at 0", {-12, 1, 1, 2}, 2, 0, nullptr, {-13, 1.1, 0, 2.1}},
        {"below the page", {1, 5.5, 2, 6.5}, 0, 0, nullptr, {1.1, 5, 2.1, 6}},
        {"the title below counts", {1, 5, 2, 5.4}, 0, 16, nullptr, {1.1, 5.1, 2.1, 5.5}},
        {"middle: past half the height", {1, 2.5, 2, 3.5}, 0, 32, nullptr,
         {1.1, 2, 2.1, 3}},
        {"from the bottom: above minus the height", {1, -7, 2, -6.5}, 0, 48, nullptr,
         {1.1, -6, 2.1, -5.5}},
        {"another code: moved only", {20, 20, 21, 21}, 7, 7, nullptr, {20.1, 20.1, 21.1, 21.1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CDRect rect = row.rect;
        CDrawingCopier::MoveOntoPage(rect, page, title, row.horizontal, row.vertical,
                                     row.offset);
        EXPECT_NEAR(rect.left, row.expected.left, 1e-9);
        EXPECT_NEAR(rect.top, row.expected.top, 1e-9);
        EXPECT_NEAR(rect.right, row.expected.right, 1e-9);
        EXPECT_NEAR(rect.bottom, row.expected.bottom, 1e-9);
    }
}

TEST_F(ViewHandlersCopiers, PastedObjectsLandOnThePageAnchoredToItInOneStep)
{
    const CDSize page = Chart().Geometry().GetSize();
    ASSERT_GT(page.cx, 1.0);
    XObj *text = NewFloating(CDrawing::typeFreeText, {0.5, 0.5, 1.5, 1.0});
    XObj *wide = NewFloating(CDrawing::typeBox, {-1.0, 1.5, page.cx + 2.0, 2.0});
    ASSERT_TRUE(text && wide);
    const long steps = Steps();
    const long drawn = Chart().Items().GetFreeObjList().GetCount();
    std::vector<XPtr<XObj>> made;
    ASSERT_EQ(Paste({text, wide}, nullptr, nullptr, made), CDrawingPaste::EResult::Pasted);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Paste floating object(s)"));
    EXPECT_EQ(Chart().Items().GetFreeObjList().GetCount(), drawn + 2) << "both drawn";

    const auto copiedText = styleOf(made[0].Get());
    EXPECT_EQ(copiedText.m_kind, styleOf(text).m_kind);
    EXPECT_NEAR(copiedText.m_rect.left, 0.6, 1e-6) << "0.1 off";
    EXPECT_NEAR(copiedText.m_rect.top, 0.6, 1e-6);
    EXPECT_NEAR(copiedText.m_rect.Width(), 1.0, 1e-6);
    EXPECT_EQ(copiedText.m_anchorMode, CDrawingCopier::kAnchoredToPage);
    EXPECT_EQ(copiedText.m_anchor.Get(), SubChartObject());
    const auto copiedWide = styleOf(made[1].Get());
    EXPECT_NEAR(copiedWide.m_rect.left, 0.0, 1e-6) << "wider than the page: at its left";
    EXPECT_NEAR(copiedWide.m_rect.Width(), page.cx + 3.0, 1e-6);

    ASSERT_TRUE(Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(Chart().Items().GetFreeObjList().GetCount(), drawn) << "one Undo takes both";
}

TEST_F(ViewHandlersCopiers, AnAnchorFollowsTheCopyOfItsBoxElseTheTarget)
{
    CPosition *box = DrawnBox(1);
    CPosition *copyOfBox = DrawnBox(2);
    ASSERT_TRUE(box && copyOfBox);
    XObj *text = NewFloating(CDrawing::typeFreeText, {0.5, 0.5, 1.5, 1.0});
    ASSERT_NE(text, nullptr);
    // Bound to the box as the user's Anchor binds it.
    Select({ElementOf(text), CControllerChart::FindBox(view.get(),
                                                       static_cast<XChPosition *>(box))});
    ASSERT_TRUE(runViewCommand(*view, kAddAnchor));
    QApplication::processEvents();
    ASSERT_EQ(styleOf(text).m_anchorMode, CDrawingCopier::kAnchoredToBox);
    ASSERT_EQ(styleOf(text).m_anchor.Get(), static_cast<XObj *>(box));

    const double offset[] = {0.5, 0.25};
    struct Row
    {
        const char *what;
        CDrawingCopier::CObjectMap anchors;
        XObj *anchor;
        std::int32_t mode;
    };
    const Row rows[] = {
        {"the box copied along", {{static_cast<XObj *>(box), static_cast<XObj *>(copyOfBox)}},
         static_cast<XObj *>(copyOfBox), CDrawingCopier::kAnchoredToBox},
        {"another box copied", {{static_cast<XObj *>(copyOfBox), static_cast<XObj *>(box)}},
         SubChartObject(), CDrawingCopier::kAnchoredToPage},
        {"no box copied", {}, SubChartObject(), CDrawingCopier::kAnchoredToPage},
    };
    // Where the text stands on the page, as drawn.
    const CDRect before = Chart().Finder().FindFreeObj(DrawingOf(text))->GetDrawRect();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<XPtr<XObj>> made;
        ASSERT_EQ(Paste({text}, offset, &row.anchors, made), CDrawingPaste::EResult::Pasted);
        ASSERT_EQ(made.size(), 1u);
        const auto copy = styleOf(made[0].Get());
        EXPECT_EQ(copy.m_anchor.Get(), row.anchor);
        EXPECT_EQ(copy.m_anchorMode, row.mode);
        QApplication::processEvents();
        CZTFreeObj *drawn = Chart().Finder().FindFreeObj(DrawingOf(made[0].Get()));
        ASSERT_NE(drawn, nullptr);
        const CDRect shown = drawn->GetDrawRect();
        if (row.mode == CDrawingCopier::kAnchoredToPage) {
            // Where the text stood, moved by the paste's offset.
            EXPECT_NEAR(shown.left, before.left + 0.5, 1e-6);
            EXPECT_NEAR(shown.top, before.top + 0.25, 1e-6);
        }
        ASSERT_TRUE(Model().Undo());
        QApplication::processEvents();
    }
}

TEST_F(ViewHandlersCopiers, APastedFormatLeavesAnchorsAndLineEnds)
{
    CPosition *first = DrawnBox(1);
    CPosition *second = DrawnBox(2);
    CPosition *third = DrawnBox(3);
    CPosition *fourth = DrawnBox(4);
    ASSERT_TRUE(first && second && third && fourth);
    XObj *source = NewFloating(CDrawing::typeFreeText, {0.5, 0.5, 1.5, 1.0});
    XObj *target = NewFloating(CDrawing::typeFreeText, {2.5, 0.5, 3.5, 1.0});
    ASSERT_TRUE(source && target);
    const auto boxOf = [&](CPosition *position) {
        return CControllerChart::FindBox(view.get(), static_cast<XChPosition *>(position));
    };
    Select({ElementOf(source), boxOf(first)});
    ASSERT_TRUE(runViewCommand(*view, kAddAnchor));
    Select({ElementOf(target), boxOf(second)});
    ASSERT_TRUE(runViewCommand(*view, kAddAnchor));
    QApplication::processEvents();
    XObj *line = NewAuxLine(first, second);
    XObj *otherLine = NewAuxLine(third, fourth);
    ASSERT_TRUE(line && otherLine);
    const auto ends = [](XObj *auxLine) {
        XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::AllMembers);
        auxLine->AsDataUnknown()->GetProp(&style, false);
        return std::make_pair(style.m_firstPosition.Get(), style.m_secondPosition.Get());
    };
    const auto endsBefore = ends(otherLine);
    ASSERT_NE(endsBefore, ends(line));
    // The source's flag to paste, so that the format visibly goes over.
    XPropAuto<CDrawingStyleProp> flagged(CDrawingStyle::mFlag1);
    flagged.m_flag1 = 1;
    ASSERT_TRUE(Model().ApplyObject(source, &flagged, 6, nullptr));
    ASSERT_NE(styleOf(target).m_flag1, 1);

    {
        CZTTransaction step(&Model(), QStringLiteral("Paste format"));
        CPropPasteCopier copier(nullptr, nullptr);
        copier.propcpy(target, source, nullptr);
        copier.propcpy(otherLine, line, nullptr);
    }
    QApplication::processEvents();
    const auto pasted = styleOf(target);
    EXPECT_EQ(pasted.m_flag1, 1) << "the format went over";
    EXPECT_EQ(pasted.m_anchor.Get(), static_cast<XObj *>(second)) << "its own anchor kept";
    EXPECT_EQ(pasted.m_anchorMode, CDrawingCopier::kAnchoredToBox);
    EXPECT_EQ(ends(otherLine), endsBefore) << "the line joins the boxes it joined";
}

TEST_F(ViewHandlersCopiers, APasteTheChartRefusesChangesNothing)
{
    XObj *text = NewFloating(CDrawing::typeFreeText, {0.5, 0.5, 1.5, 1.0});
    ASSERT_NE(text, nullptr);
    const long steps = Steps();
    const CProjectRecording before = ChartState(*org.project);
    std::vector<XPtr<XObj>> made;
    // A sub-chart of another project is no target of this model's paste.
    CDesignedOrg other{app, 5};
    CDrawingPaste foreign(Model(), other.FirstSubChart().Get(), nullptr);
    EXPECT_EQ(foreign.Paste({DrawingOf(text)}, nullptr, &made), CDrawingPaste::EResult::Refused);
    // Nothing to paste.
    EXPECT_EQ(Paste({}, nullptr, nullptr, made), CDrawingPaste::EResult::Nothing);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(ChartDifferences(before, ChartState(*org.project)).empty());
}

} // namespace kvx::test::ViewHandlersCopiersTest
