#pragma once
// The scenes of the golden tests: each draws on any canvas (a raster through QtCanvas, a log
// through RecordingCanvas). The tests compare what they draw with the goldens in
// tests/data/goldens; only scripts/remake-goldens.sh writes those (through TessarinGoldens).

#include <QtCore/QSize>
#include <QtCore/QString>

#include <vector>

namespace zt::gfx {
class Canvas;
}

namespace kvx::test {
class CBookPubData;
class CBookView;
}

namespace kvx::test::goldens {

struct CGoldenScene
{
    const char *name;
    QSize pixels; ///< at 96 dpi
    void (*draw)(zt::gfx::Canvas &canvas);
};

const std::vector<CGoldenScene> &GoldenScenes();
/// Scenes of what only the screen shows (the view's overlays): not played back as metafiles.
const std::vector<CGoldenScene> &ScreenOnlyScenes();
/// Scenes of text turned by its font's escapement: not played back as metafiles, whose
/// canvas writes its text unturned.
const std::vector<CGoldenScene> &TurnedTextScenes();

// Scenes drawn in LabelScenes.cpp: labelled reporting lines, legends in one to three columns.
void GoldenLineLabels(zt::gfx::Canvas &canvas);
void GoldenLegends(zt::gfx::Canvas &canvas);
/// Scenes drawn in files of their own.
void goldenBoxContent(zt::gfx::Canvas &canvas);
// Book pages (BookPageScenes.cpp): a cover, an index page of a generated organisation, a
// contents page.
void goldenCoverPage(zt::gfx::Canvas &canvas);
void goldenIndexPage(zt::gfx::Canvas &canvas);
void goldenContentsPage(zt::gfx::Canvas &canvas);
/// The index entries of a generated organisation of `boxes` boxes: "Position 001" onwards,
/// each on one, two or four sub-charts (ids from 1000) by the size of its branch.
void BookOrganisationIndex(CBookPubData &data, int boxes);
/// The pages of the sub-charts 1000 to 1036 (4 onwards) and of the cover, contents, index.
void BookPageView(CBookView &view);
/// A printed chart page: page style, texts, master-page objects, the chart with overlap marks
/// (PageScenes.cpp).
void goldenPrintedChartPage(zt::gfx::Canvas &canvas);
/// The title, headers and footers with tags, and the margin lines (TitleScenes.cpp).
void GoldenTitles(zt::gfx::Canvas &canvas);
/// Text boxes in the nine alignments, a grown and an empty one, free lines in the nine
/// directions with their labels (FreeObjectScenes.cpp).
void GoldenFreeObjects(zt::gfx::Canvas &canvas);
/// Multi-line texts in the three directions on a device context (TurnedTextScenes.cpp).
void GoldenTurnedTexts(zt::gfx::Canvas &canvas);
/// Selection marks, page lines and the grid over a generated chart (OverlayScenes.cpp).
void GoldenViewOverlays(zt::gfx::Canvas &canvas);

/// The scene's log as the recording canvas writes it.
QString RecordScene(const CGoldenScene &scene);

} // namespace kvx::test::goldens
