// The page metafiles of a publication: a chart page written with its page frame (the PDF page
// over the whole paper at the scale that fits the chart), and the metafile of a page's
// master-page objects; each file read back by the library's reader and by emf2svg-conv.

#include "BookPagesFixture.h"
#include "ChartTestSupport.h"
#include "Common/Emf/EmfPlayer.h"
#include "Common/Emf/EmfReader.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/ZTPrintInfo.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace kvx::test::PageMetafilesTest {

using zt::emf::EmfReader;
using zt::emf::EmfReadResult;

class CPdfRun : public CBookPubData
{
public:
    bool IsBookLayoutOption() override { return true; }
};

/// An outside reader's complaint about the file; empty when it reads it (or is not installed).
QString emf2svgComplaint(const QString &emf, const QString &svg)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (tool.isEmpty()) {
        std::cout << "emf2svg-conv is not installed: the EMF is not checked by it\n";
        return {};
    }
    QProcess process;
    process.start(tool, {QStringLiteral("-i"), emf, QStringLiteral("-o"), svg});
    if (!process.waitForFinished(120000))
        return QStringLiteral("did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError() +
                                      process.readAllStandardOutput());
    return QFile::exists(svg) ? QString() : QStringLiteral("no SVG written");
}

EmfReadResult readBack(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return EmfReader::read(file.readAll());
}

/// A box on the chart's master page, bound to its top-left corner, in a strong colour.
XPtr<CDrawing> masterPageBox(CGeneratedChart &org, const CDRect &rect)
{
    auto *page = dynamic_cast<CChart *>(org.generator->Charts().front());
    XPtr<CDrawing> made;
    CChart::NewDrawing request;
    request.out = &made;
    request.binding = org.subChart.Get();
    if (!page || page->AddDrawing(request) < 0 || !made)
        return {};
    CDoingScope step(org.project.Get());
    const std::int16_t type = CDrawing::typeBox;
    made->SetFieldValue(CDrawing::tagType, &type, 0);
    made->SetRect(rect);
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mAnchor);
    style.m_anchorMode = CDrawing::bindPage;
    made->SetProp(&style);
    XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground | CBoxStyle::mShape);
    box.m_shape = bsRectangle;
    box.m_background.m_type = bkSimple;
    box.m_background.m_color = 0xC04020; // blue
    box.m_background.m_flags = 64;
    made->SetProp(&box);
    return made;
}

TEST(PageMetafiles, APdfPageCoversThePaperAtTheScaleThatFitsTheChart)
{
    CGeneratedChart org(12, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (EIPTarget target : {iptPdf, iptPrinter}) {
        SCOPED_TRACE(target == iptPdf ? "PDF" : "print");
        CPdfRun run;
        run.target = target;
        run.background.m_type = bkSimple;
        run.background.m_color = 0xF0F0F0;
        // A place much smaller than the chart.
        const CDRect publish(0.5, 0.5, 2.5, 2.0);
        CTessarin chart(org.subChart.Get(), nullptr, CDataInterfaceHolder(&run), &publish);
        chart.Init();
        const QString path = folder.filePath(target == iptPdf ? QStringLiteral("pdf.emf")
                                                              : QStringLiteral("print.emf"));
        CDSize written;
        ASSERT_TRUE(chart.SaveAsMetafile(path, true, target == iptPdf, nullptr, &written, nullptr));
        chart.Geometry().RemoveViewMargins();
        const CDSize size = chart.Geometry().GetSizeWithMargins();
        chart.Geometry().RestoreViewMargins();
        const CDSize paper = chart.GetZTPrintInfo(false)->m_paperSize;
        if (target == iptPdf) {
            const double s = std::max(
                {1.0, size.cx / (publish.Width() + 1e-6), size.cy / (publish.Height() + 1e-6)});
            ASSERT_GT(s, 1.5) << "the chart is larger than its place";
            EXPECT_NEAR(written.cx, paper.cx * s, 1.5 / 96) << "the whole paper at the scale";
            EXPECT_NEAR(written.cy, paper.cy * s, 1.5 / 96);
        } else {
            EXPECT_NEAR(written.cx, publish.Width(), 1.5 / 96) << "the publish rectangle";
            EXPECT_NEAR(written.cy, publish.Height(), 1.5 / 96);
        }
        const EmfReadResult read = readBack(path);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(emf2svgComplaint(path, path + QStringLiteral(".svg")), QString());

        // The link rectangles of later drawing are not divided by the page's scale.
        zt::gfx::RecordingCanvas canvas;
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        const CDRect link = chart.GetPFDRect(&canvas, CDRect(1, 1, 2, 2));
        EXPECT_NEAR(link.right - link.left, 1.0, 1e-9) << "the page scale is back at 1";
    }
}

TEST(PageMetafiles, TheMasterPageObjectsOfAPageAreOneMetafileAndNoneIsWrittenWithout)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const CDRect pageRect(0.5, 0.5, 8.0, 10.5);
    {
        CGeneratedChart org(6, COrgGenerator::EShape::Organisation, false,
                            COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        const QString path = folder.filePath(QStringLiteral("none.emf"));
        EXPECT_FALSE(
            CChartOutput::CreateMPMetafile(path, org.subChart.Get(), pageRect, true, {}, -1, -1));
        EXPECT_FALSE(QFile::exists(path)) << "a page without master-page objects has no file";
    }
    CGeneratedChart org(6, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    const XPtr<CDrawing> box = masterPageBox(org, CDRect(0.5, 0.5, 2.5, 1.5));
    ASSERT_TRUE(box);
    const QString path = folder.filePath(QStringLiteral("master.emf"));
    CPdfRun run;
    ASSERT_TRUE(CChartOutput::CreateMPMetafile(path, org.subChart.Get(), pageRect, true,
                                            CDataInterfaceHolder(&run), 2, 5));
    const EmfReadResult read = readBack(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(emf2svgComplaint(path, path + QStringLiteral(".svg")), QString());

    // Played back, the box shows in its colour on the page.
    QImage played(QSize(int(pageRect.right * 96), int(pageRect.bottom * 96)),
                  QImage::Format_ARGB32);
    played.fill(Qt::white);
    {
        QPainter painter(&played);
        const auto result =
            zt::emf::EmfPlayer::play(read, painter, QRectF(QPointF(0, 0), QSizeF(played.size())));
        EXPECT_TRUE(result.ok());
    }
    int blue = 0;
    for (int y = 0; y < played.height(); y += 2)
        for (int x = 0; x < played.width(); x += 2) {
            const QColor c = played.pixelColor(x, y);
            blue += c.blue() > 150 && c.red() < 80 ? 1 : 0;
        }
    EXPECT_GT(blue, 100) << "the master-page box is drawn";

    EXPECT_FALSE(CChartOutput::CreateMPMetafile(folder.filePath(QStringLiteral("empty.emf")),
                                             org.subChart.Get(), CDRect(1, 1, 1, 1), true, {}, -1,
                                             -1))
        << "a page without area";
    EXPECT_FALSE(CChartOutput::CreateMPMetafile(folder.filePath(QStringLiteral("no/such/dir.emf")),
                                             org.subChart.Get(), pageRect, true, {}, -1, -1))
        << "a file that cannot be written";
}

} // namespace kvx::test::PageMetafilesTest
