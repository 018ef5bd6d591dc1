// An auxiliary line's end re-attached with the select tool: drawn from one box to another with
// its tool, selected, its end dragged onto a third box attaches it there in one step "Resize
// auxiliary line" that one Undo takes back, the edges of the box under the end lit while it is
// dragged; dragged back onto the box at its other end, or beside the boxes, it changes nothing.

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "CreationToolsSupport.h"
#include "HandleEditSupport.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

namespace kvx::test::HandleEditAuxLineTest {

using namespace creation;

class HandleEditAuxLine : public ::testing::Test, public CCreationFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Ready());
        view->ZoomCommands().DoZoomToFit(); // the boxes side by side
        QApplication::processEvents();
        for (CPosition *box : org.generator->Boxes())
            if (view->viewport()->rect().adjusted(20, 20, -20, -20).contains(boxCentre(*view, box)))
                shown.push_back(box);
        ASSERT_GE(shown.size(), 3u);
    }
    /// The box the line's second end is attached to.
    CPosition *SecondBox(XObj *line)
    {
        XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mSecondPosition);
        CDataUnknown *data = line ? line->AsDataUnknown() : nullptr;
        if (!data || !data->GetProp(&style, true))
            return nullptr;
        // The end names a record of the hierarchy: its box in the sub-chart shown.
        auto *record = dynamic_cast<XChAuxBox *>(style.m_secondPosition.Get());
        XChPosition *box = record ? record->GetBoxInSubChart(subChart.Get()) : nullptr;
        return box ? CPosition::Of(static_cast<XObj *>(box)) : nullptr;
    }
    /// The line's end handle, in client pixels.
    QPoint EndHandle(CZTElement *line)
    {
        CSelectionInfo info(view->GetSelection());
        EXPECT_TRUE(line && line->GetSelInfo(info));
        CDRect rect = info.m_rect;
        view->ABStoDP(rect);
        return {int(std::lround(rect.right)), int(std::lround(rect.bottom))};
    }
    std::vector<CPosition *> shown;
};

TEST_F(HandleEditAuxLine, AnEndDraggedOntoAnotherBoxAttachesThereAndOntoItsOtherEndNothing)
{
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertAuxLine));
    ASSERT_TRUE(dragOn(*view, boxCentre(*view, shown[0]), boxCentre(*view, shown[2])));
    ASSERT_TRUE(pickTool(*view, nmCommand::kSelectTool));
    CZTElement *line = view->GetSelection()->GetActiveElement();
    ASSERT_TRUE(line && line->GetType() == zteAuxLine) << "the new line selected";
    XPtr<XObj> model(line->GetXObj());
    ASSERT_EQ(SecondBox(model.Get()), shown[2]);

    // Beside the boxes, and onto the box at its other end: nothing.
    struct Row
    {
        const char *name;
        QPoint to;
    };
    const Row rows[] = {
        {"beside the boxes", emptyPlace(*view)},
        {"onto the box at its other end", boxCentre(*view, shown[0])},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const long steps = Steps();
        ASSERT_TRUE(handles::trackedDrag(*view, EndHandle(line), row.to));
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(SecondBox(model.Get()), shown[2]);
        line = view->GetSelection()->GetActiveElement();
        ASSERT_TRUE(line && line->GetType() == zteAuxLine);
    }

    // While the end is over the third box, that box's edges light up; they go out after.
    const long steps = Steps();
    const QPoint from = EndHandle(line), to = boxCentre(*view, shown[1]);
    bool litWhileOver = false;
    CSelectScript script({[&] { selectMouse(*view, QEvent::MouseMove, (from + to) / 2); },
                          [&] { selectMouse(*view, QEvent::MouseMove, to); },
                          [&] {
                              CZTGroupBox *node = CControllerChart::FindBox(view.get(), shown[1]);
                              litWhileOver = node && node->AsBox() &&
                                             CZTBoxEdges(*node->AsBox()).IsHighlighted();
                              selectMouse(*view, QEvent::MouseButtonRelease, to);
                          }});
    selectMouse(*view, QEvent::MouseButtonPress, from);
    for (int turn = 0; turn < 100 && !script.Finished(); ++turn)
        QTest::qWait(5);
    ASSERT_TRUE(script.Finished());
    QApplication::processEvents();
    EXPECT_TRUE(litWhileOver) << "the box under the dragged end lit";
    ASSERT_EQ(Steps(), steps + 1);
    CZTGroupBox *after = CControllerChart::FindBox(view.get(), shown[1]);
    ASSERT_TRUE(after && after->AsBox());
    EXPECT_FALSE(CZTBoxEdges(*after->AsBox()).IsHighlighted()) << "out after the drop";
    EXPECT_EQ(handles::newestStep(org.Model().GetProject()),
              handleEditString(nmHandleEditText::kResizeAuxLineStep));
    EXPECT_EQ(SecondBox(model.Get()), shown[1]) << "attached to the box it was dropped on";
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(SecondBox(model.Get()), shown[2]) << "one Undo takes it back";
}

} // namespace kvx::test::HandleEditAuxLineTest
