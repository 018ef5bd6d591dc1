// The chart written as old-format metafiles, thumbnails, the application's picture file types
// and chart files of its own: a generated organisation whose boxes show fields, written as
// WMF and EMF, opens in outside readers and looks like itself; empty paths, pictures of no
// pixels and failed saves answer false and leave what was at the path.

#include "BoxSizingSupport.h"
#include "Common/Emf/EmfPlayer.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/WmfReader.h"
#include "Common/Emf/WmfRecordTypes.h"
#include "Common/TestSupport/ImageCompare.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "ImageHelper/ImgTypes.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Outputs/EnhMetaFileHandle.h"
#include "Tessarin/Outputs/MetaFileHandle.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

namespace kvx::test::ChartFileOutputTest {

using namespace zt::emf;

/// A generated organisation whose positions show a title label over the person's surname and
/// department in boxes of a fixed size, with the reporting lines between them.
struct CFieldChart
{
    explicit CFieldChart(int boxes)
        : sized(boxes)
    {
        ready = sized.ready && sized.Apply([](int) { return std::uint32_t(poFixedSize); },
                                           CDSize(1.9, 0.8));
        if (!ready)
            return;
        // A light fill and a dark border, as the format sheet sets them, one step.
        CDoingScope step(sized.org.project.Get());
        for (CPosition *position : sized.org.generator->Boxes()) {
            XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
            look.m_shape = bsRectangle;
            look.m_background.SetType(bkSimple);
            look.m_background.m_color = 0xC0F0C0;
            look.m_borderStyle = brSingle;
            look.m_borderColor = 0x404040;
            position->SetProp(&look);
        }
    }
    XChSubChart *subChart() const { return sized.org.subChart.Get(); }
    /// The chart laid out, its boxes' fields measured in their fixed sizes as a layout run
    /// measures them before the engine places the boxes.
    void Measure(CTessarin &chart) const
    {
        chart.Init();
        CLayoutInfo info;
        boxsizing::measureChart(chart, info);
    }
    CProject &project() const { return *sized.org.project; }

    boxsizing::CSizedOrganisation sized;
    bool ready = false;
};

/// Runs an outside program; the reason it failed, or empty when it succeeded.
QString RunTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(120000))
        return QStringLiteral("did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput());
    return {};
}

QImage WhiteImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

/// Black where the picture is drawn on (not white), white elsewhere.
QImage InkOf(const QImage &picture)
{
    QImage ink = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ink.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(ink.scanLine(y));
        for (int x = 0; x < ink.width(); ++x) {
            const bool drawn = qRed(row[x]) < 245 || qGreen(row[x]) < 245 || qBlue(row[x]) < 245;
            row[x] = drawn ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return ink;
}

bool PlainEmbedded(CProject &project)
{
    CProjectStyle style(CProjectStyle::mPlainEmbedded);
    if (!project.GetProjectStyle(style))
        return false;
    const std::uint8_t *value = style.ByteOf(CProjectStyle::mPlainEmbedded);
    return value && *value;
}

TEST(ChartFileOutput, AChartWithFieldsAsWmfAndEmfOpensAndLooksLikeItself)
{
    constexpr int boxes = 60;
    CFieldChart org(boxes);
    ASSERT_TRUE(org.ready);
    const QString folder = zt::test::makeTempFolder();
    const QString wmfPath = folder + QStringLiteral("/chart.wmf");
    const QString emfPath = folder + QStringLiteral("/chart.emf");

    CTessarin chart(org.subChart());
    org.Measure(chart);
    ASSERT_TRUE(chart.SaveAsWMF(wmfPath, true));
    ASSERT_TRUE(chart.SaveAsMetafile(emfPath, true, false, nullptr, nullptr, nullptr));

    // Our readers: the placeable picture is the chart's size, its text is there.
    const WmfReadResult wmf = WmfReader::readFile(wmfPath);
    ASSERT_TRUE(wmf.ok()) << emfStatusName(wmf.status) << " at " << wmf.offset;
    chart.Geometry().RemoveViewMargins();
    const CDSize drawn = chart.Geometry().GetSizeWithMargins();
    chart.Geometry().RestoreViewMargins();
    // The enhanced header keeps its reference device in whole millimetres.
    const double tolerance = 2.0 / 96 + 0.5 / 25.4;
    EXPECT_NEAR(wmf.bounds.right / double(wmf.unitsPerInch), drawn.cx, tolerance);
    EXPECT_NEAR(wmf.bounds.bottom / double(wmf.unitsPerInch), drawn.cy, tolerance);
    int texts = 0, fonts = 0, polygons = 0;
    bool planning = false;
    for (const WmfRecord &r : wmf.records) {
        texts += r.function == META_EXTTEXTOUT;
        fonts += r.function == META_CREATEFONTINDIRECT;
        polygons += r.function == META_POLYGON || r.function == META_POLYPOLYGON;
        planning = planning || (r.function == META_EXTTEXTOUT && r.params.contains("Planning"));
    }
    EXPECT_GE(texts, 3 * boxes) << "a title, a surname and a department in every box";
    EXPECT_GT(fonts, 0);
    EXPECT_GE(polygons, boxes) << "every box filled";
    EXPECT_TRUE(planning) << "the title label is written";
    const EmfReadResult emf = EmfReader::readFile(emfPath);
    ASSERT_TRUE(emf.ok());

    // The outside readers.
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    const QString emf2svg = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (wmf2svg.isEmpty() || emf2svg.isEmpty() || rsvg.isEmpty())
        GTEST_SKIP() << "wmf2svg, emf2svg-conv or rsvg-convert is not installed "
                        "(scripts/install-deps.sh installs them)";
    const QString wmfSvg = folder + QStringLiteral("/wmf.svg");
    ASSERT_EQ(RunTool(wmf2svg, {QStringLiteral("-o"), wmfSvg, wmfPath}), QString());
    // The reader writes every character of a text with its advance as an element of its own.
    EXPECT_GE(zt::test::readFile(wmfSvg).count("<text"), boxes * 15) << "the field texts";
    EXPECT_EQ(RunTool(emf2svg, {QStringLiteral("-i"), emfPath, QStringLiteral("-o"),
                                folder + QStringLiteral("/emf.svg")}),
              QString());

    // Rasterised, the old format looks like the enhanced one played by our player.
    // At most 2400 pixels across.
    const double scale = std::min(1.0, 2400 / (drawn.cx * 96));
    const QSize pixels(int(std::lround(drawn.cx * 96 * scale)),
                       int(std::lround(drawn.cy * 96 * scale)));
    const QString wmfPng = folder + QStringLiteral("/wmf.png");
    ASSERT_EQ(RunTool(rsvg, {QStringLiteral("-w"), QString::number(pixels.width()),
                             QStringLiteral("-h"), QString::number(pixels.height()),
                             QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"),
                             wmfPng, wmfSvg}),
              QString());
    QImage fromWmf = QImage(wmfPng).convertToFormat(QImage::Format_ARGB32);
    fromWmf.setDotsPerMeterX(3780);
    fromWmf.setDotsPerMeterY(3780);
    QImage fromEmf = WhiteImage(pixels);
    {
        QPainter painter(&fromEmf);
        ASSERT_TRUE(EmfPlayer::play(emf, painter, QRectF(QPointF(0, 0), QSizeF(pixels))).ok());
    }
    if (qEnvironmentVariableIsSet("ZT_DUMP_WMF")) {
        fromWmf.save(QStringLiteral("/tmp/chart-wmf.png"));
        fromEmf.save(QStringLiteral("/tmp/chart-emf.png"));
        QFile::remove(QStringLiteral("/tmp/chart-wmf.svg"));
        QFile::copy(wmfSvg, QStringLiteral("/tmp/chart-wmf.svg"));
        QFile::remove(QStringLiteral("/tmp/chart.wmf"));
        QFile::copy(wmfPath, QStringLiteral("/tmp/chart.wmf"));
    }
    // The reader names every colour by the nearest of its colour names and draws text in its
    // own faces: the pictures are compared by where they are drawn on, not by their colours.
    const QImage wmfInk = InkOf(fromWmf), emfInk = InkOf(fromEmf);
    const long covered = zt::test::compareImages(WhiteImage(pixels), emfInk).differing;
    EXPECT_GT(covered, 5000) << "the chart is drawn";
    const zt::test::ImageDifference difference = zt::test::compareImages(wmfInk, emfInk);
    EXPECT_TRUE(difference.sameSize);
    // Boxes full of small text: the reader's own faces put most of the difference there.
    EXPECT_LT(difference.differing, covered / 4)
        << difference.differing << " of " << covered << " drawn";
    std::cout << "drawn on " << covered << " pixels; the WMF rasterised differs in "
              << difference.differing << '\n';
}

TEST(ChartFileOutput, EmptyPathsAndPicturesOfNoPixelsWriteNothing)
{
    CFieldChart org(6);
    ASSERT_TRUE(org.ready);
    CTessarin chart(org.subChart());
    chart.Init();
    const QString folder = zt::test::makeTempFolder();
    const QString missing = folder + QStringLiteral("/no-such-folder/chart");
    struct Case
    {
        const char *what;
        std::function<bool()> write;
    };
    const std::vector<Case> cases = {
        {"WMF, empty path", [&] { return chart.SaveAsWMF(QString(), true); }},
        {"WMF, no folder", [&] { return chart.SaveAsWMF(missing + QStringLiteral(".wmf"), true); }},
        {"thumbnail, empty path", [&] { return chart.SavePicture(QString(), 64, 64, zt::eImgPng); }},
        {"thumbnail of no width",
         [&] { return chart.SavePicture(folder + QStringLiteral("/a.png"), 0, 64, zt::eImgPng); }},
        {"thumbnail of no height",
         [&] { return chart.SavePicture(folder + QStringLiteral("/b.png"), 64, -1, zt::eImgPng); }},
        {"thumbnail too large",
         [&] { return chart.SavePicture(folder + QStringLiteral("/c.png"), 100000, 100000, zt::eImgPng); }},
        {"thumbnail, no folder",
         [&] { return chart.SavePicture(missing + QStringLiteral(".png"), 64, 64, zt::eImgPng); }},
        {"chart file, empty path",
         [&] { return CChartOutput::CreateChartObject(QString(), org.subChart(), true, nullptr,
                                                   nullptr, nullptr, nullptr, {}); }},
        {"chart file, no folder",
         [&] { return CChartOutput::CreateChartObject(missing + QStringLiteral(".ztx"),
                                                   org.subChart(), true, nullptr, nullptr,
                                                   nullptr, nullptr, {}); }},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(c.write()) << c.what;
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());

    // A good file stays when the new one cannot be written over it.
    const QString wmf = folder + QStringLiteral("/kept.wmf");
    ASSERT_TRUE(zt::test::writeFile(wmf, "the good file"));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const bool written = chart.SaveAsWMF(wmf, true);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!written) {
        EXPECT_EQ(zt::test::readFile(wmf), QByteArray("the good file"));
    }
}

TEST(ChartFileOutput, MetafilesInMemoryCoverTheChartAtFullAndHalfSize)
{
    CFieldChart org(12);
    ASSERT_TRUE(org.ready);
    CTessarin chart(org.subChart());
    org.Measure(chart);
    chart.Geometry().RemoveViewMargins();
    const CDSize drawn = chart.Geometry().GetSizeWithMargins();
    chart.Geometry().RestoreViewMargins();
    for (bool half : {false, true}) {
        const CEnhMetaFileHandle metafile =
            chart.RenderToMetaFile(true, EEmfType::EmfOnly, false, half);
        ASSERT_FALSE(metafile.IsNull());
        const EmfReadResult read = EmfReader::read(metafile.Bytes());
        ASSERT_TRUE(read.ok());
        const double scale = half ? 0.5 : 1.0;
        EXPECT_NEAR(read.header.rclBounds.right + 1, drawn.cx * 96 * scale, 1.0) << half;
        EXPECT_NEAR(read.header.rclBounds.bottom + 1, drawn.cy * 96 * scale, 1.0) << half;
    }
    EXPECT_TRUE(chart.GetAttributes().m_enableShowSymbols ==
                CTessarin(org.subChart()).GetAttributes().m_enableShowSymbols)
        << "the symbol display is put back";
    // Drawn for the old format, every text is preceded by the comment of its character set.
    const CEnhMetaFileHandle forWmf = chart.RenderToMetaFile(true, EEmfType::EmfOnly, true, false);
    const EmfReadResult read = EmfReader::read(forWmf.Bytes());
    int comments = 0, texts = 0;
    for (const EmfRecord &r : read.records) {
        comments += r.iType == 70 && r.data.contains("Text Charset=");
        texts += r.iType == 84;
    }
    EXPECT_GT(texts, 0);
    EXPECT_GE(comments, 3 * 12);
    const CMetaFileHandle wmf = chart.RenderToWMF(true);
    EXPECT_TRUE(WmfReader::read(wmf.Bytes()).ok());
}

TEST(ChartFileOutput, AThumbnailHasTheSizeAskedFor)
{
    CFieldChart org(12);
    ASSERT_TRUE(org.ready);
    CTessarin chart(org.subChart());
    org.Measure(chart);
    const QString path = zt::test::makeTempFolder() + QStringLiteral("/thumb.png");
    ASSERT_TRUE(chart.SavePicture(path, 240, 90, zt::eImgPng));
    const QImage thumbnail(path);
    ASSERT_EQ(thumbnail.size(), QSize(240, 90));
    QImage expected(240, 90, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    EXPECT_GT(zt::test::compareImages(thumbnail.convertToFormat(QImage::Format_ARGB32), expected)
                  .differing,
              500)
        << "the chart is in it";
}

TEST(ChartFileOutput, TheApplicationsFileTypesGoToTheirWriters)
{
    CFieldChart org(12);
    ASSERT_TRUE(org.ready);
    CTessarin chart(org.subChart());
    chart.Init();
    const QString folder = zt::test::makeTempFolder();
    struct Case
    {
        int fileType;
        QByteArray start; ///< the file's first bytes
        qsizetype at;
    };
    for (const Case &c : {Case{265, QByteArray("\xD7\xCD\xC6\x9A"), 0},
                          Case{266, QByteArray(" EMF"), 40}, Case{264, QByteArray("\x89PNG"), 0},
                          Case{261, QByteArray("BM"), 0}, Case{999, QByteArray("\xFF\xD8"), 0}}) {
        const QString path = folder + QStringLiteral("/chart") + QString::number(c.fileType);
        ASSERT_TRUE(chart.SaveAsFileType(path, c.fileType, true)) << c.fileType;
        EXPECT_EQ(zt::test::readFile(path).mid(c.at, c.start.size()), c.start) << c.fileType;
    }
}

TEST(ChartFileOutput, AChartFileHoldsTheSubChartAndLeavesTheProjectAsItWas)
{
    CFieldChart org(40);
    ASSERT_TRUE(org.ready);
    const bool before = PlainEmbedded(org.project());
    const QString path = zt::test::makeTempFolder() + QStringLiteral("/part.ztx");
    CDSize size;
    double ratio = 0;
    for (bool include : {true, false}) {
        ASSERT_TRUE(CChartOutput::CreateChartObject(path, org.subChart(), include, nullptr, &size,
                                                 &ratio, nullptr, {}))
            << include;
        EXPECT_EQ(PlainEmbedded(org.project()), before) << "the switch is put back";
    }
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(ratio, 0);
    CProjectFileInfo info;
    const std::wstring file = path.toStdWString();
    ASSERT_EQ(XGetProjectFileInfo(&info, file.c_str(), CProjectFileInfo::frCount), 0);
    EXPECT_EQ(info.count, 40) << "the people of the sub-chart";
}

TEST(ChartFileOutput, AnOldFormatTextGoesOutInTheCodePageOfItsCharacterSet)
{
    CFieldChart org(6);
    ASSERT_TRUE(org.ready);
    // A surname in Cyrillic, as the profile's editor sets it.
    CFieldDef *surname = org.sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    CPosition *box = org.sized.org.generator->Boxes().back();
    {
        CDoingScope step(org.sized.org.project.Get());
        CFieldVal *held = box_field_value::ValueOf(box, surname);
        ASSERT_NE(held, nullptr);
        XVariant value;
        value.SetText(QString::fromUtf8("Жуков"));
        held->SetValue(value);
    }
    CTessarin chart(org.subChart());
    org.Measure(chart);
    const WmfReadResult read = WmfReader::read(chart.RenderToWMF(true).Bytes());
    ASSERT_TRUE(read.ok());
    // The text's font is made with the Cyrillic set, and the text is in windows-1251.
    uint8_t charSet = 0;
    bool found = false;
    for (const WmfRecord &r : read.records) {
        if (r.function == META_CREATEFONTINDIRECT)
            charSet = uint8_t(r.params[13]);
        if (r.function == META_EXTTEXTOUT && r.params.contains("\xC6\xF3\xEA\xEE\xE2")) {
            found = true;
            EXPECT_EQ(charSet, 204);
        }
    }
    EXPECT_TRUE(found) << "the surname in windows-1251";
}

TEST(ChartFileOutput, AChartFileKeepsTheFieldDefinitionsItsIdListNames)
{
    CFieldChart org(8);
    ASSERT_TRUE(org.ready);
    const std::vector<CFieldDef *> &fields = org.sized.org.generator->Fields().Fields();
    ASSERT_GE(fields.size(), 3u);
    const std::int32_t ids[] = {std::int32_t(fields[COrgFields::surnameField]->GetId()),
                                std::int32_t(fields[COrgFields::departmentField]->GetId()), -1};
    const QString path = zt::test::makeTempFolder() + QStringLiteral("/part.ztx");
    ASSERT_TRUE(CChartOutput::CreateChartObject(path, org.subChart(), true, nullptr, nullptr,
                                             nullptr, ids, {}));
    XProject *read = nullptr;
    const std::wstring file = path.toStdWString();
    ASSERT_EQ(XOpenProjectFile(&read, nullptr, file.c_str(), 0, -1), 0);
    XPtr<XProject> opened;
    opened.Attach(read);
    auto *project = dynamic_cast<CProject *>(opened->AsDataUnknown());
    ASSERT_NE(project, nullptr);
    std::vector<long> kept;
    XPtr<XIterator> all;
    project->GetFieldDefs(&all);
    for (const XPtr<XObj> &object : IteratedObjects(all.Get()))
        if (XChFieldDef *fieldDef = object->AsFieldDef())
            kept.push_back(fieldDef->GetId());
    std::sort(kept.begin(), kept.end());
    std::vector<long> named{ids[0], ids[1]};
    std::sort(named.begin(), named.end());
    EXPECT_EQ(kept, named);
    project->ClearHistory(true, true);
    project->Detach();
}

} // namespace kvx::test::ChartFileOutputTest
