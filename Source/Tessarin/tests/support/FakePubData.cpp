#include "FakePubData.h"

#include "Tessarin/Pages/ZTPrintInfo.h"

namespace kvx::test {

std::vector<EIPTarget> CFakePubData::AllTargets()
{
    return {iptNone,        iptPrinter,        iptWordProcessor, iptPresentation,
            iptPicture,     iptViewerDocument, iptMetafile,      iptHtml,
            iptPdf,         iptOnlineService};
}

std::vector<int> CFakePubData::AllTargetKinds()
{
    return {-1, 2, 3, 4, 5, 7, 8, 9};
}

bool CFakePubData::LoadPrintInfo(CZTPrintInfo &info)
{
    if (m_across < 1 || m_down < 1)
        return false;
    info.m_pagesAcross = m_across;
    info.m_pagesDown = m_down;
    return true;
}

} // namespace kvx::test
