// Picture drawings sized from their picture: an image style scales the picture's own size, a
// picture format that keeps proportions reports the rectangle in the picture's proportions, and
// a drawing whose picture tells no size falls back on its own size.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "SubChartTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace kvx::test::DrawingPictureSizeTest {

using sub_chart_test::SubChartProject;

/// 100 dots per inch, as a PNG stores it (whole dots per metre).
constexpr int dotsPerMetre = 3937;
constexpr double inchesPerDot = 1.0 / (dotsPerMetre * 0.0254);

class PictureDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder with capitals: the picture is found by its path as written.
        folder = QDir::tempPath() + "/Zt-Drawing-Picture-" +
                 QString::number(QCoreApplication::applicationPid());
        ASSERT_TRUE(QDir().mkpath(folder));
        path = folder + "/wide.png";
        QImage image(300, 120, QImage::Format_RGB32);
        image.fill(0x336699);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        ASSERT_TRUE(image.save(path, "PNG"));
        // Picture drawings take their picture format from the drawing defaults.
        XPropAuto<CImageStyleProp> format(CZtImageStyle::mSize | CZtImageStyle::mKeepAspect |
                                          CZtImageStyle::mAlignment | CZtImageStyle::mSecondFlag);
        format.m_alignment = 30;
        ASSERT_TRUE(model.StoreDrawingDefault(CDrawing::typePicture, format));
        model.project->OpenStep(0, 0, true);
        XPtr<CDataUnknown> made =
            model.project->CreateObject(model.chart.Get(), ciDrawing, 5, nullptr);
        drawing = dynamic_cast<CDrawing *>(made.Get());
        ASSERT_TRUE(drawing);
        const std::int16_t picture = CDrawing::typePicture;
        drawing->SetFieldValue(CDrawing::tagType, &picture, 0);
        const CDRect rect{1.0, 1.0, 3.0, 3.0};
        drawing->SetFieldValue(CDrawing::tagRect, &rect, 4);
        model.project->CloseStep(0, false);
    }
    /// Shows the picture file in the drawing (the empty picture when `file` is false).
    void ShowPicture(bool file)
    {
        auto *empty =
            dynamic_cast<kvxpu::IPUPicture *>(model.project->GetCache()->DefaultOf(fciPictureUrl));
        ASSERT_TRUE(empty);
        XPtr<kvxpu::IPUPicture> picture;
        if (file) {
            ASSERT_TRUE(empty->PictureFromName(picture, path, psFile));
        }
        const std::int32_t id = file ? picture->GetPictureId() : 0;
        model.project->OpenStep(0, 0, true);
        drawing->SetFieldValue(CDrawing::tagPicture, &id, 0);
        model.project->CloseStep(0, false);
    }
    void Apply(XProperty &property)
    {
        model.project->OpenStep(0, 0, true);
        drawing->SetProp(&property);
        model.project->CloseStep(0, false);
    }
    void TearDown() override { QDir(folder).removeRecursively(); }
    CDRect Reported()
    {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mLeft | CDrawingStyle::mTop |
                                           CDrawingStyle::mRight | CDrawingStyle::mBottom);
        EXPECT_TRUE(drawing->GetProp(&style, false));
        return style.m_rect;
    }

    QString folder;
    QString path;
    SubChartProject model;
    CDrawing *drawing = nullptr;
};

TEST_F(PictureDrawing, AScaledImageStyleSizesTheDrawingFromThePicturesOwnSize)
{
    struct Case
    {
        const char *what;
        bool picture;
        double percentX, percentY;
        double width, height;
    };
    const Case cases[] = {
        {"half the width, the natural height", true, 50, 0, 150 * inchesPerDot, 120 * inchesPerDot},
        {"twice the natural size", true, 200, 200, 600 * inchesPerDot, 240 * inchesPerDot},
        {"no picture size: the drawing's own stands for it", false, 50, 0, 1.0, 2.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ShowPicture(c.picture);
        const CDRect square{1.0, 1.0, 3.0, 3.0};
        model.project->OpenStep(0, 0, true);
        drawing->SetFieldValue(CDrawing::tagRect, &square, 4);
        model.project->CloseStep(0, false);
        XPropAuto<CImageStyleProp> image(CZtImageStyle::mSize);
        image.m_sizeMode = ismAutoFrame;
        image.m_scale = CDSize{c.percentX, c.percentY};
        Apply(image);
        EXPECT_DOUBLE_EQ(drawing->Rect().left, 1.0);
        EXPECT_NEAR(drawing->Rect().right - drawing->Rect().left, c.width, 1e-9);
        EXPECT_NEAR(drawing->Rect().bottom - drawing->Rect().top, c.height, 1e-9);
    }
}

TEST_F(PictureDrawing, AFormatKeepingProportionsReportsThePicturesProportions)
{
    ShowPicture(true);
    const CDRect stored = drawing->Rect();
    EXPECT_DOUBLE_EQ(Reported().right, stored.right) << "proportions are not kept yet";

    XPropAuto<CImageStyleProp> keep(CZtImageStyle::mKeepAspect);
    keep.m_keepAspect = 1;
    Apply(keep);
    const CDRect reported = Reported();
    const double width = reported.right - reported.left;
    const double height = reported.bottom - reported.top;
    EXPECT_DOUBLE_EQ(reported.left, stored.left);
    EXPECT_DOUBLE_EQ(reported.top, stored.top);
    EXPECT_NEAR(width / height, 300.0 / 120.0, 1e-9) << "the picture's proportions";
    EXPECT_NEAR(width * height, 4.0, 1e-9) << "the stored rectangle's area";
    EXPECT_DOUBLE_EQ(drawing->Rect().right, stored.right) << "what is stored stays";

    ShowPicture(false);
    EXPECT_DOUBLE_EQ(Reported().right, stored.right) << "no picture size: the stored rectangle";
}

} // namespace kvx::test::DrawingPictureSizeTest
