// The chart's page setup: its own copy of the page settings and the page description of one
// print run.

#include "Tessarin/PageSettings.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ZTPrintInfo.h"

namespace kvx {

void CTessarin::CopyPageSettings(const CPageSettings &settings)
{
    if (!m_pageSettings)
        m_pageSettings = std::make_unique<CPageSettings>();
    *m_pageSettings = settings;
}

void CTessarin::InitZTPrintInfo(CZTPrintInfo *info, const CPageSettings *settings) const
{
    if (!info)
        return;
    const CPageSettings defaults;
    (settings ? *settings : defaults).FillZTPrintInfo(*info);
    info->SplitIntoPages(GetSizeWithoutPrintMargins(false));
}

} // namespace kvx
