#pragma once
// The fixture of the view-overlay tests: the free-object fixture's chart with the user's
// options command for page lines and the grid and the user's page setup; a canvas prepared as
// the chart's screen drawing prepares it; and the GDI lines and rectangles read back from a
// recording.

#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "FreeObjectsFixture.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/ZTPrintInfo.h"

#include <QtCore/QRegularExpression>

#include <cmath>
#include <vector>

namespace kvx::test {

/// How many lines of the log start with `start`.
inline int countLines(const zt::gfx::RecordingCanvas &canvas, const char *start)
{
    int found = 0;
    for (const QString &line : canvas.log())
        found += line.startsWith(QLatin1String(start)) ? 1 : 0;
    return found;
}

class ViewOverlays : public FreeObjects
{
protected:
    /// The user's options command for the project's view settings.
    void showPageLines(bool on)
    {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowPageLines);
        style.m_showPageLines = on ? 1 : 0;
        ASSERT_EQ(org.project->ExecuteCommand(
                      XCommand(static_cast<XChProject *>(org.project.Get()), &style)),
                  0);
        ASSERT_EQ(chart.Settings().IsShowPageLines(), on);
    }
    void showGrid(bool on)
    {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowGrid);
        style.m_showGrid = on ? 1 : 0;
        ASSERT_EQ(org.project->ExecuteCommand(
                      XCommand(static_cast<XChProject *>(org.project.Get()), &style)),
                  0);
        ASSERT_EQ(chart.IsShowGrid(), on);
    }
    /// The user's page setup of the sub-chart, then the chart's print description made anew.
    CZTPrintInfo *pageSetup(const CPageSettings &settings)
    {
        auto *sub = dynamic_cast<CSubChart *>(org.subChart.Get());
        EXPECT_NE(sub, nullptr);
        if (!sub)
            return nullptr;
        XPropAuto<CSubChartStyleProp> style(0);
        settings.WriteToSubChartStyle(style);
        {
            CDoingScope step(org.project.Get());
            sub->SetProp(&style);
        }
        return chart.GetZTPrintInfo(true);
    }
};

/// The canvas as the chart's screen drawing prepares it: inches, the chart's origin.
struct ChartCanvas
{
    explicit ChartCanvas(CTessarin &chart, double dpi = 96.0)
        : canvas(dpi, dpi)
    {
        chart.InitGraphics(canvas, nullptr, nullptr);
        canvas.clearLog();
        depth = canvas.saveDepth();
        smoothing = canvas.smoothing();
    }
    /// The drawing put back the canvas's state as it found it.
    void expectStateKept() const
    {
        EXPECT_EQ(canvas.saveDepth(), depth);
        EXPECT_EQ(canvas.smoothing(), smoothing);
        EXPECT_FALSE(canvas.hasClip());
    }
    /// The log without the state lines (which only repeat the canvas's settings).
    QStringList drawing() const
    {
        QStringList out;
        for (const QString &line : canvas.log())
            if (!line.startsWith(QLatin1String("state ")))
                out << line;
        return out;
    }
    zt::gfx::RecordingCanvas canvas;
    int depth = 0;
    zt::gfx::SmoothingMode smoothing{};
};

/// One GDI line of a log: its ends in pixels and whether its pen was dotted.
struct GdiLine
{
    int x1, y1, x2, y2;
    bool dotted;
    bool vertical() const { return x1 == x2; }
};

/// The GDI lines and rectangles a drawing noted, in order.
struct GdiDrawing
{
    std::vector<GdiLine> lines;
    std::vector<QString> rectangles;

    explicit GdiDrawing(const zt::gfx::RecordingCanvas &canvas)
    {
        const QRegularExpression move(QStringLiteral("^note gdi MoveTo \\((-?\\d+),(-?\\d+)\\)$"));
        const QRegularExpression to(QStringLiteral("^note gdi LineTo \\((-?\\d+),(-?\\d+)\\)$"));
        const QStringList &log = canvas.log();
        for (int i = 0; i + 1 < log.size(); ++i) {
            if (log[i].startsWith(QLatin1String("note gdi Rectangle ")))
                rectangles.push_back(log[i].mid(19));
            const auto a = move.match(log[i]);
            const auto b = to.match(log[i + 1]);
            if (!a.hasMatch() || !b.hasMatch())
                continue;
            GdiLine line{a.captured(1).toInt(), a.captured(2).toInt(), b.captured(1).toInt(),
                         b.captured(2).toInt(), false};
            // The canvas line the context drew follows its notes.
            for (int j = i + 2; j < log.size(); ++j)
                if (log[j].startsWith(QLatin1String("drawLine "))) {
                    line.dotted = log[j].contains(QLatin1String("dash=2"));
                    break;
                }
            lines.push_back(line);
        }
    }
    std::vector<GdiLine> verticals() const
    {
        std::vector<GdiLine> out;
        for (const GdiLine &line : lines)
            if (line.vertical() && line.y1 != line.y2)
                out.push_back(line);
        return out;
    }
    std::vector<GdiLine> horizontals() const
    {
        std::vector<GdiLine> out;
        for (const GdiLine &line : lines)
            if (line.y1 == line.y2 && line.x1 != line.x2)
                out.push_back(line);
        return out;
    }
};

} // namespace kvx::test
