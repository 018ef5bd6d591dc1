#pragma once

// CPreviewMetafile: the enhanced metafiles that previews are made from, recorded at 96 dots per
// inch with the screen as the reference device and bounded by what they show: the sample box
// of a box design (a temporary box of the design's position, its shadows then its content) and
// a whole sub-chart, recorded by the chart's own metafile output (view margins and box symbols
// left out). Both carry two tiny white squares inside the corners, so that the bounds cover the
// whole rectangle even where nothing is drawn at its edges. The sub-chart's recording makes a
// chart of its own and is made with the chart (Chart/TessarinPreviewMetafile.cpp).

#include <QtCore/QByteArray>
#include <QtGui/QImage>

namespace zt::emf {
struct EmfReadResult;
}

namespace kvx {

class XChPosition;
class XChSubChart;

class CPreviewMetafile
{
public:
    /// Dots per inch of the recordings and of their sizes in pixels.
    static constexpr double kDpi = 96.0;

    /// The sample box of `position`; empty when the box has no area.
    static QByteArray RecordBox(XChPosition *position);
    /// The fewest bytes a box that shows anything takes in an old-format metafile: its
    /// rectangle, or the shortest text record.
    static constexpr long kLeastMetafileBytesPerBox = 14;

    /// A chart of the sub-chart with the attributes its project's template type asks for;
    /// empty without a sub-chart or when the chart has no area.
    static QByteArray RecordSubChart(XChSubChart *subChart);
    /// What a sub-chart's preview is made from, from one layout of its chart: its recording,
    /// or its picture where more boxes are shown than an old-format metafile of
    /// `mostMetafileBytes` (above 0) could hold, drawn straight at the size the preview bitmap
    /// of its recording would have (`width` × `height` fitted to its proportions), without
    /// the recording that drawing the whole chart with every text would take.
    struct SSubChartPreview
    {
        QByteArray recording;
        QImage picture;
    };
    static SSubChartPreview PreviewSubChart(XChSubChart *subChart, long mostMetafileBytes,
                                            int width, int height);
    /// The size in pixels of a metafile's bounds; false when it cannot be read or its bounds
    /// hold no pixel.
    static bool PixelSize(const QByteArray &metafile, int &width, int &height);
    /// The same of a metafile read already.
    static bool PixelSize(const zt::emf::EmfReadResult &metafile, int &width, int &height);
};

} // namespace kvx
