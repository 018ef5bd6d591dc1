// The chart model putting a field into the boxes of a chart: every level's design of the chart
// and every box of it take the field into their box layouts, as the layout places a field that
// comes (the first free cell), inside the step that is open.

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <vector>

namespace kvx {
namespace {

/// The deepest level a chart keeps a design of its own for.
constexpr int fieldBoxesLastLevel = 15;

/// `holder`'s box layout with `field` placed in it into `style`; false when it holds no layout
/// or the field is there already.
bool fieldBoxesPlaced(XObj *holder, XChFieldDef *field, XPropAuto<CL6PosStyleProp> &style)
{
    CDataUnknown *data = holder ? holder->AsDataUnknown() : nullptr;
    if (!data || !data->GetProp(&style, false) ||
        !(style.m_members & CL6PosStyle::mBoxLayout) || !style.m_boxLayout)
        return false;
    int first = -1;
    const int changed =
        UpdatePositionLayouts(style, static_cast<XObj *>(field), true, &first, nullptr);
    if (!(changed & CL6PosStyle::mBoxLayout))
        return false;
    style.SetMembers(changed);
    return true;
}

} // namespace

bool CZTModel::AddFieldToBoxes(XChFieldDef *field, XChart *chart)
{
    XProject *project = GetProject();
    if (!project || !field || !chart)
        return false;
    bool placed = false;
    const auto place = [&](XObj *holder) {
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        if (fieldBoxesPlaced(holder, field, style) &&
            !IsFailureCode(project->ExecuteCommand(XCommand(holder, &style))))
            placed = true;
    };
    // The designs first: a box made later shows the field as well.
    for (int level = -1; level <= fieldBoxesLastLevel; ++level) {
        XPtr<XChBoxDesign> design;
        XPtr<XObj> list;
        if (!chart->GetBoxDesign(level, &design) || !design ||
            !design->FindList(CDesignList::defaultListId, &list) || !list)
            continue;
        CDataUnknown *data = list->AsDataUnknown();
        CDesignList *own = data ? data->AsDesignList() : nullptr;
        XPtr<CDesignItem> item;
        if (own && own->FindItem(xpL6PosStyle, &item) && item)
            place(static_cast<XObj *>(static_cast<XObject *>(item.Get())));
    }
    std::vector<XPtr<XObj>> boxes;
    chart->ForEachBox(
        [](XChBox *box, void *data) {
            static_cast<std::vector<XPtr<XObj>> *>(data)->emplace_back(static_cast<XObj *>(box));
        },
        &boxes, true, false);
    for (const XPtr<XObj> &box : boxes)
        place(box.Get());
    return placed;
}

} // namespace kvx
