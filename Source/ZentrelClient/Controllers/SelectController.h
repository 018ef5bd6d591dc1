#pragma once
// CSelectController: the select tool (type 0), the chart window's default controller. Every
// click of the window goes through it (SelectControllerMouse.cpp): a press outside the chart
// changes nothing; a press on an element selects it (alone, or added with Shift or Ctrl),
// and its release resolves the click (a selected element clicked again becomes the only one
// selected, with Shift or Ctrl it is taken out); a press on empty chart space clears the
// selection at its release (Shift or Ctrl keep it), or, moved by the desktop's drag distance,
// drags a rubber band whose elements are selected (added with Shift or Ctrl; a band around
// nothing clears unless Shift or Ctrl). An element moved by that distance starts a drag (the
// dragging itself is not built: the click ends there). A hyperlinked field of a box that is
// not selected opens its link instead (CSelectControllerLinks: only what the link opener allows
// opens, anything else asks first, a local program never runs); in a selected box Ctrl+click
// opens it and Shift+click edits it in Hyperlink Properties. A second click into a
// selected box's comment mark, picture, multi-record row or a legend's item hands over to the
// narrower tool (12, 3, 6, 5; a tool not built is refused by the viewport and the select tool
// stays). The collapse and expand symbols and the sub-chart arrows are the tools' defaults
// (CZTController: a box that opens a sub-chart folds nothing), the dotted-report rows the
// view's own clicks. A double click selects a box's group (on a comment balloon it
// opens the comment for typing); a right click selects what it hits before the context menu
// shows.
//
// The keys (SelectControllerKeys.cpp): on an active box Tab and Shift+Tab go to the next and
// the previous box, Left and Right along the level, Up to the parent, Down to the first child
// (added with Ctrl), Enter edits its text; on a floating object the arrows without Shift and
// Ctrl move the selected floating objects by 5 pixels times the key's repeat count, kept in
// the chart, as one step "Change object placement". A typed character edits (CSelController).

#include "Smorvale/Model/XPtr.h"
#include "ZentrelClient/Controllers/SelController.h"

#include <QtCore/QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMimeData;
class QWidget;

namespace kvx {

enum EXProperty : std::int32_t;
class CHitTestInfo;
class CZTComment;
class CZTFreeObjBox;
class CZTFreeObjLine;
class XObj;

class CSelectController : public CSelController
{
public:
    /// The pixels a floating object moves for one arrow key.
    static constexpr int kArrowStep = 5;

    CSelectController();
    ~CSelectController() override;

    CONTROLLER_TYPE_ENUM GetType() const override { return CT_SELECT; }
    bool SupportsGrid() const override { return true; }
    bool ShowsTrackerSize() const override { return true; }
    bool CanShowProperties() override { return !IsReadOnly(); }
    bool AcceptsHotSpots() override { return !IsReadOnly(); }
    bool CanTrackHandles() override { return !IsReadOnly(); }

    /// Whether the chart's objects may be edited.
    bool CanEditObjects() { return !IsReadOnly(); }
    /// Whether a click may enter a row of the active multi-record box.
    bool CanEnterMRBChild();
    /// Whether the active element is a box with a picture field.
    bool CanEditPicture() override;
    /// CanEditPicture, and the box's first picture field shows no picture yet.
    bool IsPictureEmpty() override;
    /// The picture chooser over the active box's first picture field (one step).
    void EditPicture() override;
    /// Moves the selected floating objects by (dx, dy) arrow steps, kept in the chart, in one
    /// step; false when nothing moved.
    bool MoveFloating(int dx, int dy);
    // ---- the property agent of the format commands (SelectControllerProps.cpp): the text
    // style of the selection's text targets (CSelectionTextTargets), intersected; a style
    // given is applied to all of them in one step "Change properties" ----
    QString GetSheetTitle() const override;
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    bool SetXProp(XProperty *property) override;
    /// An edited list applied by the scope in the low four bits of its flags, in one step
    /// named by the list's event sink (else "Change properties") (SelectControllerPropList.cpp):
    /// 0 and 4 the selection (its text targets take the text style, the selected elements
    /// every other kind; none selected: as 6; with 4 a selected record box counts as its
    /// multi-record box, every record and the head), 6 the shown sub-chart, 1 the
    /// boxes of the shown sub-chart, 3 every box of the chart (the boxes take the box looks,
    /// their fields the kinds 4 to 6), 8 every sub-chart of the chart. A list asking to be
    /// kept as defaults (0x80) is applied by its scope and kept in the same step (its name
    /// "..., Change default properties") as the chart's defaults for new objects
    /// (CPropListDefaults): 0x10 lines, 0x20 drawings and boxes, 0x40 texts; none of the
    /// three bits: all three.
    bool SetStdPropList(CStdPropList *list) override;
    /// The list applied by `scope` (as SetStdPropList without the defaults) in one step named
    /// `caption`.
    bool ApplyByScope(CStdPropList &list, int scope, const QString &caption);
    /// A list given to the selection: the text style to its text targets, every other kind
    /// to the selected elements, in one step named `caption`.
    bool ApplyListToSelection(CStdPropList &list, const QString &caption, bool wholeRecordBoxes);
    /// The scopes and flags of SetStdPropList.
    enum EApplyScope : int {
        scopeSelection = 0,
        scopeSubChartAll = 1,
        scopeChartAll = 3,
        scopeSelectionToo = 4,
        scopeSubChart = 6,
        scopeEverySubChart = 8,
        scopeMask = 0x0f,
        flagLineDefaults = 0x10,
        flagBoxDefaults = 0x20,
        flagTextDefaults = 0x40,
        flagAsDefaults = 0x80,
    };

    // ---- the tool's commands (SelectControllerCommands.cpp): Sort, the sort dialog and the
    // boxes sorted under their managers in one step (CBoxSort), the selected boxes offered as
    // the scope; Edit Hyperlink and Add Hyperlink, the active box's link field (CFieldHyperlink) ----
    /// The sort of the selected boxes (none selected: the chart's).
    void SortBoxes();
    /// Select Fields: the field choice over the document's remembered fields; on OK the
    /// fields of the ticked definitions in every box shown (intermediate boxes left out) become
    /// the selection. False when nothing was selected.
    bool SelectFields();

    /// Whether a press waits for its release (or for a drag).
    bool IsPressPending() const { return m_press != EPress::None; }
    /// Whether the last press started a drag of an element.
    bool DragStarted() const { return m_dragStarted; }

    // ---- the handles, the drags and the hover (SelectControllerTracking.cpp,
    // SelectControllerDrag.cpp, SelectControllerHover.cpp) ----
    /// A handle of a selected element dragged: a box, a floating box or a comment resized
    /// (with the rest of the selection for boxes and floating boxes), a free line's end moved.
    int TrackHit(CZTElement *element, CElHitTestInfo *hit, QPoint point) override;
    /// The box resized by the handle under `point`, one step "Resize box" (its height inside
    /// the frame never below 0); with `withSelection` the other selected boxes and floating
    /// boxes follow in proportion in the same step. 0 resized, 1 no handle there, 2 cancelled
    /// or refused.
    int ResizeBox(CZTElement *box, QPoint point, bool withSelection);
    /// A floating text or picture box resized, one step "Resize object"; a picture whose
    /// style does not stretch it freely keeps its proportions.
    int ResizeFloatingBox(CZTFreeObjBox *object, QPoint point, bool withSelection);
    /// A free line's end dragged: the line takes the direction code of its new ends.
    int ResizeFreeLine(CZTFreeObjLine *line, QPoint point);
    /// A comment resized: it keeps its top-left corner and takes the new size.
    int ResizeComment(CZTComment *comment, QPoint point);
    /// An end of an auxiliary line (`code` 21 its start, 22 its end) dragged onto another box:
    /// the line attached there, one step "Resize auxiliary line"; back onto the box at its
    /// other end, or onto no box, nothing changes.
    int EditAuxLineEnd(CZTElement *line, int code, QPoint point);
    /// A middle segment of an auxiliary line (the hit's segment) dragged across between the
    /// segments beside it: the line keeps its route with that segment moved, one step
    /// "Resize auxiliary line". 0 moved, 1 not a middle segment, 2 cancelled or refused.
    int EditAuxLineSegment(CZTElement *line, CElHitTestInfo *hit, QPoint point);
    /// A selected connector segment dragged (SelectControllerSegments.cpp): by an end (codes 1
    /// to 8) the end nearer the press along the segment when its mover may move, else (code
    /// 0 too) the whole segment across when the segment's own mover may; the mover stores
    /// the move, one step "Resize connector". 0 moved, 1 nothing moves there, 2 cancelled or
    /// refused.
    int MoveConnectorSegment(CZTElement *segment, CElHitTestInfo *hit, QPoint point);
    /// Whether a press of `code` at `point` on the selected `segment` moves it or one of its
    /// ends, by MoveConnectorSegment's rule; `alongEnd` (may be null) says an end moves.
    bool SegmentMovesAt(CZTElement *segment, int code, QPoint point, bool *alongEnd = nullptr);
    // ---- the page's parts (SelectControllerPage.cpp) ----
    /// A page margin's line (`code` 8 left, 2 top, 6 bottom, 4 right) dragged in master-page
    /// mode: that margin of the shown chart set, the others kept, one step "Page margins";
    /// false for another code or a read-only chart, true whenever a drag was tried.
    bool TrackPageMargin(int code, QPoint point);
    /// A click on the title (code 9) begins its in-place editing; false otherwise.
    bool TrackTitle(CZTElement *title, int code, QPoint point);
    /// A header or footer part: code 9 begins its in-place editing (not with `noEdit`); the
    /// inner edge of a side part (4 the right edge of a left part, 8 the left edge of a
    /// right part) dragged gives the part its new width, one step "Header or footer width".
    bool TrackHeader(CZTElement *header, int code, QPoint point, bool noEdit);
    /// The handle code (4 or 8) of the inner edge of a left or right header or footer part
    /// within a few pixels of `point`, that part in `part`; 0 for none.
    int HeaderEdgeAt(QPoint point, CZTElement **part) const;
    /// The widths in pixels between the chart and its page (left, top, right, bottom), each
    /// at least 0; false without a chart.
    bool GetCurrentMargins(zt::platform::Rect &out);
    /// The direction code of a line from (left, top) to (right, bottom) as the line tools
    /// store it (3 to 6 horizontal and vertical, 1, 2, 7, 8 the slopes).
    static int LineKind(const CDRect &line, bool horizontal, bool vertical);
    /// Shift-drag of a box: the box (and the boxes after it in its group) moved by the drag,
    /// the box's stored offset never below 0, one step; false when nothing moved.
    bool DragBoxOffset(CZTElement *box);
    /// The selected floating objects dragged by the pointer from the press, kept in the
    /// chart, one step "Move floating object(s)"; false when nothing moved.
    bool DragFloating(CZTElement *element);
    /// The selected boxes dragged out of the view as chart data (a move onto another box of
    /// the same chart, a copy with Ctrl or elsewhere); the action the target took.
    Qt::DropAction DragBoxes(CZTElement *box);
    /// Where a drag of boxes hands its data: the toolkit's drag from `source`, or a test's
    /// hook. `offset` is the press point less the dragged box's top-left corner, both in the
    /// view's client pixels.
    using DragRunner = std::function<Qt::DropAction(QWidget *source, std::unique_ptr<QMimeData> data,
                                                    QPoint offset)>;
    /// Replaces the runner (none: the toolkit's drag); answers the one replaced.
    static DragRunner SetDragRunner(DragRunner runner);
    /// The cursor and the status-bar text for the mouse at `point`: the handles' resize
    /// cursors on selected elements, the move cursor on others (none on a read-only chart),
    /// the link cursor with Ctrl over a link, the field's status text.
    bool UpdateCursor(QPoint point) override;
    /// The hover part of UpdateCursor; false when it set no cursor.
    bool UpdateHoverCursor(QPoint point, Qt::KeyboardModifiers modifiers);
    /// The context menu of a selected comment alone ("Comment Context").
    static constexpr unsigned kCommentMenuId = 796;
    /// The menus of a box alone, a free text alone, a picture alone, a legend alone and a
    /// line label alone.
    static constexpr unsigned kBoxMenuId = 644;
    static constexpr unsigned kFreeTextMenuId = 643;
    static constexpr unsigned kFreePictureMenuId = 642;
    static constexpr unsigned kLegendMenuId = 765;
    static constexpr unsigned kLineLabelMenuId = 946;
    /// The menu of one element selected of `kind` (the selection's analysis): a comment's,
    /// a box's, a free text's, a picture's, a legend's, a line label's; 0 (the view's menu
    /// for the selection) for any other kind or mix.
    static unsigned MenuOfKind(std::uint64_t kind);
    /// The menu a right click at `point` shows, chosen there: the menu of the selected
    /// element's kind (MenuOfKind) for one element selected and under the pointer; otherwise
    /// the view's menu for the selection (GetContextMenuId answers 0 then).
    bool ShowsContextMenuAt(QPoint point) override;
    unsigned GetContextMenuId() const override { return m_menuId; }

protected:
    /// The hint a format step ends with: the boxes are laid out anew.
    static constexpr int kFormatRelayoutHint = 6;
    /// `property` applied to the selection's text targets (CSelectionTextTargets) in one step;
    /// false when there are none or the model refused.
    bool ApplyToTextTargets(XProperty *property);
    /// The name of a list's step: its event's undo caption, else "Change properties".
    static QString ListStepCaption(const CStdPropList &list);
    /// The properties of `list` split by kind: those of kind `apart` into `apartOnes`, the
    /// others into `others` (owned by the list).
    static void SplitList(CStdPropList &list, EXProperty apart, std::vector<XProperty *> &apartOnes,
                          std::vector<XProperty *> &others);

    bool HandleEvent(QEvent *event) override;
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    // The tool's level of the command route: Sort, Edit Hyperlink, Add Hyperlink, Select
    // Fields.
    bool HasCommand(unsigned id) const override;
    bool HandleUpdate(nmZTUI::Commands::CCmdUIState &state) override;
    bool HandleCommand(unsigned id) override;

private:
    enum class EPress { None, Band, Element };

    /// The press on `element` (the hit's element, a record box taken as its head box).
    void PressElement(CZTElement *element, CHitTestInfo &hit, Qt::KeyboardModifiers modifiers,
                      QPoint point);
    /// A box's part of the press; false when the click ended there.
    bool PressBox(CZTElement *box, CHitTestInfo &hit, int &code, Qt::KeyboardModifiers modifiers,
                  QPoint point);
    /// The steps every element's press shares (selection, pending second click).
    void PressCommon(CZTElement *element, CHitTestInfo &hit, int code,
                     Qt::KeyboardModifiers modifiers, QPoint point);
    /// The click on an element resolved at its release.
    void ReleaseElement();
    /// The second click's hand-over to a narrower tool.
    void HandOver(CZTElement *element);
    /// The rubber band from the press to `now`, modal until the button goes up.
    void TrackBand(QPoint now);
    /// The elements inside `rect` (client pixels) selected by the modifiers of the press.
    void SelectInRect(const CDRect &rect);
    /// The group of `box` selected (double click).
    void SelectGroup(CZTElement *box, Qt::KeyboardModifiers modifiers);
    /// The view brought onto the selected boxes when they fit and are not all in sight.
    void ScrollToSelection();
    /// Opens a link of the chart through the link rules.
    void OpenLink(const QString &link);
    /// The element of `object` in the chart now; none.
    CZTElement *Find(XObj *object) const;
    void ForgetPress();
    /// A box's key; false when the key is not a box's.
    bool BoxKey(CZTElement *box, int key, Qt::KeyboardModifiers modifiers);
    /// A floating object's key; false when it is not one.
    bool FloatingKey(CZTElement *element, int key, Qt::KeyboardModifiers modifiers);

    EPress m_press = EPress::None;
    QPoint m_ptPress;
    Qt::KeyboardModifiers m_pressModifiers;
    XPtr<XObj> m_pressObject;      ///< the model object of the element pressed
    XPtr<XObj> m_pressPart;        ///< the record box or the legend item a second click enters
    int m_pressCode = 0;           ///< the hit code of the press
    bool m_pressOnField = false;   ///< a field lay under the press
    bool m_pressPicture = false;   ///< that field is a picture field
    bool m_wasSelected = false;    ///< the element was selected before the press
    bool m_bPendingClick = false;  ///< the release may be a second click into the element
    bool m_dragStarted = false;
    int m_keyRepeat = 1;           ///< the repeat count of the key being handled
    const void *m_pLastStatusField = nullptr; ///< the field whose status text shows now
    bool m_statusShown = false;    ///< a status text of the hover shows now
    unsigned m_menuId = 0;         ///< the menu the last right click chose; 0 the view's
};

} // namespace kvx
