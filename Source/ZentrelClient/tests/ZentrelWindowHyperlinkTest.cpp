// A user's road through a box's hyperlink in the real program, on an X server, driven by
// xdotool as a user drives it, on a designed chart whose name field is a link: the box
// clicked, its name Shift+clicked, Hyperlink Properties typed into and confirmed, the box's
// link then opened by a Ctrl+click (through the desktop's opener, a stand-in "xdg-open" that
// records what it was given), and Ctrl+Z taking the address back. What the window shows is
// read from its report (ZT_WINDOW_REPORT: the link fields of the boxes, the dialogs). Runs
// only on the xcb platform (ctest's ZentrelClientHyperlinkWindow runs it under a virtual X
// server).

#include "ModelTestSupport.h"
#include "ZentrelWindowFixture.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "ZentrelClient/Model/ZTCommand.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRect>

#include <gtest/gtest.h>

namespace kvx::test::ZentrelWindowHyperlinkTest {

/// A designed chart of `boxes` boxes whose name field is a link, written by the chart model.
bool writeLinkedChart(const QString &path, int boxes)
{
    CModelTestApp app;
    COrgModel org(app, boxes, COrgGenerator::EShape::Flat, COrgGenerator::EDesign::Default);
    if (!org.built)
        return false;
    CFieldDef *name = org.generator->Fields().Fields()[COrgFields::designedNameField];
    XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
    flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
    if (org.Model().ExecuteCommand(CZTCommand(&flag, dynamic_cast<XObj *>(name), nullptr, 6)) < 0)
        return false;
    return XSaveProjectFile(static_cast<XChProject *>(org.project), path.toStdWString().c_str(),
                            ftCurrentChart, false) == 0;
}

/// The first "linkfield" line of document 0 of a box shown below the ribbon, split in words.
QStringList shownLinkField(const QString &report, const QString &box = {})
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("linkfield 0 ")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        const QRect at = rectAt(words, 3);
        if (words.size() >= 7 && (box.isEmpty() || words[2] == box) && at.top() > 220 &&
            at.bottom() < 760 && at.left() > 0 && at.right() < 1200 && at.width() > 8)
            return words;
    }
    return {};
}

class ZentrelWindowHyperlink : public CZentrelWindowFixture
{
protected:
    /// A stand-in "xdg-open" first on the path: it writes its arguments into `opened`.
    void InstallOpener()
    {
        const QString bin = file(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        QFile script(QDir(bin).filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                         .arg(opened)
                         .toUtf8());
        script.close();
        ASSERT_TRUE(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner));
        path = std::make_unique<zt::test::ScopedEnv>(
            "PATH", (bin + QLatin1Char(':') + qEnvironmentVariable("PATH")).toLocal8Bit());
    }
    QString OpenedLink() const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000) {
            QFile in(opened);
            if (in.open(QIODevice::ReadOnly))
                return QString::fromUtf8(in.readAll()).trimmed();
            QThread::msleep(100);
        }
        return {};
    }
    template <class Holds> QString Await(Holds holds)
    {
        return reportWhen(reportFile, [&holds](const QString &text) { return holds(text); });
    }

    QString reportFile = home.filePath(QStringLiteral("report.txt"));
    QString opened = home.filePath(QStringLiteral("opened.txt"));
    std::unique_ptr<zt::test::ScopedEnv> path;
};

TEST_F(ZentrelWindowHyperlink, ALinkTypedInHyperlinkPropertiesOpensFromTheBoxAndUndoTakesItBack)
{
    const QString chart = file(QStringLiteral("links.ztx"));
    ASSERT_TRUE(writeLinkedChart(chart, 6));
    ASSERT_NO_FATAL_FAILURE(InstallOpener());
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    report = Await([](const QString &text) { return !shownLinkField(text).isEmpty(); });
    report = settledReport(reportFile);
    const QStringList field = shownLinkField(report);
    ASSERT_FALSE(field.isEmpty()) << report.toStdString();
    const QString box = field[2];
    const QPoint on = rectAt(field, 3).center();
    EXPECT_TRUE(field.size() == 7 || field[7].isEmpty())
        << "no address yet: " << field.join(QLatin1Char(' ')).toStdString();

    // The box selected, then its name Shift+clicked: Hyperlink Properties.
    ASSERT_TRUE(clickAt(on));
    ASSERT_TRUE(clickAt(on, true));
    report = Await([](const QString &text) {
        return text.contains(QStringLiteral("\ndialog Hyperlink Properties\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << "the dialog shows: " << reportText(reportFile).toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Tab"))); // from the title to the link
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                     QStringLiteral("https://example.org/team")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    report = Await([&box](const QString &text) {
        const QStringList words = shownLinkField(text, box);
        return words.size() > 7 && words[7] == QLatin1String("https://example.org/team");
    });
    ASSERT_FALSE(report.isEmpty()) << "the box links: " << reportText(reportFile).toStdString();

    // The selected box's name Ctrl+clicked: the desktop opens the link.
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(on.x()), QString::number(on.y()),
                     QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"),
                     QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    EXPECT_EQ(OpenedLink(), QStringLiteral("https://example.org/team"))
        << reportText(reportFile).toStdString();

    // One step: Ctrl+Z takes the address back.
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = Await([&box](const QString &text) {
        const QStringList words = shownLinkField(text, box);
        return words.size() == 7 || (words.size() > 7 && words[7].isEmpty());
    });
    EXPECT_FALSE(report.isEmpty()) << "undone: " << reportText(reportFile).toStdString();
}

} // namespace kvx::test::ZentrelWindowHyperlinkTest
