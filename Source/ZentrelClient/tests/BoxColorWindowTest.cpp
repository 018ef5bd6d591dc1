// The ribbon's Fill Color and Shape in the real program, on an X server, driven with xdotool
// as a user drives it: two boxes selected with a click and a Ctrl+click, the Format tab
// clicked, Fill Color clicked, a colour of its popup clicked: both boxes show the colour and
// the chart is modified; one Ctrl+Z takes it back. Shape clicked and the triangle of its list
// clicked: both boxes leave the left of their top edge bare, the third box keeps its outline;
// Ctrl+Z takes it back. The window report (ZT_WINDOW_REPORT) gives the places
// of the boxes, the tabs, the buttons and the popup's cells; the screen is photographed. Runs
// only on the xcb platform (ctest's ZentrelClientBoxColorWindow runs it under a virtual X
// server); elsewhere it is skipped.

#include "Panovex/Resources/CommandIds.h"
#include "Widgora/Pickers/ColorRef.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::BoxColorWindowTest {

/// The rectangles of the report's first chart's boxes by their position's id.
std::map<long, QRect> shownBoxes(const QString &report)
{
    std::map<long, QRect> boxes;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("box 0 ")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7)
            boxes[words[2].toLong()] = rectAt(words, 3);
    }
    return boxes;
}

/// How many pixels of `rect` on `shot` have `colour` (within a little).
int pixelsOf(const QImage &shot, const QRect &rect, const QColor &colour)
{
    int count = 0;
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel(shot.pixel(x, y));
            if (std::abs(pixel.red() - colour.red()) < 8 && std::abs(pixel.green() - colour.green()) < 8 &&
                std::abs(pixel.blue() - colour.blue()) < 8)
                ++count;
        }
    return count;
}

class ZentrelWindowBoxColor : public CZentrelWindowFixture
{
protected:
    static bool clickAt(QPoint at, bool control = false)
    {
        QStringList words{QStringLiteral("mousemove"), QString::number(at.x()),
                          QString::number(at.y())};
        if (control)
            words << QStringLiteral("keydown") << QStringLiteral("ctrl");
        words << QStringLiteral("click") << QStringLiteral("1");
        if (control)
            words << QStringLiteral("keyup") << QStringLiteral("ctrl");
        return xdo(words);
    }
    /// The chart of three designed boxes opened and settled: its report and its boxes.
    bool openThree(const QString &name, QString &reportFile, std::map<long, QRect> &boxes)
    {
        const QString chart = file(name);
        reportFile = file(QStringLiteral("report.txt"));
        QString report;
        unsigned long window = 0;
        if (!writeDesignedChart(chart, 3) || !openSettled(chart, reportFile, report, window) ||
            !xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}))
            return false;
        QThread::msleep(500);
        boxes = shownBoxes(settledReport(reportFile));
        return boxes.size() == 3;
    }
    /// Boxes `first` and `second` clicked (the second with Ctrl), the Format tab and the ribbon
    /// button of `command` clicked: the report once it has the line `opened` of the popup
    /// (empty when a step failed, `failedStep` naming it).
    QString pressForTwo(const QString &reportFile, const std::map<long, QRect> &boxes, long first,
                        long second, unsigned command, const QString &opened)
    {
        failedStep = QStringLiteral("the clicks on the boxes");
        if (!clickAt(boxes.at(first).center()) || !clickAt(boxes.at(second).center(), true))
            return {};
        failedStep = QStringLiteral("the two boxes selected");
        QString report = reportWhen(reportFile, [&](const QString &text) {
            return text.contains(QStringLiteral("\nselected 0 %1 %2\n").arg(first).arg(second)) ||
                   text.contains(QStringLiteral("\nselected 0 %2 %1\n").arg(first).arg(second));
        });
        if (report.isEmpty())
            return {};
        failedStep = QStringLiteral("the Format tab");
        const QRect format = rectAt(reportLine(report, QStringLiteral("ribbontab 2")), 0);
        if (format.isEmpty() || !clickAt(format.center()))
            return {};
        failedStep = QStringLiteral("the button in the Format tab, enabled with two boxes selected");
        report = reportWhen(reportFile, [command](const QString &text) {
            return text.contains(QStringLiteral("\nribbonbutton %1 ").arg(command));
        });
        const QStringList button = reportLine(report, QStringLiteral("ribbonbutton %1").arg(command));
        if (button.size() < 5 || button[4] != QStringLiteral("1") || !clickAt(rectAt(button, 0).center()))
            return {};
        failedStep = QStringLiteral("the popup under the button");
        report = reportWhen(reportFile, [&opened](const QString &text) { return text.contains(opened); });
        if (!report.isEmpty())
            failedStep.clear();
        return report;
    }
    /// The line of the report that shows a style list of `rows` rows open.
    static QString listOpen(int rows) { return QStringLiteral("\nstylerow %1 ").arg(rows - 1); }

    /// The step at which the last pressForTwo stopped; empty when it reached the popup.
    QString failedStep;
};

TEST_F(ZentrelWindowBoxColor, FillColorFromTheRibbonColoursTheSelectedBoxesAndUndoTakesItBack)
{
    QString reportFile;
    std::map<long, QRect> boxes;
    ASSERT_TRUE(openThree(QStringLiteral("fill.ztx"), reportFile, boxes)) << reportText(reportFile).toStdString();
    const auto first = boxes.begin();
    const auto second = std::next(first);
    const QRect third = std::next(second)->second;

    // Two boxes selected, the Format tab, then Fill Color.
    const QString report = pressForTwo(reportFile, boxes, first->first, second->first, nmCommand::kBoxFillColor,
                                       QStringLiteral("\ncolorcell 39 "));
    ASSERT_FALSE(report.isEmpty()) << "the colour popup: " << failedStep.toStdString() << "\n"
                                   << reportText(reportFile).toStdString();

    // A strong colour no box has: the first cell whose red, green and blue differ much.
    QRect cell;
    QColor colour;
    for (int i = 0; i < 40 && cell.isEmpty(); ++i) {
        const QStringList words = reportLine(report, QStringLiteral("colorcell %1").arg(i));
        if (words.size() < 5)
            continue;
        const QColor candidate = nmZTUI::Popup::qColorOf(words[4].toUInt());
        if (candidate.saturation() > 200 && candidate.value() > 150) {
            cell = rectAt(words, 0);
            colour = candidate;
        }
    }
    ASSERT_FALSE(cell.isEmpty()) << report.toStdString();
    const QImage before = screen();
    ASSERT_FALSE(before.isNull());
    const int already = pixelsOf(before, first->second, colour);
    ASSERT_TRUE(clickAt(cell.center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=1"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    // Empty paper clicked: the boxes show their fill without the selection's tint.
    ASSERT_TRUE(clickAt(QPoint(third.center().x(), third.bottom() + 150)));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String("\nselected 0\n"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    QThread::msleep(500);
    const QImage coloured = screen();
    ASSERT_FALSE(coloured.isNull());
    const int area = first->second.width() * first->second.height();
    EXPECT_GT(pixelsOf(coloured, first->second, colour), already + area / 4) << "the first box filled";
    EXPECT_GT(pixelsOf(coloured, second->second, colour), area / 4) << "the second box filled";
    EXPECT_LT(pixelsOf(coloured, third, colour), area / 10) << "the third box keeps its fill";

    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    QThread::msleep(800);
    const QImage undone = screen();
    EXPECT_LT(pixelsOf(undone, first->second, colour), already + area / 10) << "Ctrl+Z took it back";
}

TEST_F(ZentrelWindowBoxColor, ShapeFromTheRibbonMakesTheSelectedBoxesTrianglesAndUndoTakesItBack)
{
    QString reportFile;
    std::map<long, QRect> boxes;
    ASSERT_TRUE(openThree(QStringLiteral("shape.ztx"), reportFile, boxes)) << reportText(reportFile).toStdString();
    const long first = boxes.begin()->first;
    const long second = std::next(boxes.begin())->first;
    const long third = std::next(boxes.begin(), 2)->first;
    // The paper's colour: below the third box.
    const QImage blank = screen();
    ASSERT_FALSE(blank.isNull());
    const QRect thirdRect = boxes.at(third);
    const QColor paper(blank.pixel(thirdRect.center().x(), thirdRect.bottom() + 40));
    // The share of the left part of a box's top edge that its border inks: a rectangle's
    // outline (rounded or not) runs along it, a triangle's apex leaves it bare.
    const auto topEdgeInk = [&paper](const QImage &shot, const QRect &box) {
        const QRect edge(box.left() + box.width() / 8, box.top(), box.width() / 4, 4);
        int inked = 0;
        for (int x = edge.left(); x <= edge.right(); ++x) {
            bool any = false;
            for (int y = edge.top(); y <= edge.bottom() && !any; ++y) {
                const QColor pixel(shot.pixel(x, y));
                any = std::abs(pixel.red() - paper.red()) + std::abs(pixel.green() - paper.green()) +
                          std::abs(pixel.blue() - paper.blue()) > 90;
            }
            inked += any;
        }
        return double(inked) / std::max(1, edge.width());
    };
    for (const auto &[id, rect] : boxes)
        ASSERT_GT(topEdgeInk(blank, rect), 0.6) << id << " a box's border runs along its top at first";


    QString report = pressForTwo(reportFile, boxes, first, second, nmCommand::kBoxShape, listOpen(9));
    ASSERT_FALSE(report.isEmpty()) << "the outlines' list: " << failedStep.toStdString() << "\n"
                                   << reportText(reportFile).toStdString();
    // The fourth outline is the triangle.
    const QRect triangle = rectAt(reportLine(report, QStringLiteral("stylerow 3")), 0);
    ASSERT_FALSE(triangle.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(triangle.center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=1"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickAt(QPoint(thirdRect.center().x(), thirdRect.bottom() + 150)));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\nselected 0\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    QThread::msleep(500);
    report = settledReport(reportFile);
    const std::map<long, QRect> shaped = shownBoxes(report);
    ASSERT_EQ(shaped.size(), 3u) << report.toStdString();
    const QImage triangles = screen();
    ASSERT_FALSE(triangles.isNull());
    EXPECT_LT(topEdgeInk(triangles, shaped.at(first)), 0.2) << "the first box a triangle";
    EXPECT_LT(topEdgeInk(triangles, shaped.at(second)), 0.2) << "the second box a triangle";
    EXPECT_GT(topEdgeInk(triangles, shaped.at(third)), 0.6) << "the third box keeps its outline";

    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    QThread::msleep(800);
    report = settledReport(reportFile);
    const std::map<long, QRect> undone = shownBoxes(report);
    ASSERT_EQ(undone.size(), 3u) << report.toStdString();
    EXPECT_GT(topEdgeInk(screen(), undone.at(first)), 0.6) << "Ctrl+Z took it back";
}

TEST_F(ZentrelWindowBoxColor, ShadowFromTheRibbonChangesTheSelectedBoxesShadowAndUndoTakesItBack)
{
    QString reportFile;
    std::map<long, QRect> boxes;
    ASSERT_TRUE(openThree(QStringLiteral("shadow.ztx"), reportFile, boxes)) << reportText(reportFile).toStdString();
    const long first = boxes.begin()->first;
    const long second = std::next(boxes.begin())->first;
    const QRect third = std::next(boxes.begin(), 2)->second;
    const QPoint paper(third.center().x(), third.bottom() + 150);
    const auto deselect = [&] {
        return clickAt(paper) && !reportWhen(reportFile, [](const QString &text) {
                                      return text.contains(QLatin1String("\nselected 0\n"));
                                  }).isEmpty();
    };
    // At first nothing selected: the screen as the chart shows.
    ASSERT_TRUE(deselect()) << reportText(reportFile).toStdString();
    QThread::msleep(500);
    const QImage before = screen();
    ASSERT_FALSE(before.isNull());
    // How many pixels of the band beside and below a box (where its shadow falls, clear of the
    // selection's handles) differ between two shots.
    const auto changed = [](const QImage &a, const QImage &b, const QRect &box) {
        int count = 0;
        const auto band = [&](const QRect &area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    count += a.pixel(x, y) != b.pixel(x, y);
        };
        band(QRect(box.left() + box.width() / 8, box.bottom() - 2, box.width() / 4, 10));
        band(QRect(box.right() - 2, box.top() + box.height() / 8, 10, box.height() / 4));
        return count;
    };

    const QString report = pressForTwo(reportFile, boxes, first, second, nmCommand::kBoxShadow, listOpen(10));
    ASSERT_FALSE(report.isEmpty()) << "the shadows' list: " << failedStep.toStdString() << "\n"
                                   << reportText(reportFile).toStdString();
    // The boxes' shadow is framed: "No Shadow" when they have one, else a drop shadow.
    const bool none = reportLine(report, QStringLiteral("stylerow 0")).value(4) == QStringLiteral("1");
    const QRect row = rectAt(reportLine(report, QStringLiteral("stylerow %1").arg(none ? 1 : 0)), 0);
    ASSERT_FALSE(row.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(row.center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=1"));
                 }).isEmpty())
        << report.toStdString();
    ASSERT_TRUE(deselect());
    QThread::msleep(500);
    // A shadow moves no box (its extent, which the shadow is part of, may shrink or grow).
    for (const auto &[id, rect] : shownBoxes(settledReport(reportFile)))
        EXPECT_EQ(rect.topLeft(), boxes.at(id).topLeft()) << id;
    const QImage shadowed = screen();
    ASSERT_FALSE(shadowed.isNull());
    EXPECT_GT(changed(before, shadowed, boxes.at(first)), 20) << "the first box's shadow changed";
    EXPECT_GT(changed(before, shadowed, boxes.at(second)), 20) << "the second box's shadow changed";
    EXPECT_LT(changed(before, shadowed, third), 3) << "the third box keeps its shadow";

    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    QThread::msleep(800);
    const QImage undone = screen();
    EXPECT_LT(changed(before, undone, boxes.at(first)), 3) << "Ctrl+Z took it back";
    EXPECT_LT(changed(before, undone, boxes.at(second)), 3);
}

} // namespace kvx::test::BoxColorWindowTest
