// The chart model's sort of the boxes below a manager: one sort command of the project over
// the manager, ordered by XSortBoxCompare, inside the step of the caller that sorts one or
// several managers (named "Sort boxes" when the caller holds none).

#include "Panovex/Sorting/SortInfoExt.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/SortBoxCompare.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

bool CZTModel::SortChildren(XChPosition *manager, const CSortInfo *sort)
{
    if (!sort || !manager || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, static_cast<XObj *>(manager)))
        return false;
    const XPtr<XSortBoxCompare> comparer(new XSortBoxCompare(sort));
    CChartEditStep step(*this, nmChartStep::kSortBoxes);
    const XCommand order(static_cast<XObj *>(manager), static_cast<XCompare *>(comparer.Get()));
    step.Run(CZTCommand(&order, nullptr, 2));
    return step.Conclude();
}

CSortInfoExt &CZTModel::SortSettings()
{
    // Made anew over the project's fields as they are now, the former choices kept.
    auto fresh = std::make_unique<CSortInfoExt>(m_pProject);
    if (m_pSortSettings) {
        for (int slot = 0; slot < CSortInfo::kKeys; ++slot) {
            fresh->m_sortKeys[slot] = m_pSortSettings->m_sortKeys[slot];
            fresh->m_ascending[slot] = m_pSortSettings->m_ascending[slot];
        }
        fresh->m_scope = m_pSortSettings->m_scope;
        fresh->m_noPositionsSelected = m_pSortSettings->m_noPositionsSelected;
        // A key whose field has gone since is dropped, the later keys moving up.
        fresh->Update();
    }
    m_pSortSettings = std::move(fresh);
    return *m_pSortSettings;
}

XPtr<XChField> CZTModel::FindFieldByName(XIterator *fields, const QString &name)
{
    if (!fields || name.isEmpty() || !fields->Reset())
        return {};
    const QString invalid = chartStepName(nmChartStep::kInvalidFieldName);
    XPtr<XObj> element;
    while (fields->Next(element)) {
        XPtr<XChField> field(element.Get());
        if (!field)
            continue;
        auto *named = dynamic_cast<XObject *>(element.Get());
        XVariant shown;
        if (named && named->HasName())
            named->GetDisplayName(shown);
        const QString fieldName = shown.GetKind() == xvText ? shown.GetText() : invalid;
        if (fieldName == name)
            return field;
    }
    return {};
}

} // namespace kvx
