#pragma once
// CPersonPaste: a person copied with the move-person tool ("CF_Zentrel5.Person", a small chart
// of the person) pasted onto a box, by Paste onto the active box or by a drop of that person
// from another chart's view onto the box under the pointer. The person of this chart who is the
// same as the copied one takes the box; otherwise the box's person (a new person for a vacant
// box) takes the copied person's values through the paired fields, one step "Paste person".
//
// Damaged bytes (a chart the reader refuses, a chart of no person or of several) paste
// nothing, open no step and say so. Made for one command over the view and its model, it
// keeps nothing.

class QMimeData;

namespace kvx {

class CZentrelViewBase;
class CZTModel;
class XChPosition;

class CPersonPaste
{
public:
    /// What a paste did.
    enum class EResult {
        Placed,     ///< this chart's same person took the box
        Copied,     ///< the box's person took the copied person's values
        NotOffered, ///< no person offered, no box to take one, or the box holds that person
        Damaged,    ///< the offered person could not be read: nothing changed
        Refused,    ///< the model refused, or the user cancelled: nothing changed
    };

    CPersonPaste(CZentrelViewBase *view, CZTModel *model);

    /// Whether `data` offers a person copied by the move-person tool.
    static bool Offers(const QMimeData *data);

    /// Whether Paste could paste onto `target` now: the clipboard offers a person (asked of
    /// the cache the clipboard's changes renew), the chart is editable and off its master
    /// page, and there is a target box.
    bool CanPaste(XChPosition *target) const;
    /// The clipboard's person onto `target`.
    EResult Paste(XChPosition *target);
    /// Whether `result` tells that the box took a person.
    static bool Pasted(EResult result)
    {
        return result == EResult::Placed || result == EResult::Copied;
    }
    /// `data`'s person onto the box `target` (of the view's chart).
    EResult PasteData(const QMimeData *data, XChPosition *target);
    /// The position of the active box of the view's selection; none.
    XChPosition *ActiveBox() const;

private:
    bool TakesPaste() const;

    CZentrelViewBase *m_pView;
    CZTModel *m_pModel;
};

} // namespace kvx
