// A criteria editor in a running program's search panel, over a generated organisation whose
// boxes show their fields, on a virtual X server: a user picks a field from its list, the
// "contains" comparison and one of the values the chart suggests, adds an "and" row, ticks
// Match Case and presses Enter; the panel's search receives exactly that criterion (and has
// searched as the first two rows' fields, comparisons and values were picked with Return).

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace kvx::test::CriteriaWindowTest {

class CriteriaWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            if (std::getenv("ZT_WINDOW_TEST"))
                FAIL() << "the window test runs on the xcb platform";
            GTEST_SKIP() << "needs real windows (ctest -R PanovexCriteriaWindow)";
        }
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::SeparateChannels);
        probe.start(QString::fromLatin1(ZT_PANOVEX_PROBE),
                    {QStringLiteral("criteria"), QStringLiteral("40"), QStringLiteral("60")});
        ASSERT_TRUE(probe.waitForStarted(20000));
    }
    void TearDown() override
    {
        if (probe.state() == QProcess::NotRunning)
            return;
        probe.closeWriteChannel();
        if (!probe.waitForFinished(10000)) {
            probe.kill();
            probe.waitForFinished(5000);
        }
    }

    /// The next line of the probe that begins with `word`; empty when none comes in time.
    QString lineOf(const QString &word, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (probe.canReadLine()) {
                const QString line = QString::fromUtf8(probe.readLine()).trimmed();
                if (line.startsWith(word))
                    return line;
            }
            probe.waitForReadyRead(100);
        }
        return {};
    }

    static void xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(20000);
        QThread::msleep(250);
    }
    static void click(int x, int y)
    {
        xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }
    /// Opens the list of the box at (x, y) with the mouse, finds `text` in it by typing and
    /// takes it with Enter.
    static void pick(int x, int y, const QString &text)
    {
        click(x, y);
        QThread::msleep(300);
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }

    QProcess probe;
};

TEST_F(CriteriaWindow, TheSearchReceivesTheCriterionAUserBuilt)
{
    const QStringList ready = lineOf(QStringLiteral("ready"), 60000).split(QLatin1Char(' '));
    ASSERT_EQ(ready.size(), 17) << "the editor showed with its boxes";
    auto at = [&ready](int point, int axis) { return ready[1 + 2 * point + axis].toInt(); };
    enum { field0, comparison0, contents0, andOr1, field1, comparison1, contents1, matchCase };

    pick(at(field0, 0), at(field0, 1), QStringLiteral("Title"));
    const QString suggested = lineOf(QStringLiteral("suggested"), 15000);
    ASSERT_FALSE(suggested.isEmpty()) << "the field was chosen";
    const QStringList values =
        suggested.mid(int(sizeof "suggested")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    ASSERT_GE(values.size(), 2) << "the chart's titles are suggested";
    pick(at(comparison0, 0), at(comparison0, 1), QStringLiteral("contains"));
    // The first suggestion, taken from the opened list.
    click(at(contents0, 0), at(contents0, 1));
    QThread::msleep(300);
    xdotool({QStringLiteral("key"), QStringLiteral("Home")});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});

    pick(at(andOr1, 0), at(andOr1, 1), QStringLiteral("and"));
    pick(at(field1, 0), at(field1, 1), QStringLiteral("Name"));
    pick(at(comparison1, 0), at(comparison1, 1), QStringLiteral("contains"));
    click(at(contents1, 0) - 60, at(contents1, 1));
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
             QStringLiteral("an")});
    click(at(matchCase, 0), at(matchCase, 1));
    click(at(contents1, 0) - 60, at(contents1, 1));
    // Return in the open lists of the two rows' boxes searched as each was picked (the first
    // field's search came before its suggestions): the first comparison, the suggested value,
    // the second row's field and comparison.
    QStringList picked;
    for (int search = 0; search < 4; ++search)
        if (const QString line = lineOf(QStringLiteral("criterion "), 15000); !line.isEmpty())
            picked << line;
    ASSERT_EQ(picked.size(), 4) << picked.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(picked[0].toStdString(), "criterion case=0 word=0 [Title] CONTAINS \"\"");
    EXPECT_EQ(picked[1], QStringLiteral("criterion case=0 word=0 [Title] CONTAINS \"%1\"")
                             .arg(values.front()));
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});

    EXPECT_EQ(lineOf(QStringLiteral("criterion"), 15000).toStdString(),
              QStringLiteral("criterion case=1 word=0 [Title] CONTAINS \"%1\" AND [Name] "
                             "CONTAINS \"an\"")
                  .arg(values.front())
                  .toStdString());
}

} // namespace kvx::test::CriteriaWindowTest
