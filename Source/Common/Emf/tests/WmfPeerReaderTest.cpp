// Another program opens the old-format files we write: every sample, converted, passes
// wmf2svg (which fails on what it cannot read), and its SVG holds the text we wrote.

#include "EmfSamples.h"

#include "Common/Emf/EmfToWmf.h"
#include "Common/TestSupport/TestSupport.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

namespace kvx::test::WmfPeerReaderTest {

/// The SVG of the file, or a null array when the converter failed.
QByteArray WmfToSvg(const QString &tool, const QString &wmfPath, QString &why)
{
    const QString svgPath = wmfPath + QStringLiteral(".svg");
    QProcess process;
    process.start(tool, {QStringLiteral("-o"), svgPath, wmfPath});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        why = QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return zt::test::readFile(svgPath);
}

TEST(WmfPeerReader, WmfToSvgConvertsEverySample)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (tool.isEmpty())
        GTEST_SKIP() << "wmf2svg is not installed (scripts/install-deps.sh installs libwmf-bin)";
    const QString folder = zt::test::makeTempFolder();
    int converted = 0;
    for (const auto &sample : EmfSamples::Samples()) {
        const QByteArray wmf = zt::emf::EmfToWmf::convert(EmfSamples::Write(sample));
        if (wmf.isEmpty())
            continue; // nothing drawn
        const QString path = folder + QLatin1Char('/') + QLatin1String(sample.name) +
                             QStringLiteral(".wmf");
        ASSERT_TRUE(zt::test::writeFile(path, wmf));
        QString why;
        const QByteArray svg = WmfToSvg(tool, path, why);
        EXPECT_FALSE(svg.isNull()) << sample.name << ": " << why.toStdString();
        EXPECT_TRUE(svg.contains("<svg")) << sample.name;
        if (QByteArray(sample.name) == "text") {
            EXPECT_TRUE(svg.contains("opaque")) << "the text is in the SVG";
        }
        if (QByteArray(sample.name) == "shapes") {
            EXPECT_TRUE(svg.contains("<polygon") || svg.contains("<path")) << "shapes drawn";
        }
        ++converted;
    }
    EXPECT_GE(converted, 6);
}

TEST(WmfPeerReader, WmfToSvgRefusesADamagedFile)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (tool.isEmpty())
        GTEST_SKIP() << "wmf2svg is not installed (scripts/install-deps.sh installs libwmf-bin)";
    const QString path = zt::test::makeTempFolder() + QStringLiteral("/bad.wmf");
    ASSERT_TRUE(zt::test::writeFile(path, QByteArray(300, 'x')));
    QString why;
    EXPECT_TRUE(WmfToSvg(tool, path, why).isNull()) << "the check can fail";
}

} // namespace kvx::test::WmfPeerReaderTest
