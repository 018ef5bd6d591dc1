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
    switch (sheet) {
    case EFormatSheet::Box:
        return page == CXBasePropPage::pgNone || page == CXBasePropPage::pgBox ||
               page == CXBasePropPage::pgShadow || page == CXBasePropPage::pgBoxSizing;
    case EFormatSheet::Line:
        return page == CXBasePropPage::pgNone || page == CXBasePropPage::pgLine ||
               page == CXBasePropPage::pgShadow;
    default:
        return false; // sheets (and pages) this program does not have yet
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
    if (!list)
        return false;
    const auto holds = [&list](std::initializer_list<EXProperty> kinds) {
        for (EXProperty kind : kinds)
            if (list->Find(kind))
                return true;
        return false;
    };
    const unsigned page = unsigned(request.page);
    if (request.sheet == EFormatSheet::Line) {
        if (!holds({xpLineStyle, xpLineShadow}))
            return false; // nothing the line sheet formats
        nmFormatSheets::DoXLinePropSheetModal(list.get(), &view, page, 0, true);
    } else {
        if (!holds({xpBoxStyle, xpBoxShadow, xpPosLayout}))
            return false; // nothing the box sheet formats
        nmFormatSheets::DoXBoxPropSheetModal(list.get(), &view, page, 0, true);
    }
    list->Clear();
    return true;
}

} // namespace kvx
