#pragma once
// CPersonTeamCopy: a copy of a person and of the people below the person's box. A new
// subordinate box below the box dropped on gets a new person holding the copied person's
// values; each person shown in a box below the copied person's box gets the same below the new
// box, keeping the shape of the team. The people copied are read before anything is made, so a
// copy dropped into the person's own branch stops where the team stood. The caller names the
// one step; a refusal anywhere cancels it and changes nothing.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

namespace kvx {

class CZentrelViewBase;
class CZTModel;
class XChPerson;
class XChPosition;

class CPersonTeamCopy
{
public:
    CPersonTeamCopy(CZentrelViewBase &view, CZTModel *model)
        : m_view(view)
        , m_pModel(model)
    {}

    /// `person` (its team read below `personsBox`, the person's box in the view's chart, when
    /// given) copied into a new subordinate box of `target`, one step `stepName`; the new box
    /// into `made` when given. False, nothing changed, when the model refuses.
    bool Copy(XChPerson *person, XChPosition *personsBox, XChPosition *target,
              const QString &stepName, XPtr<XChPosition> *made = nullptr);

private:
    CZentrelViewBase &m_view;
    CZTModel *m_pModel;
};

} // namespace kvx
