// The program zentrel printing a chart with a template named on its command line, with no
// display: the template is applied by its part mask as the chart opens and the printed pages
// show its look; without "n" the field matching is a question, which a run without a window
// answers with its refusal (the chart is printed without the template, and the message goes
// to stderr); a template that is no chart template, or none at all, is skipped. The chart file
// is never written.

#include "ZentrelClient/tests/BatchRunSupport.h"
#include "ZentrelClient/tests/ChartTemplateTestSupport.h"

#include <QtCore/QFileInfo>

namespace kvx::test::BatchRun {
using ZentrelTemplateRun = BatchRunTest;
using namespace ChartTemplates;

/// Whether page 1 of the PDF, drawn by poppler, shows the colour 0xBBGGRR `colour`.
bool pdfShowsColour(const QString &pdf, std::uint32_t colour, const QString &folder)
{
    const QString stem = QDir(folder).filePath(QStringLiteral("page"));
    if (runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"),
                                             QStringLiteral("-f"), QStringLiteral("1"),
                                             QStringLiteral("-singlefile"), pdf, stem})
            .code != 0)
        return false;
    QFile page(stem + QStringLiteral(".ppm"));
    if (!page.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = page.readAll();
    // "P6", width, height, depth, then the pixels as red, green, blue bytes.
    int fields = 0;
    qsizetype at = 0;
    while (fields < 4 && at < bytes.size()) {
        while (at < bytes.size() && QChar::isSpace(uchar(bytes[at])))
            ++at;
        while (at < bytes.size() && !QChar::isSpace(uchar(bytes[at])))
            ++at;
        ++fields;
    }
    ++at;
    const char red = char(colour & 0xFF), green = char((colour >> 8) & 0xFF),
               blue = char((colour >> 16) & 0xFF);
    for (; at + 2 < bytes.size(); at += 3) {
        if (bytes[at] == red && bytes[at + 1] == green && bytes[at + 2] == blue)
            return true;
    }
    return false;
}

TEST_F(ZentrelTemplateRun, APrintAppliesTheTemplateOfItsLineByItsPartMask)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    ASSERT_TRUE(writeStaffChart(chart, 8));
    const QByteArray chartBytes = bytesOf(chart);
    const QString coloured = file(QStringLiteral("Coloured.ztxt"));
    {
        ZentrelProgramTest::CWriterApp app;
        ASSERT_TRUE(writeColouredTemplate(&app, coloured, 0x3366CC));
    }
    struct Case
    {
        const char *name;
        QString word;
        QString templateFile;
        bool takes;
        bool asks; ///< the field matching's question is on stderr
    };
    const Case cases[] = {
        {"no template", QString(), QString(), false, false},
        {"designs without matching", QStringLiteral("-tdn"), coloured, true, false},
        {"every part", QStringLiteral("-t"), coloured, true, false},
        {"designs with matching refused", QStringLiteral("-td"), coloured, false, true},
        {"a box template", QStringLiteral("-tdn"), shipped(1), false, false},
        {"a missing template", QStringLiteral("-tdn"), file(QStringLiteral("none.ztxt")), false,
         false},
    };
    int index = 0;
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString pdf = file(QStringLiteral("out%1.pdf").arg(++index));
        QStringList line;
        if (!row.word.isEmpty())
            line << row.word << row.templateFile;
        line << QStringLiteral("-pt") << chart << QStringLiteral("PDF") << QStringLiteral("x")
             << pdf;
        const SRun ran = run(line);
        ASSERT_TRUE(ran.finished) << ran.said.toStdString();
        EXPECT_EQ(ran.code, 0) << ran.said.toStdString();
        EXPECT_EQ(ran.said.contains(QStringLiteral("[message 9950")), row.asks)
            << ran.said.toStdString();
        EXPECT_TRUE(pdfSound(pdf));
        EXPECT_EQ(pdfShowsColour(pdf, 0x3366CC, home.path()), row.takes);
        EXPECT_EQ(bytesOf(chart), chartBytes) << "the chart file is left as it was";
    }
}

} // namespace kvx::test::BatchRun
