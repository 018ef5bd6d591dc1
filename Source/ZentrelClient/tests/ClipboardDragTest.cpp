// What a drag out of a chart view carries (checked at its data: the toolkit's drag cannot be
// run offscreen): a drag of boxes holds the scratch chart with its drag header and anchor and
// the boxes' outline in the selection format; the drop sources' pointer pictures for a move,
// a copy and no drop; the window under a screen point.

#include "EditingToolsSupport.h"

#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "ZentrelClient/Clipboard/PersonOleDropSource.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ScratchDocuments.h"
#include "ZentrelClient/Clipboard/ZTSrvrItem.h"
#include "ZentrelClient/Model/ZTEditChart.h"

#include <QtCore/QMimeData>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

namespace kvx::test::ClipboardDragTest {

class ClipboardDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        view = openToolView(org.Model(), org.FirstSubChart().Get());
        ASSERT_NE(view->GetEditChart(), nullptr);
    }

    CModelTestApp app;
    CDesignedOrg org{app, 30};
    std::unique_ptr<CZentrelView> view;
};

TEST_F(ClipboardDrag, ADragOfBoxesCarriesTheChartItsAnchorAndTheBoxesOutline)
{
    CZTBoxList boxes;
    CZTElementList elements;
    for (CPosition *position : org.generator->Boxes()) {
        auto *box = dynamic_cast<CZTBox *>(CControllerChart::FindBox(view.get(), position));
        if (box && !dynamic_cast<CZTMRBInnerBox *>(box) && boxes.GetCount() < 3) {
            boxes.AddTail(box);
            elements.AddTail(box);
        }
    }
    ASSERT_EQ(boxes.GetCount(), 3);
    view->SelectElements(elements, true);
    std::unique_ptr<CScratchDocument> document =
        CScratchDocuments::FromSelection(*view, nullptr, false, true, true, false);
    ASSERT_NE(document, nullptr);
    CZTSrvrItem item(document.get(), true, false, true, QString(), &boxes, false);
    const CDPoint anchor(1.5, 2.25);
    item.SpecInfo().SetAnchor(anchor);
    std::unique_ptr<QMimeData> data = item.FillData();
    ASSERT_NE(data, nullptr);

    CSrvItemSpecInfo spec;
    ASSERT_TRUE(spec.ReadFromDataObject(data.get()));
    EXPECT_TRUE(spec.IsDrag());
    EXPECT_TRUE(spec.HasBoxes());
    EXPECT_EQ(spec.Anchor(), anchor);
    ASSERT_TRUE(data->hasFormat(CZentrelDocBase::m_cfSel));
    std::unique_ptr<CSelTrace> outline = CSelTrace::FromBytes(data->data(CZentrelDocBase::m_cfSel));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->Anchor(), anchor);
    ASSERT_EQ(outline->Traces().size(), 3u);
    int at = 0;
    for (CZTBox *box : boxes)
        EXPECT_EQ(outline->Traces()[at++]->Rect(), CZTBoxRects(*box).GetHighlightRect());
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/png")));

    // The same item made for a copy carries no outline.
    CZTSrvrItem copy(document.get(), false, false, true);
    std::unique_ptr<QMimeData> copied = copy.FillData();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->hasFormat(CZentrelDocBase::m_cfSel));
    ASSERT_TRUE(spec.ReadFromDataObject(copied.get()));
    EXPECT_FALSE(spec.IsDrag());
    EXPECT_EQ(spec.Anchor(), CDPoint(0, 0)) << "read anew";
}

TEST(ClipboardDropSource, APersonDragShowsItsCursorsForMoveCopyAndNoDrop)
{
    struct Case
    {
        Qt::DropAction action;
        unsigned cursor;
    };
    const CPersonOleDropSource person;
    const CZTOleDropSource plain;
    for (const Case c : {Case{Qt::MoveAction, 1031}, Case{Qt::CopyAction, 1032},
                         Case{Qt::IgnoreAction, 1035}, Case{Qt::LinkAction, 0}}) {
        EXPECT_EQ(person.CursorFor(c.action), c.cursor) << int(c.action);
        EXPECT_EQ(plain.CursorFor(c.action), 0u) << "the toolkit's own pictures";
        if (c.cursor) {
            const QPixmap picture = CZTOleDropSource::AppCursor(c.cursor).pixmap();
            EXPECT_EQ(picture.size(), QSize(32, 32)) << c.cursor;
        }
    }
    EXPECT_EQ(CZTOleDropSource::AppCursor(999).shape(), Qt::ArrowCursor);
}

TEST_F(ClipboardDrag, TheWindowUnderAScreenPointIsFound)
{
    const QPoint centre = view->viewport()->mapToGlobal(view->viewport()->rect().center());
    QWidget *found = CZTOleDropSource::WindowAtPoint(centre);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found == view.get() || view->isAncestorOf(found));
}

} // namespace kvx::test::ClipboardDragTest
