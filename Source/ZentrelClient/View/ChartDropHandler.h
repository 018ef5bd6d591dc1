#pragma once
// CChartDropHandler: a chart view as the target of drags that carry a chart (boxes copied or
// dragged from a chart view, of this program or of another). Over a box of an editable chart
// that is not on its master page the drag is offered a move when it comes from a view of the
// same chart and Ctrl is not held, a copy otherwise; elsewhere it is refused. The drop of a
// move carries the boxes the source view has selected below the box dropped on, one step
// "Move boxes"; the drop of a copy pastes the drag's chart below that box (CChartPaste), one
// step "Paste". A dragged box dropped onto itself stays where it is and the user is told so
// ("Can't move position to itself", once per such box); a drop that moved or pasted nothing
// is refused, so that the drag's source keeps what it offered; a drop taken makes the view's
// window the active one and gives the view the keys. An unassigned person dragged
// from the directory goes into the vacant box it is dropped on, one step "Place person"; onto
// a box that names a person it goes into a new subordinate box below it (CPersonBelowBox), one
// step "Paste person"; a person of the staging area leaves it for a new box below the box
// dropped on, with the people below it, one step "Staging Area". A person of the search results goes below the box
// dropped on (CSearchResultDrop). Entries dragged from the staging area become the
// subordinates of the box they are dropped on (copies with Ctrl), one step "Staging Area";
// dropped into the left or right quarter of the box's upper half they stand beside it on
// that side (offered as a link), unless the box is a clone. Rows dragged from the tree panel
// showing this chart go below the box dropped on, one step "Edit Tree" (copies with Ctrl, one
// step "Paste"); rows in that format from anywhere else are refused unread.
// Text or a picture of another program dropped beside the boxes becomes a floating object at
// the drop point (CObjectPaste), offered a move (a copy with Ctrl); text dropped onto a text
// field of a box becomes the field's value, and dropped on a box beside its text fields (or on
// one that refuses it) a floating text at the pointer; a field's date dropped onto a date field the
// field's date (one step "Paste date"). The rows of a multi-record box dragged out of the rows
// tool go where their drag says (CRowsDrag); a view whose rows tool is at work takes no other
// drag. Floating objects dragged alone from another view are copied where they are dropped
// (one step "Paste floating object(s)"). While a drag that carries the outline of its
// selection is over the view, that outline is drawn where the drop would put it (CDragOutline).
// A template dragged from the Templates panel applies at the cursor (CTemplateDrop).
// A view dragged out of the Views panel is applied to the whole chart (CViewsDrop).

#include <QtCore/Qt>

#include <memory>

class QMimeData;
class QObject;
class QPoint;
class QWidget;

namespace kvx {

class CDragOutline;
class CDropTarget;
class CTreeView;
class CZentrelViewBase;
class CZTField;
class CZTGroupBox;
class CZTModel;
class XChPerson;

class CChartDropHandler
{
public:
    /// What a drop did.
    enum class EDrop {
        Refused, ///< nothing there to take it, or nothing could be taken: nothing changed
        Copied,  ///< the drag's chart pasted below the box
        Moved,   ///< the source view's boxes moved below the box
        Placed,  ///< an unassigned person of the directory went into the box or below it
    };

    CChartDropHandler(CZentrelViewBase &view, CZTModel *model);
    ~CChartDropHandler();
    CChartDropHandler(const CChartDropHandler &) = delete;
    CChartDropHandler &operator=(const CChartDropHandler &) = delete;

    /// Makes `widget` (the view's drawing area) take the drags; false when it cannot.
    bool Register(QWidget *widget);

    /// The effect a drag of `data` from `source` (the drag's source object, may be null)
    /// over the client point gets with `held` keys: move, copy or none.
    Qt::DropAction Effect(const QMimeData *data, const QPoint &point,
                          Qt::KeyboardModifiers held, QObject *source) const;
    /// The drop of `data` at the client point (see EDrop).
    EDrop Drop(const QMimeData *data, const QPoint &point, Qt::KeyboardModifiers held,
               QObject *source);

    /// What the chart views of this process did with the drags of the directory's persons:
    /// offers seen, offers taken, drops seen, persons placed (the window report's line).
    struct SPersonDrops
    {
        int offers = 0;
        int taken = 0;
        int drops = 0;
        int placed = 0;
    };
    static SPersonDrops &PersonDrops();

    /// The text field of a box at the client point that dropped text may be written into;
    /// none.
    CZTField *TextFieldAt(const QPoint &point) const;
    /// The picture field of a box whose picture is drawn at the client point and that a
    /// dropped picture may be given to; none.
    CZTField *PictureFieldAt(const QPoint &point) const;
    /// The box at the client point; none.
    CZTGroupBox *BoxAt(const QPoint &point) const;
    /// The outline of the selection dragged over the view.
    const CDragOutline &Outline() const { return *m_outline; }
    /// The chart view `source` is, or lies in, when it shows this view's chart; none.
    CZentrelViewBase *SameChartSource(QObject *source) const;

private:
    class CEvents;

    /// Whether `data` carries a person of a chart (the move-person tool's drag).
    bool IsOwnPersonDrag(const QMimeData *data) const;
    /// The unassigned person a drag of the directory carries; none.
    XChPerson *DraggedPerson(const QMimeData *data) const;
    /// Whether the view takes the drag of `data` in: it carries a person of the directory and
    /// the chart may be changed.
    bool TakesPersonDrag(const QMimeData *data) const;
    /// Whether the view takes a drag of a search result in (CSearchResultDrop).
    bool TakesSearchDrag(const QMimeData *data) const;
    /// The drop of an unassigned person onto a vacant box, one step "Place person", or onto
    /// an occupied one, a new box below it, one step "Paste person".
    EDrop DropPerson(const QMimeData *data, const QPoint &point);

    /// Entries of the staging area dragged onto a box: the box's new subordinates, copies
    /// with Ctrl; one step "Staging Area". Refused for identifiers the staging area does not
    /// know.
    bool TakesStagingDrag(const QMimeData *data, const QPoint &point) const;
    EDrop DropEntries(const QMimeData *data, const QPoint &point, Qt::KeyboardModifiers held);
    /// Where entries dropped at the client point over `box` go (SAWrap::EStagingPosInsert).
    int StagingPlacementAt(CZTGroupBox *box, const QPoint &point) const;

    /// Whether text or a picture of `data` becomes an object at the client point: the chart
    /// may be changed and no box is there.
    bool TakesObjects(const QMimeData *data, const QPoint &point) const;
    bool Moves(Qt::KeyboardModifiers held, QObject *source) const;
    bool TakesBoxes() const;
    /// The tree panel's outline of this view's chart that `source` (a drag's source) lies in,
    /// when `data` carries its rows; none otherwise (rows from anywhere else are refused
    /// unread).
    CTreeView *TreeSource(const QMimeData *data, QObject *source) const;
    /// Rows of that outline dropped onto a box: their positions move below it (copies with
    /// Ctrl, one step "Paste"), one step "Edit Tree"; refused for a target among or below them.
    EDrop DropTreeRows(const QMimeData *data, const QPoint &point, Qt::KeyboardModifiers held,
                       QObject *source);
    /// Whether `data` is a drag of floating objects alone, and whether the view takes them
    /// (its chart may be changed; its master page too).
    static bool OffersDrawingsOnly(const QMimeData *data);
    bool TakesDrawings() const;
    /// Whether `data` is the select tool's drag of boxes, running now (CBoxDropFeedback shows
    /// its places).
    bool CarriesBoxes(const QMimeData *data) const;
    /// Whether the view may take `data` at some point (a chart, text, a picture or a person of
    /// a chart, into a chart that may be changed): its drag is let in wherever it enters.
    bool TakesSomewhere(const QMimeData *data) const;

    CZentrelViewBase &m_view;
    CZTModel *m_pModel;
    std::unique_ptr<CEvents> m_events;
    std::unique_ptr<CDragOutline> m_outline;
    CDropTarget *m_pTarget = nullptr;
};

} // namespace kvx
