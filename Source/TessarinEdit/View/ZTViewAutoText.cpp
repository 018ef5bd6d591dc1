// The repaint of what shows changing auto-text (the date, the time, a page number...): the
// free text boxes and the titles whose texts carry such tags are invalidated, nothing else.

#include "TessarinEdit/View/ZTView.h"

#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/RichText/RichHelper.h"

namespace kvx {

void CZTView::InvalidateAutoTextElements()
{
    CTessarin *chart = GetTessarin();
    if (!chart)
        return;
    const auto invalidate = [this](CDRect rect) {
        ABStoDP(rect);
        InvalidateRect(zt::platform::Rect{int(rect.left + 0.5), int(rect.top + 0.5),
                                          int(rect.right + 0.5), int(rect.bottom + 0.5)},
                       false);
    };
    for (CZTFreeObjList *list :
         {&chart->Items().GetFreeObjList(), &chart->PageState().GetFreeMPObjList()})
        for (CZTFreeObj *object : *list)
            if (auto *text = dynamic_cast<CZTFreeObjBox *>(object);
                text && text->IsContainsMutableTags())
                invalidate(text->GetTextRect());
    for (int type = 0; type <= 6; ++type) {
        CZTTitle *title = chart->Items().GetTitle(type);
        if (!title)
            continue;
        for (bool page : {false, true}) {
            QString rich;
            title->GetViewString(rich, page, false);
            if (CRichHelper::IsRTFTextContainsMutableTags(rich))
                invalidate(title->GetTextRect(page));
        }
    }
}

} // namespace kvx
