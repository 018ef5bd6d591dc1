#include "ZentrelClient/View/ViewSelectedBoxes.h"

#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

std::vector<CZTGroupBox *> CViewSelectedBoxes::Of(CZentrelView &view)
{
    std::vector<CZTGroupBox *> boxes;
    CZTSelection *selection = view.GetSelection();
    if (!selection)
        return boxes;
    for (CZTElement *element : selection->GetSelectionList()) {
        if (!element || element->GetType() != zteBox || dynamic_cast<CZTMRBInnerBox *>(element))
            continue;
        if (auto *box = dynamic_cast<CZTGroupBox *>(element); box && box->GetXPosition())
            boxes.push_back(box);
    }
    return boxes;
}

bool CViewSelectedBoxes::Any(CZentrelView &view)
{
    return !Of(view).empty();
}

} // namespace kvx
