#pragma once

// COrgDesign: what the designed form of a generated organisation does to the design of the
// program's new chart, through the engine's own operations, as a user's edits of the design
// would: a project without a chart first gets the content File New gives a new chart; every
// box level of a chart gets its own design (made from the one above, as the chart makes them
// when asked); the department field is placed into the box layout of every level, as the
// designs place a field that comes; the title wraps onto two lines where it is long (the
// wrap setting of the title field's look in every level); one level (the boxes below the top
// box) gets a box look of its own. Boxes
// then take their level's design when they are made (CHierarchyEdit::ApplyDefaultFormat). A
// few boxes get more of their own: a picture beside their fields, or a fixed size that cuts
// the longest texts.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <vector>

namespace kvxpu {
class IPUPicture;
}

namespace kvx {

class CDataUnknown;
class CFieldDef;
class CPosition;
class CProject;
class XChartApp;

namespace test {

class COrgDesign
{
public:
    /// The design of the boxes below the top box (whose design is 1), which differs from the
    /// others.
    static constexpr int distinctLevel = 2;
    /// The lines a long title wraps onto.
    static constexpr int titleLines = 2;
    /// Its fill and border colour (0x00BBGGRR).
    static constexpr unsigned distinctFill = 0x00F2E4D2;
    static constexpr unsigned distinctBorder = 0x00804020;
    /// The deepest level a chart keeps a design of its own for.
    static constexpr int deepestLevel = 15;
    /// The size of a box of fixed size, in inches.
    static constexpr double fixedWidth = 1.0;
    static constexpr double fixedHeight = 0.75;

    /// Gives a project that holds no scenario the content of the program's new chart (the
    /// same call File New makes, as one batch of no history); true when the project then holds
    /// a scenario with a chart. The content asks the project's host for its box layouts: a
    /// project of no host gets none (false).
    static bool GiveNewChartContent(CProject &project);

    /// A host for projects of a program without a user interface, as the starter templates'
    /// maker has one: it keeps no template folders, draws no previews and converts no layouts
    /// of older files. One for the process; a project made with it may outlive any caller.
    static XChartApp &Host();

    /// The field definitions the box layout of `chart`'s design for every level shows, in the
    /// order of its cells; empty when the design has no layout.
    static std::vector<CFieldDef *> ShownFields(CDataUnknown *chart);

    /// Makes every level design of `chart` and changes them as told above, inside the caller's
    /// step; false when a design or its layout could not be changed. A further chart of the
    /// hierarchy (made after the new chart, with designs of no layout) takes the layouts of
    /// `first`, prepared before it.
    static bool Prepare(CProject &project, CDataUnknown *chart, CFieldDef *title,
                        CFieldDef *department, CDataUnknown *first);

    /// The box gets a layout of its own: its design's, with the picture field in a column
    /// before the others. False when the box has no layout or it could not be changed.
    static bool GivePictureLayout(CProject &project, CPosition &box, CFieldDef *picture);
    /// A small portrait (a head and shoulders on a ground of a colour that goes with
    /// `number`) made by the project's pictures from a bitmap; false when none was made.
    static bool MakePortrait(CProject &project, int number, XPtr<kvxpu::IPUPicture> *out);
    static constexpr int portraitWidth = 24;
    static constexpr int portraitHeight = 30;

    /// The box keeps its size (fixedWidth by fixedHeight): a text too long for it is cut.
    static bool GiveFixedSize(CProject &project, CPosition &box);
    /// Gives `box` a layout of its own with a label `text` in a new first column whose hot
    /// spot names `profile` (the mouse resting on it shows that profile), as one step.
    static bool GiveHotSpotLabel(CProject &project, CPosition &box, XObj *profile,
                                 const QString &text);
};

} // namespace test
} // namespace kvx
