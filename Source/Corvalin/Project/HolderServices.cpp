// What the project asks of the application's services: the clock, the backing option, the
// conversion of the version 5 box layout into a version 6 one and the
// update of the application's report lists.

#include "Corvalin/Project/HolderServices.h"

#include "Corvalin/BoxLayouts/BoxLayoutVersions.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"

namespace kvx {

XBacking *CHolderServices::GetBacking() const
{
    return m_impl.holder ? m_impl.holder->getBacking() : nullptr;
}

bool CHolderServices::GetBackingOption() const
{
    const XBacking *backing = GetBacking();
    return backing && backing->IsAutoDeletePerson();
}

double CHolderServices::Now() const
{
    const XLocaleInfo *locale = m_impl.holder ? m_impl.holder->getLocaleInfo() : nullptr;
    const double date = locale ? locale->CurrentDate() : 0;
    // A host without a clock of its own answers 0, which is no current date.
    return date > 0 ? date : CProjectVersionInfo::CurrentDateTime();
}

bool CHolderServices::GetBoxLayout5(XPtr<kvxls::ILSBoxLayout> *out)
{
    XPtr<XObj> found;
    XPtr<kvxls::ILSBoxLayout> layout;
    if (m_project.FindChild(ciBoxLayout5, 0, &found) && found)
        layout = XPtr<kvxls::ILSBoxLayout>(found.Get());
    const bool any = layout.Get() != nullptr;
    if (out)
        *out = std::move(layout);
    return any;
}

bool CHolderServices::GetBoxLayout6(XPtr<kvxl6::ILSBoxLayout> *out)
{
    if (out)
        out->Release();
    XPtr<kvxls::ILSBoxLayout> layout5;
    XBacking *backing = GetBacking();
    // Without the services that convert it, a new layout would stay empty: none is made.
    if (!GetBoxLayout5(&layout5) || !backing)
        return false;
    XPtr<CDataUnknown> made = m_impl.creation.MakeTopLevel(ciBoxLayout6, -1);
    XPtr<kvxl6::ILSBoxLayout> layout6(made ? static_cast<XObj *>(static_cast<XObject *>(made.Get()))
                                           : nullptr);
    if (!layout6) {
        if (made)
            m_project.DeleteChecked(
                made.Get()); // a class 4010 that is no version 6 layout is no use here
        return false;
    }
    box_layout_versions::ConvertToVersion6(*backing, layout5.Get(), layout6.Get());
    if (out)
        *out = std::move(layout6);
    return true;
}

void CHolderServices::UpdateApplicationReports()
{
    XChartApp *app = m_impl.holder ? m_impl.holder->getApp() : nullptr;
    if (IReportsManager *reports = app ? app->GetReportsManager() : nullptr)
        reports->UpdateReports(&m_project, false);
}

} // namespace kvx
