// The program zentrel in a real window on an X server, driven with the pointer as a user
// drives it (xdotool): a right click on empty chart space shows the chart's context menu, in
// which no item is greyed but Undo and Redo, which are always there; Escape closes it. The
// program's window report lists the menu shown (ZT_WINDOW_REPORT's "menu" and "item" lines).
// Runs only on the xcb platform (ctest's ZentrelClientMenuWindow runs it under a virtual X
// server); elsewhere it is skipped.

#include "ZentrelProgramSupport.h"

#include "Corvalin/tests/support/OrgDesign.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::ContextMenuWindowTest {

class ContextMenuWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            if (std::getenv("ZT_WINDOW_TEST"))
                FAIL() << "the window test runs on the xcb platform, not "
                       << QGuiApplication::platformName().toStdString();
            GTEST_SKIP() << "needs a real window (ctest -R ZentrelClientMenuWindow)";
        }
        ASSERT_TRUE(home.isValid());
    }
    void TearDown() override
    {
        if (program) {
            program->kill();
            program->waitForFinished(10000);
        }
    }

    QString file(const QString &name) const { return home.filePath(name); }

    /// Starts the program on `chart` in a window of the X server, with settings of its own.
    void start(const QString &chart, const QString &report)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char *folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(QString::fromLatin1(folder), file(QString::fromLatin1(folder)));
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(file(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                    QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), file(QStringLiteral("runtime")));
        env.insert(QStringLiteral("ZT_WINDOW_REPORT"), report);
        program = std::make_unique<QProcess>();
        program->setProcessEnvironment(env);
        program->start(QString::fromLatin1(ZT_ZENTREL_PROGRAM), {chart});
        ASSERT_TRUE(program->waitForStarted(20000));
    }

    /// The report once `ready` holds for it, waiting up to `seconds`; empty when it does not.
    static QString reportWhen(const QString &report, const std::function<bool(const QString &)> &ready,
                              int seconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < seconds * 1000) {
            QFile in(report);
            const QString text =
                in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
            if (ready(text))
                return text;
            QThread::msleep(100);
        }
        return {};
    }

    /// Runs xdotool with `arguments`; whether it succeeded.
    static bool xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        return tool.waitForFinished(20000) && tool.exitCode() == 0;
    }

    QTemporaryDir home;
    std::unique_ptr<QProcess> program;
};

/// A generated chart of `boxes` boxes in the designed form, written by the engine.
bool writeDesignedChart(const QString &path, int boxes)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetShape(COrgGenerator::EShape::Flat);
        generator.SetChartCount(1);
        written = generator.Build() == COrgGenerator::EBuild::Built &&
                  XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                   path.toStdWString().c_str(), ftCurrentChart, false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

/// The first rectangle a line of `kind` for document 0 gives ("area 0 x y w h", "box 0 ...").
std::vector<QRect> rectsOf(const QString &report, const QString &kind)
{
    std::vector<QRect> rects;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 6 && words[0] == kind && words[1] == QLatin1String("0"))
            rects.emplace_back(words[2].toInt(), words[3].toInt(), words[4].toInt(),
                               words[5].toInt());
    }
    return rects;
}

TEST_F(ContextMenuWindow, ARightClickOnEmptyChartSpaceShowsOnlyWhatCanBeDoneWithUndoAndRedo)
{
    const QString chart = file(QStringLiteral("generated.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    const QString report = file(QStringLiteral("report.txt"));
    start(chart, report);
    const QString placed = reportWhen(
        report, [](const QString &text) { return text.contains(QLatin1String("\nbox 0 ")); }, 60);
    ASSERT_FALSE(placed.isEmpty()) << program->readAllStandardError().toStdString();
    const std::vector<QRect> areas = rectsOf(placed, QStringLiteral("area"));
    ASSERT_EQ(areas.size(), 1u) << placed.toStdString();
    const std::vector<QRect> boxes = rectsOf(placed, QStringLiteral("box"));
    // Empty chart space: a point of the chart's window clear of every box.
    QPoint empty;
    bool found = false;
    for (int y = areas[0].top() + 5; !found && y < areas[0].bottom() - 5; y += 10)
        for (int x = areas[0].left() + 5; !found && x < areas[0].right() - 5; x += 10) {
            bool clear = true;
            for (const QRect &box : boxes)
                clear = clear && !box.adjusted(-12, -12, 12, 12).contains(x, y);
            if (clear)
                empty = QPoint(x, y), found = true;
        }
    ASSERT_TRUE(found);
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(empty.x()),
                         QString::number(empty.y()), QStringLiteral("click"),
                         QStringLiteral("3")}))
        << "xdotool could not click";
    const QString shown = reportWhen(
        report, [](const QString &text) { return text.contains(QLatin1String("\nmenu ")); }, 20);
    ASSERT_FALSE(shown.isEmpty()) << "no menu was shown";
    int items = 0;
    bool undo = false, redo = false;
    QString previous = QStringLiteral("menu");
    for (const QString &line : shown.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("item ")))
            continue;
        ++items;
        const QStringList words = line.split(QLatin1Char(' '));
        ASSERT_GE(words.size(), 2);
        if (words[1] == QLatin1String("separator")) {
            EXPECT_NE(previous, QStringLiteral("separator")) << "no separator leads or doubles";
            previous = words[1];
            continue;
        }
        previous = QStringLiteral("item");
        const unsigned command = words[1].toUInt();
        undo = undo || command == nmCommand::kEditUndo;
        redo = redo || command == nmCommand::kEditRedo;
        if (command != nmCommand::kEditUndo && command != nmCommand::kEditRedo) {
            EXPECT_EQ(words.value(2), QStringLiteral("1")) << "greyed: " << line.toStdString();
        }
    }
    EXPECT_NE(previous, QStringLiteral("separator")) << "no separator ends the menu";
    EXPECT_GE(items, 2);
    EXPECT_TRUE(undo) << shown.toStdString();
    EXPECT_TRUE(redo);
    EXPECT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
}

} // namespace kvx::test::ContextMenuWindowTest
