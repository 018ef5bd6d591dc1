#pragma once
// CChartPaste: the paste of a chart from the clipboard (or from a drop's data) into a chart
// view. The data's chart (the item's header, then a whole scratch chart) is read into a
// scratch document of its own; its boxes go below the view's active box, each with its
// branch, its field values, formats and persons, as one undoable step of the view's model.
// A chart that was cut from the view's own chart and not pasted since is carried back as a
// move ("Move boxes", the field values kept as on a move); the clipboard's chart is then
// marked as copied, so that every later paste of it is a copy ("Paste"). Floating objects
// copied without boxes are pasted onto the view's chart, 0.1 inch off where they stood and kept
// on its page, as one step "Paste floating object(s)", and come out selected; copied with
// boxes, they come in the boxes' step, bound to the copies of the boxes they were bound to.
//
// Damaged data (a header or chart the reader refuses, a chart without boxes) pastes nothing,
// opens no step and leaves the clipboard as it was. Made for one command over the view and
// its model, it keeps nothing between commands.

#include "ZentrelClient/Model/Copy/DrawingCopier.h"

#include <memory>

class QMimeData;

namespace kvx {

class CScratchDocument;
class CSrvItemSpecInfo;
class CZentrelViewBase;
class CZTModel;
class XChPosition;

class CChartPaste
{
public:
    /// What a paste did.
    enum class EResult {
        Copied,      ///< the boxes pasted as a copy, one step "Paste"
        Moved,       ///< boxes cut from this chart carried back, one step "Move boxes"
        Drawings,    ///< floating objects alone pasted onto the view's chart, one step
        NotOffered,  ///< no chart in the data
        NoTarget,    ///< no active box to paste below, or a chart that takes no boxes now
        Damaged,     ///< the data's chart could not be read: nothing changed
        Failed,      ///< the model refused the boxes: nothing changed
    };

    CChartPaste(CZentrelViewBase *view, CZTModel *model);

    /// Whether `data` offers a chart (the chart format).
    static bool Offers(const QMimeData *data);
    /// Whether a paste from the clipboard could paste now: the clipboard offers a chart
    /// (asked of a cache the clipboard's changes renew), the chart is editable, not on its
    /// master page, and a box is active (or the chart holds floating objects alone).
    bool CanPaste() const;

    /// The clipboard's chart pasted (see EResult).
    EResult Paste();
    /// The chart of `data` pasted below `target` (none: the active box, and floating objects
    /// alone onto the view's chart); with `fromClipboard` a cut carried back rewrites the
    /// clipboard's mark to copied. Floating objects alone of a drag dropped at `dropAt`
    /// (chart units) stand where the drop puts the point the drag was taken at.
    EResult PasteChartData(const QMimeData *data, XChPosition *target, bool fromClipboard,
                           const CDPoint *dropAt = nullptr);

    /// The project of `data`'s chart read into a scratch document that shows no chart, its
    /// header into `spec`; none when the data offers no chart or its bytes do not hold one
    /// with a top sub-chart.
    static std::unique_ptr<CScratchDocument> ReadDocument(const QMimeData *data,
                                                          CSrvItemSpecInfo &spec);
    /// The chart of `data` read into a scratch document with one chart, its header into
    /// `spec`; none when the data offers no chart or its bytes do not hold one.
    static std::unique_ptr<CScratchDocument> ReadChart(const QMimeData *data,
                                                       CSrvItemSpecInfo &spec);

    /// The box of the view's active element; none.
    XChPosition *ActiveBox() const;

private:
    /// The model's chart accepts boxes: editable and not its master page.
    bool TakesBoxes() const;
    /// The floating objects of `document`'s chart pasted onto the view's chart; alone
    /// (`anchors` null) they are selected, else bound to the copies `anchors` maps.
    EResult PasteDrawings(CScratchDocument &document,
                          const CDrawingCopier::CObjectMap *anchors = nullptr,
                          const double *offset = nullptr);
    /// After a move: the clipboard holds the same chart marked as copied.
    static void MarkClipboardCopied(CScratchDocument &document, const CSrvItemSpecInfo &spec);

    CZentrelViewBase *m_pView;
    CZTModel *m_pModel;
};

} // namespace kvx
