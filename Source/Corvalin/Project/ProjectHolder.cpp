// What the project asks of the application's services: the clock, the lock of its factory,
// the backing option, the conversion of the version 5 box layout into a version 6 one and the
// update of the application's report lists.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"

namespace kvx {

XBacking *CProject::GetBacking() const
{
    return m_impl->holder ? m_impl->holder->getBacking() : nullptr;
}

bool CProject::GetBackingOption() const
{
    const XBacking *backing = GetBacking();
    return backing && backing->IsAutoDeletePerson();
}

double CProject::Now() const
{
    const XLocaleInfo *locale = m_impl->holder ? m_impl->holder->getLocaleInfo() : nullptr;
    const double date = locale ? locale->CurrentDate() : 0;
    // A host without a clock of its own answers 0, which is no current date.
    return date > 0 ? date : CProjectVersionInfo::CurrentDateTime();
}

bool CProject::IsQuiet()
{
    if (CDataFactory::IsQuiet() || m_impl->steps.IsInBatch())
        return true;
    const XBacking *backing = GetBacking();
    return backing && !backing->IsAutoCreatePerson();
}

bool CProject::IsRecordingOff()
{
    return CDataFactory::IsRecordingOff() || m_impl->steps.IsInBatch();
}

bool CProject::GetBoxLayout5(XPtr<kvxls::ILSBoxLayout> *out)
{
    XPtr<XObj> found;
    XPtr<kvxls::ILSBoxLayout> layout;
    if (FindChild(ciBoxLayout5, 0, &found) && found)
        layout = XPtr<kvxls::ILSBoxLayout>(found.Get());
    const bool any = layout.Get() != nullptr;
    if (out)
        *out = std::move(layout);
    return any;
}

bool CProject::GetBoxLayout6(XPtr<kvxl6::ILSBoxLayout> *out)
{
    if (out)
        out->Release();
    XPtr<kvxls::ILSBoxLayout> layout5;
    XBacking *backing = GetBacking();
    // Without the services that convert it, a new layout would stay empty: none is made.
    if (!GetBoxLayout5(&layout5) || !backing)
        return false;
    XPtr<CDataUnknown> made = createTopLevel(ciBoxLayout6, -1);
    XPtr<kvxl6::ILSBoxLayout> layout6(made ? static_cast<XObj *>(static_cast<XObject *>(made.Get()))
                                           : nullptr);
    if (!layout6) {
        if (made)
            DeleteChecked(made.Get()); // a class 4010 that is no version 6 layout is no use here
        return false;
    }
    backing->ConvertBoxLayout(layout5.Get(), layout6.Get(), true);
    if (out)
        *out = std::move(layout6);
    return true;
}

void CProject::UpdateApplicationReports()
{
    XChartApp *app = m_impl->holder ? m_impl->holder->getApp() : nullptr;
    if (IReportsManager *reports = app ? app->GetReportsManager() : nullptr)
        reports->UpdateReports(this, false);
}

} // namespace kvx
