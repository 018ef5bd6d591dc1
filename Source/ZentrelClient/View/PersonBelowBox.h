#pragma once
// CPersonBelowBox: a person dropped onto a box that already names someone goes into a new
// subordinate box below it. The new box comes with a blank person of its own: the dropped
// person takes its place and the blank one goes, in the same step, so that no empty orphan is
// left behind. The caller names the step; a refusal anywhere cancels it and changes nothing.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

namespace kvx {

class CZentrelViewBase;
class CZTModel;
class XChPerson;
class XChPosition;

class CPersonBelowBox
{
public:
    CPersonBelowBox(CZentrelViewBase &view, CZTModel *model)
        : m_view(view)
        , m_pModel(model)
    {}

    /// `person` into a new subordinate box of `target` in one step named `stepName`; the new
    /// box into `made` when given. False, nothing changed, when the model refuses.
    bool Place(XChPerson *person, XChPosition *target, const QString &stepName,
               XPtr<XChPosition> *made = nullptr);

    /// Whether `target`'s box names a person.
    static bool Occupied(XChPosition *target);

private:
    CZentrelViewBase &m_view;
    CZTModel *m_pModel;
};

} // namespace kvx
