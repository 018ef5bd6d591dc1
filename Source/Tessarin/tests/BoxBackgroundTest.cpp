// The background painter's dispatch and its edges on the recording canvas: kinds that draw
// nothing, ignored bits, missing pictures, the device-context form, and the box style's copy.
// The drawings themselves are compared whole in the box-backgrounds golden scene.

#include "BoxStyleDrawSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kvx::test::BoxBackgroundTest {

using namespace zt::gfx;
using BoxStyleDrawSupport::drawsOf;

CBackground backgroundOf(std::int32_t type, std::int32_t gradient = 0, std::uint8_t variant = 0)
{
    CBackground background;
    background.m_type = type;
    background.m_color = 0x102030;
    background.m_secondColor = 0x405060;
    background.m_gradientStyle = gradient;
    background.m_gradientVariant = variant;
    background.m_flags = 64;
    return background;
}

QStringList drawn(const CBackground &background, const CViewInfo *view = nullptr,
                  CDRect fill = CDRect(0, 0, 2, 1))
{
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CZTBoxStyle::DrawBackground(canvas, background, CDRect(0, 0, 2, 1), fill, view);
    return drawsOf(canvas);
}

TEST(BoxBackground, KindsWithoutAPainterDrawNothing)
{
    for (std::int32_t kind : {0, 5, 17, 63})
        EXPECT_TRUE(drawn(backgroundOf(kind)).isEmpty()) << kind;
    // Only the low six bits give the kind.
    EXPECT_EQ(drawn(backgroundOf(64 | bkSimple)),
              QStringList{QStringLiteral("fillRectangle solid(#ff302010) rect[0,0 2x1]")});
}

TEST(BoxBackground, SolidIgnoresTheStoredHighByte)
{
    CBackground black = backgroundOf(bkSimple);
    black.m_color = 0xFF000000;
    EXPECT_EQ(drawn(black), QStringList{QStringLiteral("fillRectangle solid(#ff000000) rect[0,0 2x1]")});
}

TEST(BoxBackground, GradientKindsComeFromBitsEightToFourteen)
{
    EXPECT_TRUE(drawn(backgroundOf(bkGradient, 1536)).isEmpty());
    EXPECT_TRUE(drawn(backgroundOf(bkGradient, 0x7f00)).isEmpty());
    const QStringList vertical = drawn(backgroundOf(bkGradient, 0));
    ASSERT_EQ(vertical.size(), 1);
    EXPECT_EQ(vertical[0],
              QStringLiteral("fillRectangle linear((0,0) (0,1) #ff302010 #ff605040) rect[0,0 2x1]"));
    // Bits outside 8 to 14 are ignored: 128 and 0x8000 are the vertical kind.
    EXPECT_EQ(drawn(backgroundOf(bkGradient, 128)), vertical);
    EXPECT_EQ(drawn(backgroundOf(bkGradient, 0x8000)), vertical);
    // Variant 1 swaps the colours of the plain linear kinds.
    EXPECT_EQ(drawn(backgroundOf(bkGradient, 256, 1)),
              QStringList{QStringLiteral(
                  "fillRectangle linear((0,0) (2,0) #ff605040 #ff302010) rect[0,0 2x1]")});
}

TEST(BoxBackground, MirroredHalvesOverlapByFourPixelsEvenAtZoomZero)
{
    // At 96 dpi four pixels are 1/24 inch; a zoom of 0 counts as 1 instead of dividing by it.
    CViewInfo zoomZero(0.0);
    const QStringList halves = drawn(backgroundOf(bkGradient, 256, 2), &zoomZero);
    ASSERT_EQ(halves.size(), 2);
    EXPECT_EQ(halves[0], QStringLiteral("fillRectangle linear((0,0) (1.04167,0) #ff302010 "
                                        "#ff605040) rect[0,0 1.02083x1]"));
    EXPECT_EQ(halves[1], QStringLiteral("fillRectangle linear((0.958333,0) (2,0) #ff605040 "
                                        "#ff302010) rect[0.979167,0 1.02083x1]"));
    // A fill on the right half meets only the second half.
    const QStringList right = drawn(backgroundOf(bkGradient, 256, 2), nullptr, CDRect(1.5, 0, 2, 1));
    ASSERT_EQ(right.size(), 1);
    EXPECT_TRUE(right[0].contains(QStringLiteral("#ff605040 #ff302010"))) << right[0].toStdString();
}

TEST(BoxBackground, DimmedColoursOnScreensAndPrinters)
{
    CViewInfo screen;
    screen.m_intermediate = true;
    EXPECT_EQ(drawn(backgroundOf(bkSimple), &screen),
              QStringList{QStringLiteral("fillRectangle solid(#20302010) rect[0,0 2x1]")});
    CViewInfo printer;
    printer.m_intermediate = true;
    printer.m_printing = true;
    const QStringList grey = drawn(backgroundOf(bkGradient, 768, 0), &printer);
    ASSERT_EQ(grey.size(), 1);
    EXPECT_TRUE(grey[0].contains(QStringLiteral("#ffd3d3d3 #ffd3d3d3"))) << grey[0].toStdString();
    // Without the dimmed flag a printer gets the stored colours.
    CViewInfo plainPrinter;
    plainPrinter.m_printing = true;
    EXPECT_EQ(drawn(backgroundOf(bkSimple), &plainPrinter),
              QStringList{QStringLiteral("fillRectangle solid(#ff302010) rect[0,0 2x1]")});
}

TEST(BoxBackground, TexturesAndPicturesWithoutAPictureDrawNothing)
{
    CViewInfo page;
    page.m_pageBackground = true;
    for (std::int32_t kind : {3, 4}) {
        EXPECT_TRUE(drawn(backgroundOf(kind)).isEmpty()) << kind;
        EXPECT_TRUE(drawn(backgroundOf(kind), &page).isEmpty()) << kind;
    }
}

TEST(BoxBackground, TheDeviceContextFormPaintsInPixelsAndRestoresTheCanvas)
{
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    canvas.setWorldTransform(Matrix::translation(1, 1));
    GdiDc dc(canvas);
    CZTBoxStyle::DrawBackground(dc, backgroundOf(bkSimple), zt::platform::Rect{10, 20, 110, 70},
                                zt::platform::Rect{10, 20, 60, 70}, nullptr);
    const QString log = canvas.text();
    EXPECT_TRUE(log.contains(QStringLiteral("unit=Pixel"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("fillRectangle solid(#ff302010) rect[10,20 50x50]")))
        << log.toStdString();
    EXPECT_EQ(canvas.pageUnit(), PageUnit::Inch);
    EXPECT_EQ(canvas.worldTransform(), Matrix::translation(1, 1));
    EXPECT_EQ(canvas.saveDepth(), 0);
}

TEST(BoxBackground, TheBoxStyleCopiesItsPartsAndSwitches)
{
    CBoxStyle box(CBoxStyle::AllMembers);
    box.m_shape = bsRectangle;
    box.m_borderColor = 0x123456;
    CShadowStyle shadow(CShadowStyle::AllMembers);
    shadow.m_offsetX = 0.05;
    CZTBoxStyle style(box, shadow, nullptr);
    EXPECT_TRUE(style.IsShapeAndShadow());
    EXPECT_TRUE(style.IsFill());
    EXPECT_FALSE(style.IsOutlineOnly());
    EXPECT_EQ(style.GetDrawMode(), zbdmBackgroundAndBorder);
    style.SetOutlineOnly(true);
    style.SetDrawMode(zbdmBorderOnly);
    style.SetBorderWidth(0.03);
    style.SetInner(2);
    style.SetSolidShadow(true);
    CZTBoxStyle copy(style);
    EXPECT_TRUE(copy.IsRectangle());
    EXPECT_EQ(copy.GetBorderColor(), 0x123456u);
    EXPECT_DOUBLE_EQ(CZTBoxStyle::BoxShadow(&copy)->m_offsetX, 0.05);
    EXPECT_EQ(CZTBoxStyle::BoxShadow(nullptr), nullptr);
    EXPECT_TRUE(copy.IsOutlineOnly());
    EXPECT_EQ(copy.GetDrawMode(), zbdmBorderOnly);
    EXPECT_DOUBLE_EQ(copy.GetBorderWidth(), 0.03);
    EXPECT_EQ(copy.GetInner(), 2);
    EXPECT_TRUE(copy.IsSolidShadow());
    CZTBoxStyle assigned(CBoxStyle(CBoxStyle::AllMembers), CShadowStyle(0), nullptr);
    assigned = copy;
    EXPECT_TRUE(assigned.IsOutlineOnly());
    EXPECT_EQ(assigned.GetBorderColor(), 0x123456u);
    EXPECT_DOUBLE_EQ(assigned.BoxShadow(&assigned)->m_offsetX, 0.05);
}

} // namespace kvx::test::BoxBackgroundTest

namespace kvx::test::BoxBackgroundTest {

/// A picture file shown through the project's picture sources, as a user's texture or
/// picture background shows it.
class BoxBackgroundPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        folder = QDir::tempPath() + QStringLiteral("/Zt-Box-Background-") +
                 QString::number(QCoreApplication::applicationPid());
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/tile.png");
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 30));
        ASSERT_TRUE(image.save(path, "PNG"));
        auto *empty =
            dynamic_cast<kvxpu::IPUPicture *>(org.project->GetCache()->DefaultOf(fciPictureUrl));
        ASSERT_TRUE(empty);
        ASSERT_TRUE(empty->PictureFromName(picture, path, psFile));
    }
    void TearDown() override { QDir(folder).removeRecursively(); }

    CBackground backgroundWith(std::int32_t type)
    {
        CBackground background = backgroundOf(type);
        background.m_picture = picture;
        return background;
    }

    CGeneratedChart org{4, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default};
    QString folder;
    XPtr<kvxpu::IPUPicture> picture;
};

TEST_F(BoxBackgroundPicture, PicturesFillTheReferenceClippedToTheFill)
{
    CBackground background = backgroundWith(bkPicture);
    const QStringList whole = drawn(background);
    ASSERT_EQ(whole.size(), 1);
    // Half a layout unit more at the right and bottom; no clip when the two agree.
    EXPECT_EQ(whole[0].toStdString(),
              "drawImage 8x4 [0,0 2.00694x1.00694] from [0,0 0x0] opacity=1");
    background.m_rectFlags = 1;
    background.m_rect = {1, 0, 5, 4};
    CViewInfo dimmed;
    dimmed.m_intermediate = true;
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CZTBoxStyle::DrawBackground(canvas, background, CDRect(0, 0, 2, 1), CDRect(0, 0, 1, 1),
                                &dimmed);
    const QString log = canvas.text();
    EXPECT_TRUE(log.contains(QStringLiteral("drawImage 8x4 [0,0 2.00694x1.00694] from [1,0 4x4] opacity=0.2"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("clip={intersect rect[0,0 96x96]}")))
        << log.toStdString();
    EXPECT_EQ(canvas.saveDepth(), 0);
}

TEST_F(BoxBackgroundPicture, TexturesTileFromTheOriginAtOnePixelPerDot)
{
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CZTBoxStyle::DrawBackground(canvas, backgroundWith(bkTexture), CDRect(0.5, 0.25, 2.5, 1.25),
                                CDRect(0.5, 0.25, 2.5, 1.25), nullptr);
    const QString log = canvas.text();
    // One picture pixel is 1/96 inch: the reference rectangle is 192 by 96 picture pixels
    // from the origin at its top-left corner.
    EXPECT_TRUE(log.contains(QStringLiteral("world=[0.0104167,0,0,0.0104167,0.5,0.25]")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("fillRectangle texture(8x4) rect[0,0 192x96]")))
        << log.toStdString();
    EXPECT_EQ(canvas.worldTransform(), zt::gfx::Matrix());
}

} // namespace kvx::test::BoxBackgroundTest
