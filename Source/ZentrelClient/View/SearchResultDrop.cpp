#include "ZentrelClient/View/SearchResultDrop.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Search/SearchCfInfo.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/PersonBelowBox.h"
#include "ZentrelClient/View/PersonTeamCopy.h"
#include "ZentrelClient/View/ZentrelView.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Texts/PasteTexts.h"
#include "ZentrelClient/Texts/SearchEditTexts.h"

#include <QtCore/QMimeData>

namespace kvx {

bool CSearchResultDrop::Offers(const QMimeData *data)
{
    return data && data->hasFormat(TSearchPersonCfInfo::MimeType());
}

XChPerson *CSearchResultDrop::DraggedPerson(const QMimeData *data) const
{
    TSearchPersonCfInfo info;
    XChartApp *app = m_view.getXChartApp();
    auto *panel = app ? app->Services().Find<ISearchDragSource>() : nullptr;
    return panel && TSearchPersonCfInfo::FromMimeData(data, info)
               ? panel->FindPersonBySearchInfo(info)
               : nullptr;
}

XChPosition *CSearchResultDrop::BoxInChart(XChPerson *person) const
{
    CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    XChart *chart = m_view.GetXChart();
    if (!own || !chart)
        return nullptr;
    XPtr<XIterator> records;
    own->GetRecords(&records);
    if (records)
        records->xiRestart();
    for (XPtr<XObj> record; records && records->Next(record);) {
        auto *held = dynamic_cast<CRecord *>(record.Get());
        XPtr<XIterator> boxes;
        if (held)
            held->GetPositions(&boxes);
        if (boxes)
            boxes->xiRestart();
        for (XPtr<XObj> each; boxes && boxes->Next(each);) {
            CPosition *box = CPosition::Of(dynamic_cast<XChPosition *>(each.Get()));
            XPtr<XChart> shown;
            if (box && box->GetChart(&shown) && shown.Get() == chart)
                return static_cast<XChPosition *>(box); // the chart keeps it
        }
    }
    return nullptr;
}

bool CSearchResultDrop::copies(const QMimeData *data, Qt::KeyboardModifiers held) const
{
    TSearchPersonCfInfo info;
    const bool copyAllowed = TSearchPersonCfInfo::FromMimeData(data, info) &&
                             info.getHowCreate() == TSearchPersonCfInfo::hcCopyAllowed;
    return copyAllowed && held.testFlag(Qt::ControlModifier);
}

Qt::DropAction CSearchResultDrop::Effect(const QMimeData *data, XChPosition *target,
                                         Qt::KeyboardModifiers held) const
{
    XChPerson *person = target && m_pModel && !m_pModel->IsReadOnly() ? DraggedPerson(data)
                                                                      : nullptr;
    if (!person)
        return Qt::IgnoreAction;
    XChPosition *own = BoxInChart(person);
    if (own && !copies(data, held))
        return own == target ? Qt::IgnoreAction : Qt::MoveAction;
    return Qt::CopyAction;
}

CSearchResultDrop::EDrop CSearchResultDrop::Drop(const QMimeData *data, XChPosition *target,
                                                 Qt::KeyboardModifiers held)
{
    const EDrop done = place(data, target, held);
    // The panel the record came from shows the chart as the drop left it.
    if (done != EDrop::Refused)
        if (XChartApp *app = m_view.getXChartApp())
            if (auto *panel = app->Services().Find<ISearchDragSource>())
                panel->SearchAgainAfterDrop();
    return done;
}

CSearchResultDrop::EDrop CSearchResultDrop::place(const QMimeData *data, XChPosition *target,
                                                  Qt::KeyboardModifiers held)
{
    const Qt::DropAction effect = Effect(data, target, held);
    if (effect == Qt::IgnoreAction)
        return EDrop::Refused;
    XChPerson *person = DraggedPerson(data);
    if (effect == Qt::MoveAction) {
        nmZTUI::View::CXObjList boxes;
        boxes.AddTail(static_cast<XObj *>(BoxInChart(person)));
        CZTTransaction step(m_pModel, pasteText(nmPasteText::kMoveBoxes), &m_view);
        if (!m_pModel->MovePositions(&boxes, target, 1, false, false)) {
            step.Cancel();
            return EDrop::Refused;
        }
        if (IsFailureCode(step.End()))
            return EDrop::Refused;
        selectBoxOf(person);
        return EDrop::Moved;
    }
    if (copies(data, held)) {
        // Ctrl: a new person with the dragged person's values, the people below the person's
        // box copied below it in the same shape; the dragged person stays where it was.
        XPtr<XChPosition> made;
        if (!CPersonTeamCopy(m_view, m_pModel)
                 .Copy(person, BoxInChart(person), target, pasteText(nmPasteText::kPastePerson),
                       &made))
            return EDrop::Refused;
        selectBox(made.Get());
        return EDrop::Copied;
    }
    // The new box's blank person gives way to the dropped one in the same step.
    if (!CPersonBelowBox(m_view, m_pModel)
             .Place(person, target, searchEditString(nmSearchEditText::kAddPersonStep)))
        return EDrop::Refused;
    selectBoxOf(person);
    return EDrop::Added;
}

void CSearchResultDrop::selectBoxOf(XChPerson *person)
{
    selectBox(BoxInChart(person));
}

void CSearchResultDrop::selectBox(XChPosition *box)
{
    // With the select or the persons tool the box becomes the selected one; the other tools
    // keep their own selection.
    auto *view = dynamic_cast<CZentrelView *>(&m_view);
    if (view && box && (view->GetCurrentTool() == CT_SELECT || view->GetCurrentTool() == CT_PERSONS))
        view->DoSelectPosition(box, false, false);
}

} // namespace kvx
