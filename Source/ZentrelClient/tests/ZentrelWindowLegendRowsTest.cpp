// A user's road through the rows of a multi-record box and the keys of a legend in the real
// program, on an X server, driven by xdotool as a user drives it, on a designed chart (its
// boxes show their fields) that holds three boxes shown as the records of one box and a legend
// of three keys, made through the chart model and saved: the box clicked, a second click into
// its last row, that row dragged onto the upper half of the row above it, and the two rows swap
// places; the legend clicked, a second click into its middle key, Delete and Return (Yes) to
// the question, and the legend holds the other two keys, the last one active; one Ctrl+Z brings
// the key back. What the window shows is read from its report (ZT_WINDOW_REPORT: the rows'
// and the keys' places, the current tool). Runs only on the xcb platform (ctest's
// ZentrelClientLegendRowsWindow runs it under a virtual X server); elsewhere it is skipped.

#include "ChartOpsTestSupport.h"
#include "ModelTestSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Smorvale/Model/XChPosition.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelWindowLegendRowsSupport.h"

#include <QtCore/QRect>

#include <gtest/gtest.h>

namespace kvx::test::ZentrelWindowLegendRowsTest {

/// The keys of the legend of document 0: their texts in order, their places, the active one.
struct SKeys
{
    QStringList texts;
    std::vector<QRect> places;
    int active = -1;
};

SKeys keysOf(const QString &report)
{
    SKeys keys;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 9 && words[0] == QLatin1String("legendkey") &&
            words[1] == QLatin1String("0")) {
            if (words[7] == QLatin1String("1"))
                keys.active = int(keys.texts.size());
            keys.texts << words.mid(8).join(QLatin1Char(' '));
            keys.places.push_back(rectAt(words, 3));
        }
    }
    return keys;
}

/// A designed chart of a manager and the three boxes below it shown as the records of
/// one box (as Box Layout makes them), and a legend of three keys beside them, made through
/// the chart model and saved as `path`.
bool writeChartWithRowsAndLegend(const QString &path)
{
    CModelTestApp app;
    COrgModel org(app, 4, COrgGenerator::EShape::Flat, COrgGenerator::EDesign::Default);
    if (!org.built)
        return false;
    std::vector<CPosition *> members;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(org.generator->Boxes().front()))
        if (members.size() < 3)
            members.push_back(dynamic_cast<CPosition *>(child.Get()));
    if (members.size() != 3)
        return false;
    {
        CZTTransaction step(&org.Model(), QStringLiteral("Change properties"));
        for (CPosition *member : members) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mMultiRecord);
            layout.m_options = poMultiRecord;
            layout.m_multiRecord = 3;
            if (!org.Model().ApplyObject(static_cast<XObj *>(static_cast<XChPosition *>(member)),
                                         &layout, 6, nullptr))
                return false;
        }
        if (step.End() != 0)
            return false;
    }
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                       CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                       CDrawingStyle::mBottom);
    style.m_kind = CDrawing::typeBox;
    style.m_rect = {7.0, 3.4, 9.0, 4.4}; // beside the box, in sight
    CXPropList defaults;
    defaults.AddTail(&style);
    if (!org.Model().InsertFloatingObject(&defaults, org.FirstSubChart().Get(), nullptr, 1))
        return false;
    CDrawing *drawing = CDrawing::Of(static_cast<XObj *>(org.Model().GetLastFloatingObject()));
    auto *legend = drawing ? dynamic_cast<CDrawingLegend *>(drawing->Child()) : nullptr;
    if (!legend)
        return false;
    {
        CZTTransaction step(&org.Model(), QStringLiteral("Legend Properties"));
        for (const char *name : {"Staff", "Contractors", "Interim"}) {
            XPtr<XChDrawingLegendItem> added;
            if (!legend->AddItem(&added) || !added)
                return false;
            XVariant value;
            value.SetText(QString::fromLatin1(name));
            added->AsDataUnknown()->SetValue(value);
        }
        if (step.End() != 0)
            return false;
    }
    return XSaveProjectFile(static_cast<XChProject *>(org.project), path.toStdWString().c_str(),
                            ftCurrentChart, false) == 0;
}

class ZentrelWindowLegendRows : public CRowsRoadFixture
{
protected:
    void SetUp() override
    {
        CRowsRoadFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        const QString chart = file(QStringLiteral("rows-and-legend.ztx"));
        ASSERT_TRUE(writeChartWithRowsAndLegend(chart));
        QString report;
        ASSERT_TRUE(openFillingScreen(chart, reportFile, window, report));
        ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                         QString::number(window)}));
        // The window filled the screen: its places are read once they stay.
        ASSERT_FALSE(settledReport(reportFile).isEmpty());
        opened = reportWhen(reportFile, [](const QString &text) {
            return rowsOf(text, headOf(text)).size() == 3 && keysOf(text).texts.size() == 3;
        });
        ASSERT_FALSE(opened.isEmpty()) << reportText(reportFile).toStdString();
    }
    QString reportFile = home.filePath(QStringLiteral("report.txt"));
    QString opened;
    unsigned long window = 0;
};

TEST_F(ZentrelWindowLegendRows, ARowDraggedAboveAnotherSwapsWithIt)
{
    const QString head = headOf(opened);
    const auto rows = rowsOf(opened, head);
    ASSERT_EQ(rows.size(), 3u);
    // The box selected, then a second click into its last row: the rows tool.
    ASSERT_TRUE(clickAt(rows[0].second.center()));
    ASSERT_FALSE(reportWhen(reportFile, [&head](const QString &text) {
                     return text.contains(QStringLiteral("\nselected 0 %1").arg(head));
                 }).isEmpty())
        << "the box selected: " << reportText(reportFile).toStdString();
    QThread::msleep(700);
    ASSERT_TRUE(clickAt(rows[2].second.center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return toolOf(text) == 6;
                 }).isEmpty())
        << "the rows tool: " << reportText(reportFile).toStdString();
    // The last row dragged onto the upper half of the middle one (past the double-click time).
    QThread::msleep(900);
    const QRect middle = rows[1].second;
    ASSERT_TRUE(dragAcross(rows[2].second.center(),
                           QPoint(middle.center().x(), middle.top() + middle.height() / 4)));
    const QString moved = reportWhen(reportFile, [&](const QString &text) {
        const auto now = rowsOf(text, head);
        return now.size() == 3 && now[1].first == rows[2].first && now[2].first == rows[1].first;
    });
    EXPECT_FALSE(moved.isEmpty()) << "the rows swapped: " << reportText(reportFile).toStdString();
}

TEST_F(ZentrelWindowLegendRows, AKeyOfALegendIsDeletedAndCtrlZBringsItBack)
{
    const SKeys keys = keysOf(opened);
    ASSERT_EQ(keys.texts, (QStringList{QStringLiteral("Staff"), QStringLiteral("Contractors"),
                                       QStringLiteral("Interim")}));
    // The legend selected by a click on a key, then a second click into the middle key.
    ASSERT_TRUE(clickAt(keys.places[0].center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String("\nlegendselected 0 1\n"));
                 }).isEmpty())
        << "the legend selected: " << reportText(reportFile).toStdString();
    QThread::msleep(700);
    ASSERT_TRUE(clickAt(keys.places[1].center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return toolOf(text) == 5 && keysOf(text).active == 1;
                 }).isEmpty())
        << "the legend-key tool on the middle key: " << reportText(reportFile).toStdString();
    // Delete asks; Return answers Yes.
    ASSERT_TRUE(key(QStringLiteral("Delete")));
    QThread::msleep(800);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const QString deleted = reportWhen(reportFile, [](const QString &text) {
        const SKeys now = keysOf(text);
        return now.texts == QStringList{QStringLiteral("Staff"), QStringLiteral("Interim")} &&
               now.active == 1;
    });
    ASSERT_FALSE(deleted.isEmpty()) << "the key gone, the next one active: "
                                    << reportText(reportFile).toStdString();
    // The keys to the main window again (the question's box had them; no window manager
    // hands them back).
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    const QString back = reportWhen(reportFile, [](const QString &text) {
        return keysOf(text).texts.size() == 3;
    });
    EXPECT_FALSE(back.isEmpty()) << "the key back: " << reportText(reportFile).toStdString();
}

} // namespace kvx::test::ZentrelWindowLegendRowsTest
