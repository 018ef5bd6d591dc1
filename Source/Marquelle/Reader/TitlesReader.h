#pragma once
// ZT4::CTitlesReader: the six headers and footers of a chart document put into the titles of
// the sub-chart the read fills, in the design mode: each title takes its width (the side
// headers the header width, the side footers the footer width, the centre ones 0), its text
// look and shadow, and its text, in which the ten automatic-text tags become fields of the
// title's rich text through the host's rich-text builder; then the sub-chart takes the
// document's default chart look. A title the document leaves out is reset: empty text, the
// default text look, width 0. A title whose look names none, when the texts have no default,
// takes the built-in text look. The sub-chart's own title (number 0) comes from its chart
// entry: the entry's title look and text, in the design mode, and the title's text on one
// line as the sub-chart's name when it is not blank.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

namespace kvx {
class CProject;
class XChSubChart;
class XChSubTitle;
}

namespace ZT4 {

class CReadContext;
class CSub;
class CTxt;

class CTitlesReader
{
public:
    /// A tag taken out of a title's text: its position (in the text without the tags taken
    /// before it) and its automatic-text code.
    using Tag = std::pair<int, int>;

    CTitlesReader(CReadContext &context, kvx::XChSubChart &subChart);

    /// Reads the six titles and applies the default chart look.
    void ReadTitles();
    /// Sets one title (also the sub-chart's own, number 0): its width, `text`'s look and
    /// shadow (the built-in look when null), and `value` with its tags as fields.
    void ApplyTitle(kvx::XChSubTitle *title, CTxt *text, const QString &value, double width);

    /// The sub-chart's own title from its chart entry `chart`, as above.
    void ApplyChartTitle(const CSub &chart);

    /// Carriage return and line feed, and a lone carriage return, become one line feed.
    static QString NormalisedLineEnds(const QString &text);
    /// Takes the automatic-text tags out of `text`, in the order they stand.
    static std::vector<Tag> TakeTags(QString &text);

private:
    void applyDefaultChart(kvx::CProject &project);

    CReadContext &m_context;
    kvx::XChSubChart &m_subChart;
    kvx::XPtr<CTxt> m_builtIn;
};

} // namespace ZT4
