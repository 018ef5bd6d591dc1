// What a drag out of a chart view carries (checked at its data: the toolkit's drag cannot be
// run offscreen): a drag of boxes holds the scratch chart with its drag header and anchor and
// the boxes' outline in the selection format; the drop sources' pointer pictures for a move,
// a copy and no drop; the window under a screen point.

#include "ChartOpsTestSupport.h"
#include "DesignedViewFixture.h"

#include "Sharvel/Clipboard/CopyUtils.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "ZentrelClient/Clipboard/ChartOleDropSource.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ScratchDocuments.h"
#include "ZentrelClient/Clipboard/ZTSrvrItem.h"
#include "ZentrelClient/Model/ZTEditChart.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include "ZentrelClient/Controllers/SelectEditCommands.h"
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

namespace kvx::test::ClipboardDragTest {

class ClipboardDrag : public CDesignedEditViewTest
{};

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
    // Other programs take the boxes as a picture and as their texts.
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    ASSERT_TRUE(data->hasText());
    for (CZTBox *box : boxes) {
        QString content;
        ASSERT_TRUE(CopyUtils::GetContent(box, content));
        EXPECT_TRUE(data->text().contains(content.section(QLatin1Char('\n'), 0, 0).trimmed()))
            << content.toStdString();
    }

    // The same item made for a copy carries no outline.
    CZTSrvrItem copy(document.get(), false, false, true);
    std::unique_ptr<QMimeData> copied = copy.FillData();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->hasFormat(CZentrelDocBase::m_cfSel));
    ASSERT_TRUE(spec.ReadFromDataObject(copied.get()));
    EXPECT_FALSE(spec.IsDrag());
    EXPECT_EQ(spec.Anchor(), CDPoint(0, 0)) << "read anew";
}

TEST(ClipboardDropSource, PersonAndBoxDragsShowTheirCursorsForMoveCopyAndNoDrop)
{
    struct Case
    {
        Qt::DropAction action;
        unsigned cursor;
    };
    // A person's drag out of the persons tool is a drag of boxes' kind.
    const CChartOleDropSource boxes;
    const CZTOleDropSource plain;
    for (const Case c : {Case{Qt::MoveAction, 1031}, Case{Qt::CopyAction, 1032},
                         Case{Qt::IgnoreAction, 1035}, Case{Qt::LinkAction, 0}}) {
        EXPECT_EQ(boxes.CursorFor(c.action), c.cursor) << "boxes: " << int(c.action);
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

TEST_F(ClipboardDrag, AFloatingLineIsOneSegmentAndItsBoundsAreItsBox)
{
    XObj *line = NewFloatingLine(org.Model(), org.FirstSubChart().Get(), {1.0, 3.0, 2.5, 1.5});
    ASSERT_NE(line, nullptr);
    CZTFreeObj *element =
        view->GetEditChart()->Finder().FindFreeObj(dynamic_cast<XChDrawing *>(line));
    ASSERT_NE(element, nullptr);
    CZTFreeObjList objects;
    objects.AddTail(element);
    CSelTrace trace(objects);
    ASSERT_EQ(trace.Traces().size(), 1u);
    const CObjTrace &segment = *trace.Traces().front();
    EXPECT_EQ(segment.Kind(), CObjTrace::kLine);
    auto *shown = dynamic_cast<CZTFreeObjLine *>(element);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(segment.Rect().TopLeft(), shown->GetStartPoint());
    EXPECT_EQ(segment.Rect().BottomRight(), shown->GetEndPoint());
    const CDRect &bounds = trace.Bounds();
    EXPECT_DOUBLE_EQ(bounds.left, std::min(shown->GetStartPoint().x, shown->GetEndPoint().x));
    EXPECT_FALSE(trace.IsFromBoxes());
}

TEST_F(ClipboardDrag, ACopiedFloatingObjectOffersItsValueAndADragOfItItsOutline)
{
    // A free text, as the text tool makes it.
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                       CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                       CDrawingStyle::mBottom);
    style.m_kind = CDrawing::typeFreeText;
    style.m_rect = CDRect(1.0, 1.0, 3.0, 2.0);
    CXPropList defaults;
    defaults.AddTail(&style);
    ASSERT_TRUE(org.Model().InsertFloatingObject(&defaults, org.FirstSubChart().Get(), nullptr, 0));
    auto *drawing = static_cast<XObj *>(org.Model().GetLastFloatingObject());
    ASSERT_NE(drawing, nullptr);
    XVariant text;
    text.SetText(QStringLiteral("Quarterly targets"));
    ASSERT_TRUE(org.Model().ChangeContents(text, drawing, 0, nullptr));
    CZTFreeObj *element =
        view->GetEditChart()->Finder().FindFreeObj(dynamic_cast<XChDrawing *>(drawing));
    ASSERT_NE(element, nullptr);
    CZTElementList elements;
    elements.AddTail(element);
    view->SelectElements(elements, true);
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(CSelectEditCommands(view.get(), &org.Model()).Copy(false),
              CSelectEditCommands::ECopyResult::Chart);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    CSrvItemSpecInfo spec;
    ASSERT_TRUE(spec.ReadFromDataObject(copied));
    EXPECT_TRUE(spec.HasFreeObjects());
    EXPECT_FALSE(spec.HasBoxes());
    EXPECT_TRUE(copied->hasFormat(QStringLiteral("text/rtf"))) << "the object's own value";
    EXPECT_TRUE(copied->text().contains(QStringLiteral("Quarterly targets")))
        << copied->text().toStdString();
    EXPECT_FALSE(copied->hasFormat(CZentrelDocBase::m_cfSel));

    // Dragged, the same object carries its outline and not its value.
    std::unique_ptr<CScratchDocument> document =
        CScratchDocuments::FromSelection(*view, nullptr, true, true, true, false);
    ASSERT_NE(document, nullptr);
    CZTSrvrItem item(document.get(), true, true, false);
    std::unique_ptr<QMimeData> dragged = item.FillData();
    ASSERT_NE(dragged, nullptr);
    EXPECT_TRUE(dragged->hasFormat(CZentrelDocBase::m_cfSel));
    EXPECT_FALSE(dragged->hasFormat(QStringLiteral("text/rtf")));
    std::unique_ptr<CSelTrace> outline =
        CSelTrace::FromBytes(dragged->data(CZentrelDocBase::m_cfSel));
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->IsFromBoxes());
    EXPECT_EQ(outline->Traces().size(), 1u);
}

} // namespace kvx::test::ClipboardDragTest
