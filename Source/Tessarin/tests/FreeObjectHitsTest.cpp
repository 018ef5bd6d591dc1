// What the chart's point test answers on free objects: a selected free box over a box of the
// chart wins only through its handles; on the master page, outside the master page only an
// object that can carry a link (a picture, a free box) is hit, as a master-page hit of the
// link type, and a line there is passed over; while the master page alone is shown every
// master-page object answers as itself.

#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "FreeObjectsFixture.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <utility>

namespace kvx::test::FreeObjectHitsTest {

class FreeObjectHits : public FreeObjects
{
protected:
    /// A master-page object of kind `T` on `on`, laid out where its drawing lies.
    template <class T> T *masterObject(CDrawing *on)
    {
        auto *object = new T(on, &chart, true);
        chart.PageState().GetFreeMPObjList().AddTail(object);
        object->DisableOffset();
        object->Layout();
        return object;
    }

    struct CAnswer
    {
        bool hit = false;
        CZTElement *element = nullptr;
        int type = -1;
        bool master = false;
    };
    CAnswer answerAt(const CDPoint &point, CViewInfo *view)
    {
        CHitTestInfo info;
        CAnswer answer;
        answer.hit = chart.HitTest(point, info, view, nullptr);
        answer.element = info.m_element;
        answer.type = info.GetHitType();
        answer.master = info.m_masterPageHit;
        return answer;
    }
};

TEST_F(FreeObjectHits, OnlyObjectsThatCarryALinkAreHitOutsideTheMasterPageAsLinks)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("logo.png"));
    QImage logo(4, 2, QImage::Format_ARGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(file));
    XPtr<kvxpu::IPUPicture> picture;
    ASSERT_TRUE(org.project->Pictures().GetPictureForFile(&picture, file, psFile));
    // Both lie beside the chart's boxes, where nothing else answers.
    CDRect beside = boxes.front()->GetRect(false);
    for (CZTBox *each : boxes)
        beside.UnionRect(each->GetRect(false));
    const double left = beside.right + 1;
    CDrawing *pictureDrawing = drawing(CDrawing::typePicture, CDRect(left, 1, left + 2, 2));
    {
        CDoingScope step(org.project.Get());
        const std::int32_t id = picture->GetPictureId();
        pictureDrawing->SetFieldValue(CDrawing::tagPicture, &id, 0);
    }
    CDrawing *boxDrawing = drawing(CDrawing::typeBox, CDRect(left, 5, left + 2, 6));
    setText(boxDrawing, QStringLiteral("Confidential"));
    CDrawing *lineDrawing = drawing(CDrawing::typeLine, CDRect(left, 3, left + 2, 4));
    auto *linked = masterObject<CZTFreeObjBox>(pictureDrawing);
    auto *framed = masterObject<CZTFreeObjBox>(boxDrawing);
    auto *plain = masterObject<CZTFreeObjLine>(lineDrawing);
    ASSERT_TRUE(linked->IsPicture());
    ASSERT_TRUE(linked->IsHyperLink());
    ASSERT_TRUE(framed->IsHyperLink()) << "a free box can carry a link";
    ASSERT_FALSE(plain->IsHyperLink());
    const CDPoint onPicture(left + 1, 1.5), onText(left + 1, 3.5), onBox(left + 1, 5.5);
    ASSERT_TRUE(linked->PtIn(onPicture, nullptr));
    ASSERT_TRUE(plain->PtIn(onText, nullptr));
    ASSERT_TRUE(framed->PtIn(onBox, nullptr));

    CViewInfo view;
    for (const auto &[point, object] : {std::pair<CDPoint, CZTElement *>(onPicture, linked),
                                        std::pair<CDPoint, CZTElement *>(onBox, framed)}) {
        const CAnswer picked = answerAt(point, &view);
        EXPECT_TRUE(picked.hit);
        EXPECT_EQ(picked.element, object);
        EXPECT_EQ(picked.type, htLink);
        EXPECT_TRUE(picked.master);
    }
    const CAnswer passed = answerAt(onText, &view);
    EXPECT_NE(passed.element, plain) << "not a link: passed over";
    EXPECT_FALSE(passed.master);

    // The master page shown alone: both are its own objects, no master-page hit.
    view.m_masterPageOnly = true;
    const CAnswer own = answerAt(onText, &view);
    EXPECT_EQ(own.element, plain);
    EXPECT_FALSE(own.master);
    EXPECT_NE(own.type, htLink);
    const CAnswer ownPicture = answerAt(onPicture, &view);
    EXPECT_EQ(ownPicture.element, linked);
    EXPECT_FALSE(ownPicture.master);
    EXPECT_NE(ownPicture.type, htLink);
    // And no box answers there, even on a box.
    const CDRect boxRect = boxes.front()->GetRect(false);
    const CDPoint onChartBox((boxRect.left + boxRect.right) / 2,
                             (boxRect.top + boxRect.bottom) / 2);
    EXPECT_NE(answerAt(onChartBox, &view).element, boxes.front());
}

TEST_F(FreeObjectHits, ASelectedFreeBoxOverABoxWinsOnlyThroughItsHandles)
{
    for (CZTBox *each : boxes)
        each->SetAdjustedSize(CDSize(1.5, 0.8));
    chart.Outline().LayOutOutline(nullptr);
    CZTBox *under = boxes[1];
    CDRect over = under->GetRect(false);
    over.DeflateRect(0.1, 0.1);
    CDrawing *on = drawing(CDrawing::typeBox, over);
    setText(on, QStringLiteral("Note"));
    CZTFreeObjBox *object = box(on);
    object->DisableOffset();
    object->Layout();
    const CDRect ext = object->GetExtRect();
    const CDPoint middle((ext.left + ext.right) / 2, (ext.top + ext.bottom) / 2);
    const CDPoint corner(ext.left + 0.001, ext.top + 0.001);
    ASSERT_TRUE(under->GetRect(false).PtInRect(corner));
    ASSERT_TRUE(object->PtIn(middle, nullptr));

    CZTSelection selection;
    CViewInfo view(1.0, &selection);
    EXPECT_EQ(answerAt(middle, &view).element, under) << "the chart's boxes come first";
    EXPECT_EQ(answerAt(corner, &view).element, under) << "not selected: no handles";
    selection.AddElement(object);
    const CAnswer handle = answerAt(corner, &view);
    EXPECT_EQ(handle.element, object);
    EXPECT_EQ(handle.type, 1) << "the top-left handle";
    EXPECT_EQ(answerAt(middle, &view).element, under) << "its body does not win";
    // Asked for free objects only, the body answers.
    CHitTestInfo info;
    CHitTestFilter objects(zteFreeObject, hitTestDetailLevel);
    ASSERT_TRUE(chart.HitTest(middle, info, &view, &objects));
    EXPECT_EQ(info.m_element, object);
}

// A master-page free box hit from the chart's own page may only run its link: the point test
// says so in the run-link flag and in a rectangle record of the link type; clearing the record
// drops the element and the detail but keeps the flag, and the next test sets it anew.
TEST_F(FreeObjectHits, TheRunLinkFlagOfAMasterPageHitOutlastsClear)
{
    CDRect beside = boxes.front()->GetRect(false);
    for (CZTBox *each : boxes)
        beside.UnionRect(each->GetRect(false));
    const double left = beside.right + 1;
    CDrawing *boxDrawing = drawing(CDrawing::typeBox, CDRect(left, 5, left + 2, 6));
    setText(boxDrawing, QStringLiteral("Confidential"));
    auto *framed = masterObject<CZTFreeObjBox>(boxDrawing);
    ASSERT_TRUE(framed->IsHyperLink());
    CDrawing *ownDrawing = drawing(CDrawing::typeBox, CDRect(left, 1, left + 2, 2));
    auto *own = new CZTFreeObjBox(ownDrawing, &chart, false);
    chart.Items().GetFreeObjList().AddTail(own);
    own->Layout();

    CViewInfo view;
    CHitTestInfo info;
    EXPECT_FALSE(info.IsRunLinkOnly());
    ASSERT_TRUE(chart.HitTest(CDPoint(left + 1, 5.5), info, &view, nullptr));
    EXPECT_EQ(info.GetHitElement(), framed);
    EXPECT_TRUE(info.IsRunLinkOnly());
    auto *record = dynamic_cast<CRectHitTestInfo *>(info.GetElHitTestInfo());
    ASSERT_NE(record, nullptr) << "a free box answers with a rectangle record";
    EXPECT_EQ(record->GetType(), htLink);
    EXPECT_TRUE(record->IsLink());

    info.Clear();
    EXPECT_EQ(info.GetHitElement(), nullptr);
    EXPECT_EQ(info.GetElHitTestInfo(), nullptr);
    EXPECT_TRUE(info.IsRunLinkOnly()) << "kept by Clear";
    info.Clear(); // the detail went once; nothing left to delete

    ASSERT_TRUE(chart.HitTest(CDPoint(left + 1, 1.5), info, &view, nullptr));
    EXPECT_EQ(info.GetHitElement(), own);
    EXPECT_FALSE(info.IsRunLinkOnly()) << "set anew by each test";
    auto *plain = dynamic_cast<CRectHitTestInfo *>(info.GetElHitTestInfo());
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->GetType(), htLink);
}

} // namespace kvx::test::FreeObjectHitsTest
