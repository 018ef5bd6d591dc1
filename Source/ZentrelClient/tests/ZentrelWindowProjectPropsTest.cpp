// A user's road in the program's real window: Project Properties opened from the application
// menu's Prepare, the lock on the field definitions ticked on its General page and a title
// typed on its Summary page, OK; Ctrl+Z takes both back in one step; done again, saved with
// Ctrl+S, the file read by the engine holds both, and the program opened on it again shows
// them in the sheet.

#include "ZentrelWindowTabs.h"

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Smorvale/Model/XProject.h"
#include "Corvalin/Styles/ProjectStyle.h"

#include <gtest/gtest.h>

namespace kvx::test::ZentrelWindowProjectPropsTest {

class ZentrelWindowProjectProps : public CZentrelWindowTabsFixture
{
protected:
    static bool typeText(const QString &text)
    {
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    }
    static bool showsSheet(const QString &report)
    {
        return report.split(QLatin1Char('\n')).contains(QStringLiteral("dialog Project Properties"));
    }
    /// The value of the report's line `prefix` (the rest of the line), null without one.
    static QString lineAfter(const QString &report, const QString &prefix)
    {
        for (const QString &line : report.split(QLatin1Char('\n')))
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        return {};
    }
    /// Opens the sheet: Alt, M the application menu; R: Prepare; R: Project Properties.
    QString openSheet(unsigned long window, const QString &report)
    {
        if (!pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("m")}))
            return {};
        QThread::msleep(500);
        if (!keysInTurn({QStringLiteral("r"), QStringLiteral("r")}))
            return {};
        return reportWhen(report, [](const QString &shown) { return showsSheet(shown); });
    }
    /// Ticks the lock on the General page, turns to Summary and types `title`, then OK.
    bool lockAndTitle(const QString &report, const QString &title)
    {
        if (!key(QStringLiteral("alt+l")))
            return false;
        if (reportWhen(report, [](const QString &shown) {
                return shown.contains(QLatin1String("\ndialogcheck lockFieldDefinitions 1 1"));
            }).isEmpty())
            return false;
        if (!key(QStringLiteral("ctrl+Tab")))
            return false;
        QThread::msleep(500);
        if (!key(QStringLiteral("alt+t")) || !typeText(title))
            return false;
        if (reportWhen(report, [&title](const QString &shown) {
                return shown.contains(QStringLiteral("\ndialogedit summary0 ") + title);
            }).isEmpty())
            return false;
        return key(QStringLiteral("Return"));
    }
};

TEST_F(ZentrelWindowProjectProps, ALockAndATitleAreOneStepSavedAndShownAgain)
{
    const QString chart = file(QStringLiteral("two-charts.ztx"));
    const QString report = file(QStringLiteral("first.txt"));
    const QString title = QStringLiteral("Northern board");
    QString text;
    ASSERT_TRUE(startedOnTwoCharts(chart, report, text));
    const unsigned long window = windowOf(text);

    text = openSheet(window, report);
    ASSERT_FALSE(text.isEmpty()) << "no Project Properties: " << reportText(report).toStdString();
    EXPECT_EQ(lineAfter(text, QStringLiteral("dialogedit general0 ")),
              QStringLiteral("two-charts.ztx"))
        << "the General page names the chart file";
    EXPECT_TRUE(text.contains(QLatin1String("\ndialogcheck lockFieldDefinitions 0 1")));
    QThread::msleep(500);
    ASSERT_TRUE(lockAndTitle(report, title)) << reportText(report).toStdString();
    text = reportWhen(report, [](const QString &shown) {
        return !showsSheet(shown) && isModified(shown) &&
               shown.contains(QLatin1String("\nundo 0 Undo Project properties"));
    });
    ASSERT_FALSE(text.isEmpty()) << "OK made no step: " << reportText(report).toStdString();

    // Ctrl+Z takes the lock and the title back together.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String("\nredo 0 Redo Project properties")) &&
               !shown.contains(QLatin1String("\nundo 0 Undo Project properties"));
    });
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+Z did not take the step back: "
                                 << reportText(report).toStdString();
    // The sheet opens on Summary, the page confirmed last.
    text = openSheet(window, report);
    ASSERT_FALSE(text.isEmpty());
    text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String("\ndialogedit summary0"));
    });
    ASSERT_FALSE(text.isEmpty()) << "the sheet did not open on Summary";
    EXPECT_EQ(lineAfter(text, QStringLiteral("dialogedit summary0 ")), QString())
        << "the title is empty again";
    // Ctrl+Tab twice: past Contents to General.
    ASSERT_TRUE(key(QStringLiteral("ctrl+Tab")));
    ASSERT_TRUE(key(QStringLiteral("ctrl+Tab")));
    text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String("\ndialogcheck lockFieldDefinitions "));
    });
    EXPECT_EQ(lineAfter(text, QStringLiteral("dialogcheck lockFieldDefinitions ")),
              QStringLiteral("0 1"))
        << "the lock is off again";

    // Done again, OK, saved.
    QThread::msleep(300);
    ASSERT_TRUE(lockAndTitle(report, title)) << reportText(report).toStdString();
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return !showsSheet(shown) &&
                            shown.contains(QLatin1String("\nundo 0 Undo Project properties"));
                 }).isEmpty());
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return shown.contains(QStringLiteral(" modified=0"));
                 }).isEmpty())
        << "Ctrl+S did not save the chart";
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));

    // The saved chart, read by the engine.
    {
        XProject *read = nullptr;
        XOpenProjectFile(&read, &COrgDesign::Host(), chart.toStdWString().c_str(), ftCurrentChart,
                         -1);
        XPtr<XProject> project;
        project.Attach(read);
        ASSERT_TRUE(project);
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mFieldDefsLocked | CProjectStyle::mText1);
        ASSERT_TRUE(project->GetProjectStyle(style));
        EXPECT_EQ(style.m_fieldDefsLocked, 1);
        EXPECT_EQ(style.m_text1.GetText(), title);
    }

    // Opened again, the sheet shows them.
    const QString again = file(QStringLiteral("again.txt"));
    start(chart, again);
    text = reportWithTwoTabs(again);
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    text = openSheet(windowOf(text), again);
    ASSERT_FALSE(text.isEmpty()) << reportText(again).toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("\ndialogcheck lockFieldDefinitions 1 1")))
        << reportText(again).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+Tab")));
    text = reportWhen(again, [&title](const QString &shown) {
        return shown.contains(QStringLiteral("\ndialogedit summary0 ") + title);
    });
    EXPECT_FALSE(text.isEmpty()) << reportText(again).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Escape")));
}

} // namespace kvx::test::ZentrelWindowProjectPropsTest
