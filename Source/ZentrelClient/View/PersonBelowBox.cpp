#include "ZentrelClient/View/PersonBelowBox.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChPosition.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

namespace kvx {

bool CPersonBelowBox::Occupied(XChPosition *target)
{
    CPosition *box = CPosition::Of(target);
    XPtr<XChPerson> named;
    return box && box->Record() && box->Record()->GetPerson(&named) && named;
}

bool CPersonBelowBox::Place(XChPerson *person, XChPosition *target, const QString &stepName,
                            XPtr<XChPosition> *made)
{
    if (made)
        made->Release();
    if (!m_pModel || !person || !target)
        return false;
    CZTTransaction step(m_pModel, stepName, &m_view);
    XPtr<XChPosition> added;
    if (!m_pModel->InsertPosition(CZTModel::ikSubordinate, target, &added, 0, false) || !added) {
        step.Cancel();
        return false;
    }
    CPosition *box = CPosition::Of(added.Get());
    XPtr<XChPerson> blank;
    if (box && box->Record())
        box->Record()->GetPerson(&blank);
    if (!m_pModel->SetPositionPerson(person, added.Get())) {
        step.Cancel();
        return false;
    }
    if (blank && blank.Get() != person) {
        nmZTUI::View::CXObjList gone;
        gone.AddTail(static_cast<XObj *>(blank.Get()));
        if (!m_pModel->DeleteObjects(&gone, nullptr, nullptr)) {
            step.Cancel();
            return false;
        }
    }
    if (IsFailureCode(step.End()))
        return false;
    if (made)
        *made = added;
    return true;
}

} // namespace kvx
