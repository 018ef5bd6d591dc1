#pragma once
// CPropListDefaults: a format sheet's list kept as the chart's defaults for new objects, inside
// the step its caller has open (the select tool's "as default" application). What the
// defaults are kept for follows the selection (scope 0) or, for the wider scopes, the boxes
// and connectors every sub-chart holds:
// - lines: free lines (the drawing default of lines), auxiliary lines (theirs), connectors
//   (the chart's connector default, CConnectorDefault);
// - drawings and boxes: text and picture drawings (the drawing defaults of kinds 2 to 6),
//   comments (kind 7), line labels (kind 8), boxes (the box look of every box design);
// - texts: the text drawings' text (kind 4), comments, line labels, boxes (every field's text
//   style and its companion kind in every box design).
// New drawings, comments, auxiliary lines and boxes read these defaults when they are made.

#include <cstdint>

namespace kvx {

class CStdPropList;
class CZTModel;
class CZTSelection;
class XChart;
class XProject;

class CPropListDefaults
{
public:
    /// Which defaults a list is kept as (the select tool's flags 0x10, 0x20, 0x40; none of
    /// them: all three).
    enum EWhich : int { lines = 0x10, boxes = 0x20, texts = 0x40, all = 0x70 };
    /// What the defaults are kept for.
    struct SFor
    {
        bool boxes = false;
        bool comments = false;
        bool textDrawings = false;
        bool lineLabels = false;
        bool freeLines = false;
        bool auxLines = false;
        bool connectors = false;
    };
    /// For scope 0 what `selection` holds; for any other scope the floating text objects when
    /// the selection holds such objects and no box, the line labels when it holds line labels
    /// only, else boxes, auxiliary lines and connectors.
    static SFor Of(const CZTSelection *selection, bool selectionScope);
    /// Keeps the looks of `list` as `which` defaults of what `target` names, inside the open
    /// step of `model` (no step of its own but the connectors'). True when some default took
    /// a look; false with nothing changed otherwise.
    static bool Keep(CZTModel &model, XChart *chart, XProject *project, CStdPropList &list,
                     int which, const SFor &target, void *origin);
};

} // namespace kvx
