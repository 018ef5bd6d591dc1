#include "ZentrelClient/App/ChartFormatSheets.h"

#include "Smorvale/Model/XProperty.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Stepmora/Sheets/XBasePropPage.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

bool CChartFormatSheets::Offers(EFormatSheet sheet, int page) const
{
    if (sheet != EFormatSheet::Box)
        return false;
    switch (page) {
    case CXBasePropPage::pgNone:
    case CXBasePropPage::pgBox:
    case CXBasePropPage::pgShadow:
    case CXBasePropPage::pgBoxSizing:
        return true;
    default:
        return false; // pages this program does not have yet
    }
}

bool CChartFormatSheets::Open(CZentrelView &view, const SFormatSheetRequest &request)
{
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    if (!Offers(request.sheet, request.page) || !catalogue)
        return false;
    // The catalogue reads the window's own tool, whatever window changed its selection last.
    CZTController *tool = view.Viewport().GetController();
    if (tool && catalogue->getPropAgent() != tool)
        catalogue->setPropAgent(tool);
    else
        catalogue->refreshAnalyzer();
    std::unique_ptr<CStdPropList> list = catalogue->createStdPropList(nullptr, true, nullptr);
    if (!list || (!list->Find(xpBoxStyle) && !list->Find(xpBoxShadow) && !list->Find(xpPosLayout)))
        return false; // nothing the box sheet formats
    nmFormatSheets::DoXBoxPropSheetModal(list.get(), &view, unsigned(request.page), 0, true);
    list->Clear();
    return true;
}

} // namespace kvx
