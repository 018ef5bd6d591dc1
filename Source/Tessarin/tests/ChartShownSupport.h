#pragma once
// What a chart shows (its geometry, every generated box's content, its picture), and the check
// that a chart brought up to date after steps shows what a chart laid out afresh shows, for the
// tests that compare a kept road of the layout with a fresh one.

#include "ChartGeometrySupport.h"
#include "ChartTestSupport.h"
#include "FieldEditSupport.h"
#include "HitTestAnswerSupport.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::chartshown {

/// What a chart shows: its geometry, every box's content and its picture.
struct SShown
{
    std::vector<double> places;
    std::vector<std::vector<QString>> contents;
    QImage picture;
    bool operator==(const SShown &) const = default;
};

inline SShown shownBy(CTessarin &chart, CGeneratedChart &org)
{
    const CDSize size = chart.Geometry().GetSize();
    SShown shown{chartgeometry::geometry(chart),
                 {},
                 hittestanswers::paintOf(chart, CDRect(0.0, 0.0, size.cx, size.cy), true)};
    for (CPosition *position : org.generator->Boxes())
        shown.contents.push_back(fieldedits::contentOf(chart, position));
    return shown;
}

/// `chart` shows in places, every box's content and pixels what a chart made afresh over the
/// same sub-chart shows.
inline void expectAsAFreshChart(CTessarin &chart, CGeneratedChart &org, const std::string &what)
{
    CTessarin fresh(org.subChart.Get());
    fresh.Init();
    const SShown kept = shownBy(chart, org), made = shownBy(fresh, org);
    EXPECT_EQ(kept.places, made.places) << what;
    ASSERT_EQ(kept.contents.size(), made.contents.size()) << what;
    for (std::size_t i = 0; i < kept.contents.size(); ++i) {
        ASSERT_FALSE(made.contents[i].empty()) << what << ": a box of the designed chart shows nothing";
        ASSERT_EQ(kept.contents[i], made.contents[i]) << what << ", box " << i;
    }
    EXPECT_TRUE(kept.picture == made.picture) << what << ": the chart paints otherwise";
}

} // namespace kvx::test::chartshown
