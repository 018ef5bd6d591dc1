// Two running programs, each showing a drag list in a real window on a virtual X server: rows
// dragged with the mouse (xdotool) from one window to the other arrive there, carried by the
// drag list's format from one process to the other. A drag cancelled with Escape in a real
// drag loop: a tree's calls its two hooks, a list's neither.

#include "Panovex/Lists/ListDragController.h"
#include "Panovex/Lists/TreeDragController.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QDrag>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::DragListWindowTest {

class DragListWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            if (std::getenv("ZT_WINDOW_TEST"))
                FAIL() << "the window test runs on the xcb platform";
            GTEST_SKIP() << "needs real windows (ctest -R PanovexDragListWindow)";
        }
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
    }
    void TearDown() override
    {
        for (auto &probe : probes) {
            probe->closeWriteChannel();
            if (!probe->waitForFinished(5000)) {
                probe->kill();
                probe->waitForFinished(5000);
            }
        }
    }

    /// A probe showing a drag list at (x, y) with rows of the data, the first `selected` of them
    /// selected.
    QProcess *start(int x, int y, int selected, const QStringList &data)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        auto probe = std::make_unique<QProcess>();
        probe->setProcessEnvironment(env);
        probe->setProcessChannelMode(QProcess::SeparateChannels);
        probe->start(QString::fromLatin1(ZT_PANOVEX_PROBE),
                     QStringList{QStringLiteral("drag-list"), QString::number(x), QString::number(y),
                                 QString::number(selected)} + data);
        EXPECT_TRUE(probe->waitForStarted(20000));
        probes.push_back(std::move(probe));
        return probes.back().get();
    }

    /// The next line of the probe that begins with `word`; empty when none comes in time.
    static QString lineOf(QProcess *probe, const QString &word, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (probe->canReadLine()) {
                const QString line = QString::fromUtf8(probe->readLine()).trimmed();
                if (line.startsWith(word))
                    return line;
            }
            probe->waitForReadyRead(100);
        }
        return {};
    }

    static void xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(20000);
    }

    std::vector<std::unique_ptr<QProcess>> probes;
};

TEST_F(DragListWindow, RowsDraggedToAnotherRunningProgramArriveThere)
{
    QProcess *source = start(40, 60, 2, {QStringLiteral("17"), QStringLiteral("34"),
                                          QStringLiteral("51")});
    QProcess *target = start(600, 60, 0, {QStringLiteral("99")});
    const QStringList from = lineOf(source, QStringLiteral("ready"), 30000).split(QLatin1Char(' '));
    const QStringList to = lineOf(target, QStringLiteral("ready"), 30000).split(QLatin1Char(' '));
    ASSERT_EQ(from.size(), 5) << "the source list showed";
    ASSERT_EQ(to.size(), 5) << "the target list showed";
    const int x = from[1].toInt();
    const int y = from[2].toInt();
    const int toX = to[1].toInt();
    const int toY = to[2].toInt() + 40;

    xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
    QThread::msleep(200);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    QThread::msleep(200);
    for (int step = 1; step <= 12; ++step) {
        xdotool({QStringLiteral("mousemove"), QString::number(x + (toX - x) * step / 12),
                 QString::number(y + (toY - y) * step / 12)});
        QThread::msleep(80);
    }
    QThread::msleep(300);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});

    EXPECT_EQ(lineOf(target, QStringLiteral("added"), 15000), QStringLiteral("added 17 34"));
    EXPECT_TRUE(lineOf(source, QStringLiteral("moved"), 500).isEmpty())
        << "the source's own rows were not dropped back on it";
}

using Calls = std::vector<std::string>;

class NotingListController final : public CDragController
{
public:
    NotingListController(CXOleDragListCtrl *list, Calls &calls)
        : CDragController(list, false)
        , m_calls(calls)
    {}
    void onDragNone() override { m_calls.push_back("none"); }

private:
    Calls &m_calls;
};

class NotingTreeController final : public CTreeDragController
{
public:
    NotingTreeController(CXOleDragTreeCtrl *tree, Calls &calls)
        : CTreeDragController(tree, false)
        , m_calls(calls)
    {}
    void onDragNone() override { m_calls.push_back("none"); }

private:
    Calls &m_calls;
};

class NotingTree final : public CXOleDragTreeCtrl
{
public:
    explicit NotingTree(Calls &calls)
        : m_calls(calls)
    {}
    void onEscapeDrag() override { m_calls.push_back("escape"); }

private:
    Calls &m_calls;
};

/// Presses Escape on the widget once its drag loop runs; a drag still running after five
/// seconds is ended.
void escapeSoon(QWidget &widget)
{
    QTimer::singleShot(400, &widget, [&widget] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &escape);
    });
    QTimer::singleShot(5000, &widget, [] { QDrag::cancel(); });
}

TEST_F(DragListWindow, EscapeEndsATreeDragWithItsHooksAndAListDragWithout)
{
    Calls treeCalls;
    NotingTree tree(treeCalls);
    auto *item = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("Top")));
    CEditTreeCtrl::SetItemData(item, 5);
    tree.doInitController(new NotingTreeController(&tree, treeCalls));
    tree.resize(200, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    escapeSoon(tree);
    tree.OnBeginDrag(item, false);
    EXPECT_EQ(treeCalls, (Calls{"none", "escape"}));

    Calls listCalls;
    CXOleDragListCtrl list;
    list.InsertColumn(0, QStringLiteral("Row"), 0, 120);
    list.SetItemData(list.InsertItem(0, QStringLiteral("Row")), 5);
    list.setDragController(new NotingListController(&list, listCalls));
    list.RegisterDragDrop();
    list.resize(200, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.SelectItem(0);
    escapeSoon(list);
    list.OnBeginDrag(0, QPoint(10, 10));
    EXPECT_TRUE(listCalls.empty());
}

} // namespace kvx::test::DragListWindowTest
