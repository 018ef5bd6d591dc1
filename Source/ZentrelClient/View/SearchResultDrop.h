#pragma once
// CSearchResultDrop: a chart view as the target of a person dragged out of the Search panel's
// results (TSearchPersonCfInfo, the person asked of the panel that made the record). Over a box
// of an editable chart: a person whose box is in this chart is offered a move (its box goes
// below the box dropped on, one step "Move boxes"), unless Ctrl is held and the panel lets a
// drop copy; an orphan is offered a copy: a new subordinate box below the box dropped on shows
// the person (the blank person a new box brings is not kept), one step "Add person". With Ctrl
// (where the panel lets a drop copy) the person stays where it was: a new box below the box
// dropped on gets a new person with the dragged one's values, and the people below the
// person's box are copied below it (CPersonTeamCopy), one step "Paste person". A record of
// another panel or program, a
// person deleted since, a drop onto the person's own box or into its own branch, and a chart
// that may not be changed take nothing. With the select or persons tool, the person's box is
// then the selected one, and the panel the record came from searches again.

#include <QtCore/Qt>

class QMimeData;

namespace kvx {

class CZentrelViewBase;
class CZTModel;
class XChPerson;
class XChPosition;

class CSearchResultDrop
{
public:
    enum class EDrop {
        Refused, ///< nothing changed
        Moved,   ///< the person's box moved below the box
        Added,   ///< a new box below the box shows the person
        Copied,  ///< a new box below the box shows a copy of the person and its team
    };

    CSearchResultDrop(CZentrelViewBase &view, CZTModel *model)
        : m_view(view)
        , m_pModel(model)
    {}

    /// Whether `data` carries a search result.
    static bool Offers(const QMimeData *data);
    /// The person the drag names; none for a record of no panel of this program.
    XChPerson *DraggedPerson(const QMimeData *data) const;
    /// The effect of the drag over `target` (a box of the view's chart) with `held` keys.
    Qt::DropAction Effect(const QMimeData *data, XChPosition *target,
                          Qt::KeyboardModifiers held) const;
    EDrop Drop(const QMimeData *data, XChPosition *target, Qt::KeyboardModifiers held);

    /// The box of `person` in the view's chart; none.
    XChPosition *BoxInChart(XChPerson *person) const;

private:
    EDrop place(const QMimeData *data, XChPosition *target, Qt::KeyboardModifiers held);
    bool copies(const QMimeData *data, Qt::KeyboardModifiers held) const;
    void selectBoxOf(XChPerson *person);
    void selectBox(XChPosition *box);

    CZentrelViewBase &m_view;
    CZTModel *m_pModel;
};

} // namespace kvx
