// Another program opens what we write: every sample passes emf2svg-conv (which fails on
// damaged input), and its SVG names the text we wrote.

#include "EmfSamples.h"

#include "Common/TestSupport/TestSupport.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

namespace kvx::test::EmfPeerReaderTest {

/// Converts the file; the SVG, or a null array when the converter failed.
QByteArray ConvertedToSvg(const QString &tool, const QString &emfPath, QString &why)
{
    const QString svgPath = emfPath + QStringLiteral(".svg");
    QProcess process;
    process.start(tool, {QStringLiteral("-i"), emfPath, QStringLiteral("-o"), svgPath});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        why = QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return zt::test::readFile(svgPath);
}

TEST(EmfPeerReader, EmfToSvgConvertsEverySample)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (tool.isEmpty())
        GTEST_SKIP() << "emf2svg-conv is not installed (scripts/install-deps.sh installs it)";
    const QString folder = zt::test::makeTempFolder();
    for (const auto &sample : EmfSamples::Samples()) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(sample.name) +
                             QStringLiteral(".emf");
        ASSERT_TRUE(zt::test::writeFile(path, EmfSamples::Write(sample)));
        QString why;
        const QByteArray svg = ConvertedToSvg(tool, path, why);
        EXPECT_FALSE(svg.isNull()) << sample.name << ": " << why.toStdString();
        EXPECT_TRUE(svg.contains("<svg")) << sample.name;
        if (QByteArray(sample.name) == "text") {
            EXPECT_TRUE(svg.contains("opaque")) << "the text is in the SVG";
        }
    }
}

TEST(EmfPeerReader, EmfToSvgRefusesADamagedFile)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (tool.isEmpty())
        GTEST_SKIP() << "emf2svg-conv is not installed (scripts/install-deps.sh installs it)";
    const QString path = zt::test::makeTempFolder() + QStringLiteral("/bad.emf");
    ASSERT_TRUE(zt::test::writeFile(path, QByteArray(300, 'x')));
    QString why;
    EXPECT_TRUE(ConvertedToSvg(tool, path, why).isNull()) << "the check can fail";
}

} // namespace kvx::test::EmfPeerReaderTest
