#include "ZentrelClient/App/CFPropHelper.h"

#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Model/CFItemFormats.h"
#include "ZentrelClient/Model/CFListItem.h"

namespace kvx {

CCFPropHelper::CCFPropHelper(CCFListItem &item, std::initializer_list<EXProperty> kinds)
    : m_item(item)
    , m_list(std::make_unique<CStdPropList>(this))
{
    CStdPropList *box =
        item.Formats() ? item.Formats()->GetList(CCFItemFormats::kBoxLevel) : nullptr;
    for (EXProperty kind : kinds)
        if (XProperty *property = box ? box->Find(kind) : nullptr)
            m_list->StoreDuplicateOf(property);
}

CCFPropHelper::~CCFPropHelper()
{
    m_list->Clear();
}

bool CCFPropHelper::ApplyPropList(CStdPropList *list)
{
    CStdPropList *box =
        m_item.Formats() ? m_item.Formats()->GetList(CCFItemFormats::kBoxLevel) : nullptr;
    if (!list || !box)
        return false;
    bool took = false;
    CCFItemFormats::ForEach(*list, [&](XProperty &change) {
        XProperty *own = box->Find(change.GetPropId());
        const std::int32_t members = change.GetMembers();
        if (!own || members == 0)
            return; // a kind the format does not hold, or nothing changed in it
        own->CompleteFrom(change, members);
        if (XProperty *shown = m_list->Find(change.GetPropId()))
            shown->CompleteFrom(change, members);
        took = true;
    });
    m_applied = m_applied || took;
    return took;
}

} // namespace kvx
