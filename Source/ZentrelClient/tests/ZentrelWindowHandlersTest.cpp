// A user's roads through the chart window's label, comment and anchor commands in the real
// program, on an X server, driven by xdotool as a user drives it, on a designed chart (its
// boxes show their fields): a connector clicked, Label of the ribbon's Insert tab, a text
// typed onto the new label, which shows on the line, one Ctrl+Z taking the label back with its
// text and Ctrl+Y bringing both again; a comment inserted from a box's context menu and typed,
// one Ctrl+Z taking it away with its text and Ctrl+Y bringing both, hidden and shown again; a
// floating text anchored to a box, the box dragged onto another and the text following it;
// the left one of two floating texts brought to the front from the select tool's Order menu,
// both aligned left from the Insert tab, each step taken back by a Ctrl+Z of its own, and the
// link of one removed from its Hyperlink menu; the application menu's Save As XML opening the
// save dialog on the XML type and writing an XML file; a box whose branch goes on on a
// sub-chart copied and pasted below itself, the Sub-charts palette then listing the copy's
// sub-chart by the first free name ("..._Copy").
// What the window shows is read from its report (ZT_WINDOW_REPORT: the connectors, their
// labels, the comments' balloons, the floating objects, the context menus' items). Runs only
// on the xcb platform (ctest's ZentrelClientHandlersWindow runs it under a virtual X server).

#include "ChartOpsTestSupport.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XCommand.h"
#include "ModelTestSupport.h"
#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRect>

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test::ZentrelWindowHandlersTest {

/// The lines of the report whose first word is `key`, split into words.
std::vector<QStringList> linesOf(const QString &report, const QString &key)
{
    std::vector<QStringList> found;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(' ')))
            found.push_back(line.split(QLatin1Char(' ')));
    return found;
}

/// A box of document 0 shown whole below the ribbon: its id and place.
bool shownBox(const QString &report, QString &id, QRect &place, int skip = 0)
{
    for (const QStringList &words : linesOf(report, QStringLiteral("box"))) {
        if (words.size() < 7 || words[1] != QLatin1String("0"))
            continue;
        const QRect at = rectAt(words, 3);
        if (!at.isEmpty() && at.left() > 0 && at.top() > 220 && at.right() < 1200 &&
            at.bottom() < 760 && skip-- == 0) {
            id = words[2];
            place = at;
            return true;
        }
    }
    return false;
}

/// A designed chart of `boxes` boxes with a floating text at each of `places`, written by the
/// chart model; with `linkLast` the last text carries a hyperlink.
bool writeChartWithTexts(const QString &path, int boxes, const std::vector<CDRect> &places,
                         bool linkLast = false)
{
    CModelTestApp app;
    COrgModel org(app, boxes, COrgGenerator::EShape::Flat, COrgGenerator::EDesign::Default);
    if (!org.built)
        return false;
    for (const CDRect &place : places) {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = CDrawing::typeFreeText;
        style.m_rect = place;
        CXPropList defaults;
        defaults.AddTail(&style);
        if (!org.Model().InsertFloatingObject(&defaults, org.FirstSubChart().Get(), nullptr, 0))
            return false;
        XVariant text;
        text.SetText(QStringLiteral("Note"));
        XObj *made = static_cast<XObj *>(org.Model().GetLastFloatingObject());
        if (!made || !org.Model().ChangeContents(text, made, 0, nullptr))
            return false;
        if (linkLast && &place == &places.back()) {
            XPropAuto<CDrawingStyleProp> link(CDrawingStyle::mValue1 | CDrawingStyle::mValue2);
            link.m_value1.SetText(QStringLiteral("https://example.org/"));
            link.m_value2.SetText(QStringLiteral("Our site"));
            if (!org.Model().ApplyObject(made, &link, 6, nullptr))
                return false;
        }
    }
    return XSaveProjectFile(static_cast<XChProject *>(org.project), path.toStdWString().c_str(),
                            ftCurrentChart, false) == 0;
}

/// A designed chart of `boxes` boxes with one floating text, written by the chart model.
bool writeChartWithText(const QString &path, int boxes)
{
    CModelTestApp app;
    COrgModel org(app, boxes, COrgGenerator::EShape::Flat, COrgGenerator::EDesign::Default);
    if (!org.built)
        return false;
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                       CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                       CDrawingStyle::mBottom);
    style.m_kind = CDrawing::typeFreeText;
    // Below the boxes, in the middle of the chart, where the window shows it.
    style.m_rect = {5.2, 3.6, 6.7, 4.1};
    CXPropList defaults;
    defaults.AddTail(&style);
    if (!org.Model().InsertFloatingObject(&defaults, org.FirstSubChart().Get(), nullptr, 0))
        return false;
    XVariant text;
    text.SetText(QStringLiteral("Note"));
    XObj *made = static_cast<XObj *>(org.Model().GetLastFloatingObject());
    if (!made || !org.Model().ChangeContents(text, made, 0, nullptr))
        return false;
    return XSaveProjectFile(static_cast<XChProject *>(org.project), path.toStdWString().c_str(),
                            ftCurrentChart, false) == 0;
}

class ZentrelWindowHandlers : public CZentrelWindowFixture
{
protected:
    /// The program on `chart`, its window filling the screen and given the keys.
    void Open(const QString &chart)
    {
        QString report;
        unsigned long window = 0;
        ASSERT_TRUE(openSettled(chart, reportFile, report, window));
        ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                         QString::number(window)}));
        QString id;
        QRect place;
        ASSERT_FALSE(reportWhen(reportFile, [&](const QString &text) {
                         return shownBox(text, id, place);
                     }).isEmpty());
        // The window filled the screen: its places are read once they stay.
        ASSERT_FALSE(settledReport(reportFile).isEmpty());
    }
    template <class Holds> QString Await(Holds holds)
    {
        return reportWhen(reportFile, [&holds](const QString &text) { return holds(text); });
    }
    /// A right click at `at`, then the item of sub-menu `caption` (none: of the menu itself)
    /// and its `command` clicked.
    ::testing::AssertionResult FromMenu(const QPoint &at, const QString &caption, unsigned command)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                  QStringLiteral("click"), QStringLiteral("3")}))
            return ::testing::AssertionFailure() << "no right click";
        QString report;
        if (!caption.isEmpty()) {
            report = Await([&](const QString &text) {
                return !menuItem(text, 0, caption).isEmpty();
            });
            const QRect sub = menuItem(report, 0, caption);
            if (sub.isEmpty())
                return ::testing::AssertionFailure()
                       << "no sub-menu " << caption.toStdString() << ": "
                       << reportText(reportFile).toStdString();
            if (!clickAt(sub.center()))
                return ::testing::AssertionFailure() << "no click";
        }
        report = Await([&](const QString &text) { return !menuItem(text, command).isEmpty(); });
        const QRect item = menuItem(report, command);
        if (item.isEmpty())
            return ::testing::AssertionFailure() << "no item " << command << ": "
                                                 << reportText(reportFile).toStdString();
        if (!clickAt(item.center()))
            return ::testing::AssertionFailure() << "no click";
        return ::testing::AssertionSuccess();
    }

    /// The button of `command` on the ribbon's Insert tab, shown and enabled; empty when none.
    QRect InsertTabButton(unsigned command)
    {
        QRect button;
        for (const QString &tip : {QStringLiteral("n"), QStringLiteral("i")}) {
            if (!key(QStringLiteral("alt")))
                return {};
            QThread::msleep(300);
            key(tip);
            QThread::msleep(300);
            key(QStringLiteral("Escape"));
            const QString report = reportWhen(
                reportFile,
                [command](const QString &text) {
                    return text.contains(QStringLiteral("\nribbonbutton %1 ").arg(command));
                },
                4000);
            for (const QStringList &words : linesOf(report, QStringLiteral("ribbonbutton")))
                if (words[1].toUInt() == command && words.value(6) == QLatin1String("1"))
                    button = rectAt(words, 2);
            if (!button.isEmpty())
                break;
        }
        return button;
    }

    QString reportFile = home.filePath(QStringLiteral("report.txt"));
};

TEST_F(ZentrelWindowHandlers, ALabelTypedOnAConnectorShowsOnItsLineAndUndoTakesItBack)
{
    const QString chart = file(QStringLiteral("labels.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    ASSERT_NO_FATAL_FAILURE(Open(chart));
    QString report = settledReport(reportFile);
    // A connector that takes a label (kind 1 or 4), long enough to be hit.
    std::vector<QStringList> segments;
    for (const QStringList &words : linesOf(report, QStringLiteral("segment")))
        if (words.size() > 7 && (words[3] == QLatin1String("1") || words[3] == QLatin1String("4")) &&
            words[7].toInt() >= 10 && words[4].toInt() > 60 && words[5].toInt() > 220)
            segments.push_back(words);
    ASSERT_FALSE(segments.empty()) << reportText(reportFile).toStdString();
    const QString owner = segments.front()[2];
    const QPoint on(segments.front()[4].toInt(), segments.front()[5].toInt());
    ASSERT_TRUE(clickAt(on));
    report = Await([&owner](const QString &text) {
        for (const QStringList &words : linesOf(text, QStringLiteral("segment")))
            if (words[2] == owner && words[6] == QLatin1String("1"))
                return true;
        return false;
    });
    ASSERT_FALSE(report.isEmpty()) << "the connector is selected: "
                                   << reportText(reportFile).toStdString();

    // Insert, Label: the ribbon's tab by its key tip, then its button.
    const QRect button = InsertTabButton(nmCommand::kInsertLabel);
    ASSERT_FALSE(button.isEmpty()) << "Label is offered: " << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickAt(button.center()));
    const auto labelOf = [&owner](const QString &text) -> QStringList {
        for (const QStringList &words : linesOf(text, QStringLiteral("linelabel")))
            if (words[2] == owner)
                return words;
        return {};
    };
    report = Await([&](const QString &text) {
        const QStringList label = labelOf(text);
        return !label.isEmpty() && label[7] == QLatin1String("1");
    });
    ASSERT_FALSE(report.isEmpty()) << "the new label is selected: "
                                   << reportText(reportFile).toStdString();

    // Typed onto the selected label: it opens in place holding what is typed.
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Reports")}));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    report = Await([&](const QString &text) {
        return labelOf(text).mid(8).join(QLatin1Char(' ')) == QLatin1String("Reports");
    });
    ASSERT_FALSE(report.isEmpty()) << "the label shows the text: "
                                   << reportText(reportFile).toStdString();
    const QRect shown = rectAt(labelOf(report), 3);
    // The label sits on the connector's line into the box: across the bar above the boxes.
    EXPECT_LE(std::abs(shown.center().y() - on.y()), 30)
        << "on its line: label at " << shown.center().x() << ',' << shown.center().y()
        << ", line at " << on.x() << ',' << on.y() << "\n" << report.toStdString();

    // One Ctrl+Z takes the label back with its text: the typing is part of the insert.
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = Await([&](const QString &text) {
        return labelOf(text).isEmpty() && text.contains(QLatin1String("\nsegment 0 "));
    });
    EXPECT_FALSE(report.isEmpty()) << "the label is gone: " << reportText(reportFile).toStdString();
    // Ctrl+Y brings it back as it was typed.
    ASSERT_TRUE(key(QStringLiteral("ctrl+y")));
    report = Await([&](const QString &text) {
        return labelOf(text).mid(8).join(QLatin1Char(' ')) == QLatin1String("Reports");
    });
    EXPECT_FALSE(report.isEmpty()) << "the label is back: " << reportText(reportFile).toStdString();
}

TEST_F(ZentrelWindowHandlers, ACommentFromTheBoxMenuTypedIsOneUndoStepThenHiddenAndShown)
{
    const QString chart = file(QStringLiteral("comments.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    ASSERT_NO_FATAL_FAILURE(Open(chart));
    QString id;
    QRect box;
    ASSERT_TRUE(shownBox(reportText(reportFile), id, box));
    ASSERT_TRUE(clickAt(box.center()));
    const auto balloonOf = [&id](const QString &text) -> QStringList {
        for (const QStringList &words : linesOf(text, QStringLiteral("balloon")))
            if (words[2] == id)
                return words;
        return {};
    };
    ASSERT_TRUE(FromMenu(box.center(), QString(), nmCommand::kNewComment));
    QThread::msleep(500);
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Call back")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    const auto typed = [&](const QString &text) {
        const QStringList balloon = balloonOf(text);
        return balloon.size() > 8 && balloon[3] == QLatin1String("1") &&
               balloon.mid(8).join(QLatin1Char(' ')) == QLatin1String("Call back");
    };
    QString report = Await(typed);
    ASSERT_FALSE(report.isEmpty()) << "the comment shows: " << reportText(reportFile).toStdString();
    // One Ctrl+Z takes the comment away with its text, Ctrl+Y brings both back.
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = Await([&](const QString &text) {
        return balloonOf(text).isEmpty() && text.contains(QLatin1String("\nsegment 0 "));
    });
    EXPECT_FALSE(report.isEmpty()) << "the comment is gone: " << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+y")));
    EXPECT_FALSE(Await(typed).isEmpty()) << "back: " << reportText(reportFile).toStdString();

    ASSERT_TRUE(clickAt(box.center()));
    ASSERT_TRUE(FromMenu(box.center(), QString(), nmCommand::kHideComment));
    report = Await([&](const QString &text) {
        const QStringList balloon = balloonOf(text);
        return !balloon.isEmpty() && balloon[3] == QLatin1String("0");
    });
    ASSERT_FALSE(report.isEmpty()) << "hidden: " << reportText(reportFile).toStdString();
    ASSERT_TRUE(FromMenu(box.center(), QString(), nmCommand::kShowComment));
    report = Await([&](const QString &text) {
        const QStringList balloon = balloonOf(text);
        return !balloon.isEmpty() && balloon[3] == QLatin1String("1");
    });
    EXPECT_FALSE(report.isEmpty()) << "shown again: " << reportText(reportFile).toStdString();
}

TEST_F(ZentrelWindowHandlers, AnAnchoredTextFollowsItsBoxDraggedOntoAnother)
{
    const QString chart = file(QStringLiteral("anchors.ztx"));
    ASSERT_TRUE(writeChartWithText(chart, 6));
    ASSERT_NO_FATAL_FAILURE(Open(chart));
    const auto textOf = [](const QString &text) -> QStringList {
        for (const QStringList &words : linesOf(text, QStringLiteral("floating")))
            if (words[2] == QString::number(CDrawing::typeFreeText))
                return words;
        return {};
    };
    QString report = settledReport(reportFile);
    ASSERT_FALSE(textOf(report).isEmpty()) << reportText(reportFile).toStdString();
    const QRect text = rectAt(textOf(report), 4);
    ASSERT_TRUE(text.left() > 0 && text.top() > 0) << reportText(reportFile).toStdString();
    QString id;
    QRect box;
    ASSERT_TRUE(shownBox(report, id, box, 1));
    ASSERT_TRUE(clickAt(text.center()));
    ASSERT_TRUE(clickAt(box.center(), true));
    ASSERT_TRUE(FromMenu(box.center(), QStringLiteral("Ancho&r"), nmCommand::kAddAnchor));
    report = Await([&](const QString &text) {
        const QStringList words = textOf(text);
        return !words.isEmpty() && words[3] == QLatin1String("1");
    });
    ASSERT_FALSE(report.isEmpty()) << "anchored: " << reportText(reportFile).toStdString();
    const QRect anchored = rectAt(textOf(report), 4);

    // The box dragged onto the next box: it moves below that box, the text with it.
    QString onto;
    QRect target;
    ASSERT_TRUE(shownBox(report, onto, target, 2));
    const QPoint from(box.center().x(), box.center().y() + 2);
    const QPoint to(target.center().x(), target.center().y() + 2);
    ASSERT_TRUE(clickBesideBoxes(viewArea(report)));
    QThread::msleep(500);
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(from.x()),
                     QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 8; ++step) {
        QThread::msleep(120);
        const QPoint at = from + (to - from) * step / 8;
        ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                         QString::number(at.y())}));
    }
    QThread::msleep(300);
    ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
    report = Await([&](const QString &text) {
        for (const QStringList &words : linesOf(text, QStringLiteral("box")))
            if (words.size() > 6 && words[1] == QLatin1String("0") && words[2] == id)
                return rectAt(words, 3).topLeft() != box.topLeft();
        return false;
    });
    ASSERT_FALSE(report.isEmpty()) << "the box moved: " << reportText(reportFile).toStdString();
    QRect moved;
    for (const QStringList &words : linesOf(report, QStringLiteral("box")))
        if (words.size() > 6 && words[1] == QLatin1String("0") && words[2] == id)
            moved = rectAt(words, 3);
    // The text keeps its place from the point of the box it is bound to (an edge or the
    // middle: a box of another level may have another size).
    const QRect textNow = rectAt(textOf(report), 4);
    const QPoint textDelta = textNow.topLeft() - anchored.topLeft();
    const auto follows = [](int delta, int near, int middle, int far) {
        return std::abs(delta - near) <= 2 || std::abs(delta - middle) <= 2 ||
               std::abs(delta - far) <= 2;
    };
    EXPECT_TRUE(follows(textDelta.x(), moved.left() - box.left(),
                        moved.center().x() - box.center().x(), moved.right() - box.right()))
        << "across: the text moved by " << textDelta.x() << "\n" << report.toStdString();
    EXPECT_TRUE(follows(textDelta.y(), moved.top() - box.top(),
                        moved.center().y() - box.center().y(), moved.bottom() - box.bottom()))
        << "down: the text moved by " << textDelta.y() << "\n" << report.toStdString();
    EXPECT_GT(std::abs(textDelta.x()) + std::abs(textDelta.y()), 10) << "the text moved";
}

TEST_F(ZentrelWindowHandlers, TwoTextsOrderedAlignedAndUnlinkedUndoStepByStep)
{
    const QString chart = file(QStringLiteral("order.ztx"));
    // Two texts right of the top box, high enough for the whole context menu below them, the
    // right one lower and linked; the left one made first, drawn first.
    ASSERT_TRUE(writeChartWithTexts(chart, 6, {{7.4, 0.7, 8.4, 1.1}, {8.7, 1.3, 9.7, 1.7}},
                                    true));
    ASSERT_NO_FATAL_FAILURE(Open(chart));
    // The texts' left edges in the order the window draws them.
    const auto stack = [](const QString &text) {
        std::vector<int> lefts;
        for (const QStringList &words : linesOf(text, QStringLiteral("floating")))
            if (words[2] == QString::number(CDrawing::typeFreeText))
                lefts.push_back(rectAt(words, 4).left());
        return lefts;
    };
    QString report = settledReport(reportFile);
    const std::vector<int> before = stack(report);
    ASSERT_EQ(before.size(), 2u) << reportText(reportFile).toStdString();
    ASSERT_LT(before[0], before[1]) << "the left one first";
    QRect left;
    for (const QStringList &words : linesOf(report, QStringLiteral("floating")))
        if (rectAt(words, 4).left() == before[0])
            left = rectAt(words, 4);
    ASSERT_TRUE(clickAt(left.center())) << report.toStdString();
    ASSERT_TRUE(FromMenu(left.center(), QStringLiteral("&Order"), nmCommand::kBringToFront));
    report = Await([&](const QString &text) {
        const std::vector<int> now = stack(text);
        return now.size() == 2 && now[0] == before[1] && now[1] == before[0];
    });
    ASSERT_FALSE(report.isEmpty()) << "brought to front: " << reportText(reportFile).toStdString();
    const std::vector<int> fronted = stack(report);
    const auto texts = [](const QString &text) {
        std::vector<QStringList> found;
        for (const QStringList &words : linesOf(text, QStringLiteral("floating")))
            if (words[2] == QString::number(CDrawing::typeFreeText))
                found.push_back(words);
        return found;
    };
    QRect right, linked;
    for (const QStringList &words : texts(report))
        if (rectAt(words, 4).left() == before[1])
            right = rectAt(words, 4);
    ASSERT_FALSE(right.isEmpty());

    // Both selected (Shift and a click on the other), then Align Left on the Insert tab.
    ASSERT_TRUE(clickAt(right.center(), true));
    report = Await([&](const QString &text) {
        const std::vector<QStringList> both = texts(text);
        return both.size() == 2 && both[0].value(8) == QLatin1String("1") &&
               both[1].value(8) == QLatin1String("1");
    });
    ASSERT_FALSE(report.isEmpty()) << "both selected: " << reportText(reportFile).toStdString();
    const QRect align = InsertTabButton(nmCommand::kAlignLeft);
    ASSERT_FALSE(align.isEmpty()) << "Align is offered: " << reportText(reportFile).toStdString();
    const auto aligned = [&](const QString &text) {
        const std::vector<int> now = stack(text);
        return now.size() == 2 && std::abs(now[0] - now[1]) <= 1 &&
               std::abs(now[0] - before[0]) <= 1;
    };
    ASSERT_TRUE(clickAt(align.center()));
    report = reportWhen(reportFile, aligned, 1500);
    if (report.isEmpty()) {
        // The button opened its list: its first entry is Align Left.
        ASSERT_TRUE(key(QStringLiteral("Down")));
        ASSERT_TRUE(key(QStringLiteral("Return")));
        report = Await(aligned);
    }
    ASSERT_FALSE(report.isEmpty()) << "aligned left: " << reportText(reportFile).toStdString();

    // Each Ctrl+Z takes one command back: the alignment, then the order.
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = Await([&](const QString &text) { return stack(text) == fronted; });
    EXPECT_FALSE(report.isEmpty()) << "the alignment undone: " << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = Await([&](const QString &text) { return stack(text) == before; });
    EXPECT_FALSE(report.isEmpty()) << "the order undone: " << reportText(reportFile).toStdString();

    // The linked text's link removed from its menu.
    for (const QStringList &words : texts(report))
        if (words.value(9) == QLatin1String("1"))
            linked = rectAt(words, 4);
    ASSERT_FALSE(linked.isEmpty()) << "a linked text: " << report.toStdString();
    ASSERT_TRUE(clickAt(linked.center()));
    ASSERT_TRUE(FromMenu(linked.center(), QStringLiteral("H&yperlink"), nmCommand::kRemoveHyperlink));
    report = Await([&](const QString &text) {
        const std::vector<QStringList> both = texts(text);
        return both.size() == 2 && both[0].value(9) == QLatin1String("0") &&
               both[1].value(9) == QLatin1String("0");
    });
    EXPECT_FALSE(report.isEmpty()) << "the link removed: " << reportText(reportFile).toStdString();
}

TEST_F(ZentrelWindowHandlers, SaveAsXmlOpensOnTheXmlTypeAndWritesAnXmlFile)
{
    const QString chart = file(QStringLiteral("plan.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    ASSERT_NO_FATAL_FAILURE(Open(chart));
    // The application menu, Save As, then its XML entry.
    const QRect menuButton = rectAt(reportLine(reportText(reportFile), QStringLiteral("ribbonfile")), 0);
    ASSERT_FALSE(menuButton.isEmpty()) << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickAt(menuButton.center()));
    const auto saveAsEntry = [](const QString &text) {
        for (const QStringList &words : linesOf(text, QStringLiteral("appmenupopup")))
            if (words.mid(6).join(QLatin1Char(' ')).startsWith(QLatin1String("Save As")))
                return rectAt(words, 1);
        return QRect();
    };
    QString report = Await([&](const QString &text) { return !saveAsEntry(text).isEmpty(); });
    ASSERT_FALSE(report.isEmpty()) << "the menu shows Save As: " << reportText(reportFile).toStdString();
    const QPoint saveAs = saveAsEntry(report).center();
    for (const int step : {-4, 0}) {
        ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(saveAs.x() + step),
                         QString::number(saveAs.y())}));
        QThread::msleep(200);
    }
    const QString xmlEntry = QStringLiteral("appmenuitem %1").arg(nmCommand::kSaveAsXml);
    report = Await([&](const QString &text) {
        return reportLine(text, xmlEntry).value(4) == QLatin1String("1");
    });
    ASSERT_FALSE(report.isEmpty()) << "Save As offers XML: " << reportText(reportFile).toStdString();
    const QRect xml = rectAt(reportLine(report, xmlEntry), 0);
    // Along the entry's row into the sub-menu, then onto the entry.
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(xml.left() + 4),
                     QString::number(saveAs.y())}));
    QThread::msleep(200);
    ASSERT_TRUE(clickAt(xml.center()));

    // The dialog opens on the XML type.
    report = Await([](const QString &text) {
        return !reportLine(text, QStringLiteral("dialogchoice fileType")).isEmpty();
    });
    ASSERT_FALSE(report.isEmpty()) << "a save dialog: " << reportText(reportFile).toStdString();
    const QString type = reportLine(report, QStringLiteral("dialogchoice fileType")).join(QLatin1Char(' '));
    EXPECT_TRUE(type.contains(QLatin1String("XML"), Qt::CaseInsensitive)) << type.toStdString();
    const QString target = file(QStringLiteral("plan-as.xml"));
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("alt+n")));
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), target}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    // The program says what the XML format cannot hold; Yes saves.
    report = Await([](const QString &text) {
        return text.contains(QLatin1String("\nmessage ")) &&
               text.contains(QLatin1String("cannot be saved in"));
    });
    ASSERT_FALSE(report.isEmpty()) << "the question: " << reportText(reportFile).toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("alt+y")));
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(target) && clock.elapsed() < 60000)
        QThread::msleep(100);
    QThread::msleep(500);
    ASSERT_TRUE(QFileInfo::exists(target)) << reportText(reportFile).toStdString();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray head = written.read(256);
    EXPECT_TRUE(head.trimmed().startsWith("<?xml")) << head.toStdString();
}

TEST_F(ZentrelWindowHandlers, ABoxWithASubChartCopiedAndPastedBringsASubChartNamedCopy)
{
    // The top box's branch broken off onto the sub-chart "Unit 1": the chart shows the top box.
    const QString chart = file(QStringLiteral("units.ztx"));
    long topId = -1;
    ASSERT_TRUE(writeDesignedChart(chart, 12, 1, [&](COrgGenerator &generator) {
        CPosition *top = generator.Boxes().front();
        XPtr<XChSubChart> made;
        if (!top || !top->CreateSubChart(&made, true) || !made)
            return false;
        topId = top->GetID();
        XVariant name;
        name.SetText(QStringLiteral("Unit 1"));
        XProject *project = XGetProject(static_cast<XObj *>(made.Get()));
        return project &&
               project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), name)) == 0;
    }, COrgGenerator::EShape::Organisation));
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    report = settledReport(reportFile);
    const auto boxAt = [](const QString &text, long id) {
        for (const QStringList &words : linesOf(text, QStringLiteral("box")))
            if (words.size() >= 7 && words[1] == QLatin1String("0") && words[2].toLong() == id)
                return rectAt(words, 3);
        return QRect();
    };
    const QRect top = boxAt(report, topId);
    ASSERT_FALSE(top.isEmpty()) << report.toStdString();

    // Copied with Ctrl+C, pasted below itself with Ctrl+V.
    ASSERT_TRUE(clickAt(top.center())) << top.center().x() << ',' << top.center().y();
    ASSERT_TRUE(key(QStringLiteral("ctrl+c")));
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("ctrl+v")));
    report = Await([](const QString &text) { return text.contains(QLatin1String(" modified=1\n")); });
    ASSERT_FALSE(report.isEmpty()) << "pasted: " << reportText(reportFile).toStdString();

    // The Sub-charts palette lists the copy's own sub-chart by the first free name.
    ASSERT_TRUE(clickViewTabButton(window, reportFile, 264)) << "no Sub-charts button";
    const auto named = [](const QString &text, const QString &name) {
        for (const QStringList &words : linesOf(text, QStringLiteral("subnode")))
            if (words.size() >= 12 && words.mid(12).join(QLatin1Char(' ')) == name)
                return true;
        return false;
    };
    report = Await([&](const QString &text) {
        return named(text, QStringLiteral("Unit 1")) && named(text, QStringLiteral("Unit 1_Copy"));
    });
    EXPECT_FALSE(report.isEmpty()) << "the copy's sub-chart: " << reportText(reportFile).toStdString();
}

} // namespace kvx::test::ZentrelWindowHandlersTest
