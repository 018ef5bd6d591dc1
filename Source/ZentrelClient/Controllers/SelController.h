#pragma once
// CSelController: the base of the controllers that work on the chart view's selection (the
// select tool and the narrower tools it hands over to). It shows the selection marks, and a
// printable character typed while an element is active starts the in-place editing of that
// element with the character: a box or a field, and a floating text object (a free text, a
// label or a line label); a floating object of any other drawing passes the key on. Space and
// the characters that print nothing do nothing special. The editing start is the viewport's
// edit target (the element's model object, the character and its repeat count) and the
// text-edit tool requested. It keeps no state between events.

#include "ZentrelClient/Controllers/ZTController.h"

class QPoint;

namespace kvx {

class CElHitTestInfo;
struct CDRect;

class CSelController : public CZTController
{
public:
    CSelController();
    ~CSelController() override;

    bool ShowsSelection() const override { return true; }

    /// Whether the active element is a box that shows a text field or a label, or a floating
    /// text or a line label.
    virtual bool CanEditText();
    /// Starts the in-place editing of the active box's first text field, or of the active
    /// floating text or line label.
    virtual void EditText();
    /// Whether the controller answers the text and field hot spots of a selected element.
    virtual bool AcceptsHotSpots() { return false; }
    /// Whether it tracks the handles of the selected elements.
    virtual bool CanTrackHandles() { return false; }
    /// The handle or hot spot of a selected element under `point` tracked: 0 an edit was
    /// made, 1 nothing was tracked (the click goes on), 2 the tracking was cancelled.
    virtual int TrackHit(CZTElement *element, CElHitTestInfo *hit, QPoint point);

    /// Starts in-place text editing of `element`: of a box, the field under `point` (client
    /// pixels), or without a point the first field that is neither a picture nor empty of a
    /// type; of a floating object only a text one. `a` and `b` travel with the start (a typed
    /// character, its repeat count in the low and its flags in the high word). False when
    /// nothing can be edited there.
    bool EditElementText(CZTElement *element, const QPoint *point, int mode, int a, int b);
    /// Whether a typed character starts the editing of `element` (see the class comment).
    static bool TakesTypedText(CZTElement *element);
    /// Whether `element` is a floating object whose drawing holds a text.
    static bool IsTextObject(CZTElement *element);
    /// Sets the cursor of the handle or hot spot `code` of the selected `element` under `point`
    /// (client pixels; the hit's record `hit`, the keys held `modifiers`); true when a cursor
    /// was set. A read-only chart shows no resize cursor; the handles of a box, a floating box
    /// or a comment show it only where a press finds the handle of the tracker that resizes
    /// the element (PressFindsHandle); a horizontal floating line shows left-right on its
    /// corners and a vertical one up-down; with Shift or Ctrl held, or when the tool takes no
    /// hot spots, the text hot spots show no cursor, nor does the text of a drawing that takes
    /// no text or a picture field.
    bool SetSelectionHitCursor(CZTElement *element, CElHitTestInfo *hit, int code,
                               Qt::KeyboardModifiers modifiers, QPoint point);
    /// Whether a press at `point` (client pixels) lands on a handle of the tracker that the
    /// select tool resizes the selected `element` with (its selection mark's rectangle).
    bool PressFindsHandle(CZTElement *element, QPoint point);

protected:
    /// How a rubber band tracked from a press ended.
    enum class EBand {
        Drawn,    ///< a band was drawn: its rectangle given
        Nothing,  ///< no band, or Escape pressed
        ViewGone, ///< the view let the tool go while tracking
    };
    /// Tracks a rubber band from `from` whose first move (client pixels) is `now`; on Drawn,
    /// `rect` receives the band in chart units, left above right and top above bottom.
    EBand TrackRubberBand(QPoint from, QPoint now, CDRect &rect);

    bool HandleEvent(QEvent *event) override;
    /// A typed text: the first character starts editing of the active element when it may.
    virtual bool OnChar(const QString &text, int repeat, Qt::KeyboardModifiers modifiers);
};

} // namespace kvx
