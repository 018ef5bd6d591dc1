// The box lists by visibility.

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

namespace kvx {

bool CTessarin::GetVisiblePositions(CZTBoxList &list)
{
    GetBoxList(&list, 0);
    return !list.IsEmpty();
}

bool CTessarin::GetHiddenBoxes(CZTBoxList &list)
{
    list.SetOwner(false);
    ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox(); box && box->IsHidden())
                static_cast<CZTBoxList *>(data)->AddTail(box);
        },
        wfHidden, &list);
    return !list.IsEmpty();
}

bool CTessarin::IsHiddenBoxes()
{
    CZTBoxList hidden(false);
    return GetHiddenBoxes(hidden);
}

} // namespace kvx
