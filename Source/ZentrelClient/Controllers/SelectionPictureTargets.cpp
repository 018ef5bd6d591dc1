#include "ZentrelClient/Controllers/SelectionPictureTargets.h"

#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <algorithm>

namespace kvx {

std::vector<XPtr<XObj>> CSelectionPictureTargets::Collect(const CZTSelection *selection)
{
    std::vector<XPtr<XObj>> out;
    if (!selection)
        return out;
    for (CZTElement *element : selection->GetSelectionList()) {
        auto *node = dynamic_cast<CZTGroupBox *>(element);
        CZTBox *box = node ? node->AsBox() : nullptr;
        CZTField *picture = box ? CZTBoxFields(*box).GetSinglePictureField() : nullptr;
        auto *field = picture ? static_cast<XObj *>(picture->GetXField()) : nullptr;
        if (field && std::none_of(out.begin(), out.end(),
                                  [field](const XPtr<XObj> &held) { return held.Get() == field; }))
            out.emplace_back(field);
    }
    return out;
}

} // namespace kvx
