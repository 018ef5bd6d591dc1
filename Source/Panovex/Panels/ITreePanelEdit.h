#pragma once
// ITreePanelEdit: what the tree panel (the outline of a chart's positions) asks of the main
// program for every change it makes; the panel changes no chart itself. The application
// carries each edit out on the chart model of the document the positions belong to, as one
// undoable step named "Edit Tree". A position of a document that is closed meanwhile, or of
// another chart than the others of the list, makes no step and answers false. The panel finds
// the face through the application's service context (XChartApp::Services()).

#include <QtCore/QString>

#include <vector>

class QMimeData;
class QWidget;

namespace kvx {

class CZTView;
class XChPosition;
class XObj;
class XProject;

class ITreePanelEdit
{
public:
    /// Deletes `positions` in one step; the root of a chart shown in branch mode stays. False
    /// (no step) for an empty list or positions of no open document.
    virtual bool DeletePositions(const std::vector<XChPosition *> &positions) = 0;
    /// Stores `text` typed into a cell of the tree as the value of `fieldValue` (a field value
    /// of a position) in one step. A money or amount cell whose text cannot be read as one
    /// keeps its value and answers false; an empty text clears it.
    virtual bool SetTreeCellValue(XObj *fieldValue, const QString &text) = 0;
    /// Whether "Move Up" may move `positions` one level up: each has a position two levels
    /// above it, the same one for all.
    virtual bool CanPromotePositions(const std::vector<XChPosition *> &positions) = 0;
    /// Whether "Move Down" may move `positions` one level down: refused for a manager's only
    /// subordinate of a kind other than 0, for positions of different managers and for a
    /// list holding every such subordinate.
    virtual bool CanDemotePositions(const std::vector<XChPosition *> &positions) = 0;
    /// Moves `positions` under `target` as its last subordinates, in one step. False (no step)
    /// for an empty list, a target among the positions or below one of them, and positions of
    /// another chart than the target's.
    virtual bool MovePositions(XChPosition *target, const std::vector<XChPosition *> &positions) = 0;
    /// Rows dragged with Ctrl: copies of `positions` (their boxes, field values and persons,
    /// not the boxes below them) under `target` as its last subordinates, in one step, made
    /// through `view` (the chart view showing them). False (no step) for an empty list, no
    /// view of their chart, and positions of another chart than the target's.
    virtual bool CopyPositions(XChPosition *target, const std::vector<XChPosition *> &positions,
                               CZTView *view) = 0;
    /// "Move Up": `positionAndSibling` holds the position to move and then its previous
    /// sibling; the position goes before that sibling in one step. "Move Down" the same with
    /// the next sibling, after which it goes. False (no step) for any other list.
    virtual bool MovePositionUp(const std::vector<XChPosition *> &positionAndSibling) = 0;
    virtual bool MovePositionDown(const std::vector<XChPosition *> &positionAndSibling) = 0;
    /// "Add Position": a new subordinate of `manager` (a box), last among its subordinates, in
    /// one step; the new position, or null (no step) when none could be made.
    virtual XChPosition *AddPosition(XChPosition *manager) = 0;
    /// Whether `data` is a drag of boxes out of a chart view (the chart's own format): the
    /// outline then takes the boxes selected in the active chart view.
    virtual bool CanAcceptChartSelection(const QMimeData *data) = 0;
    /// Whether `data` carries entries of the staging area or a person of the Search panel's
    /// results, which a drop on a row places below its position.
    virtual bool OffersEntries(const QMimeData *data) = 0;
    /// `data` (see OffersEntries) dropped on `target` of the chart `view` shows: the staging
    /// area's entries become boxes below it (copied with `copy`, else taken out of the staging
    /// area); the Search panel's person is moved there with its box, or shown in a new box
    /// below it, as a drop on the box in the chart does. One step; false when nothing changed.
    virtual bool DropEntries(const QMimeData *data, XChPosition *target, CZTView *view,
                             bool copy) = 0;
    /// Copy (Ctrl+C): `positions` (their boxes, field values and persons) put on the clipboard
    /// as a chart, made through `view` (the chart view showing them); no step. False for an
    /// empty list, no view of their chart or a copy that failed.
    virtual bool CopyPositionsToClipboard(const std::vector<XChPosition *> &positions,
                                          CZTView *view) = 0;
    /// Cut (Ctrl+X): the copy of CopyPositionsToClipboard, then `positions` deleted as
    /// DeletePositions deletes them, in one step. False, nothing deleted, when the copy failed.
    virtual bool CutPositions(const std::vector<XChPosition *> &positions, CZTView *view) = 0;
    /// Paste (Ctrl+V): the clipboard's chart pasted below `target` of the chart `view` shows,
    /// as a paste in the chart does (one step). False, no step, when the clipboard holds no
    /// chart or the chart takes no boxes.
    virtual bool PasteIntoChart(XChPosition *target, CZTView *view) = 0;
    /// "Modify Tree Settings": the directory design dialog over `parent` for the tree's own
    /// directory of `project` (its columns, their order, labels and formats); OK with a change
    /// keeps it in one step. False (no step) for Cancel, no change or a chart that takes none.
    virtual bool ModifyTreeSettings(XProject *project, QWidget *parent) = 0;

protected:
    ~ITreePanelEdit() = default;
};

} // namespace kvx
