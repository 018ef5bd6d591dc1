#include "Widgora/Dialogs/ItemCellFormat.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Widgora/PropList/StdPropList.h"

namespace kvx {

XPtr<XProperty> RetypedProperty(const XProperty &property, EXProperty kind)
{
    XPtr<XProperty> made;
    if (!XCreateProp(&made, kind) || !made || !made->CopyFrom(property))
        return {};
    return made;
}

std::vector<XPtr<XProperty>> PropertiesOf(const CStdPropList &list)
{
    std::vector<XPtr<XProperty>> all;
    auto &walked = const_cast<CStdPropList &>(list);
    walked.xiRestart();
    XObj *next = nullptr;
    while (walked.xiGetNext(&next) && next) {
        if (XProperty *property = next->AsProperty())
            all.emplace_back(property);
        next->Release();
        next = nullptr;
    }
    walked.xiRestart();
    return all;
}

void HandCellProps(const CStdPropList &props, bool label, const SItemCellKinds &kinds,
                   IXPropSink *sink, IXPropSelector *selector)
{
    if (!sink)
        return;
    for (const XPtr<XProperty> &property : PropertiesOf(props)) {
        const EXProperty kind = property->GetPropId();
        XPtr<XProperty> handed;
        if (label) {
            if (kind == xpTextStyle2)
                handed = RetypedProperty(*property, xpTextStyle);
            else if (kind == kinds.labelHands)
                handed = property;
        } else if (kind != xpTextStyle2 && kind != kinds.valueHides) {
            handed = property;
        }
        if (!handed || (selector && !selector->preAnalyze(handed.Get())))
            continue;
        sink->analyze(handed.Get());
    }
}

bool ApplyCellProp(CStdPropList &props, bool label, const SItemCellKinds &kinds,
                   XProperty *property, std::int32_t mask)
{
    if (!property)
        return false;
    XPtr<XProperty> incoming(property);
    const EXProperty kind = property->GetPropId();
    if (label) {
        if (kind != xpTextStyle2 && kind != kinds.labelTakes && kind != xpTextStyle)
            return false;
        // The sheet edits the label's font as a text font: it is stored as the label's.
        if (kind == xpTextStyle)
            incoming = RetypedProperty(*property, xpTextStyle2);
    } else if (kind == xpTextStyle2) {
        return false;
    }
    if (!incoming)
        return false;
    XProperty *own = props.Find(incoming->GetPropId());
    if (!own)
        return false;
    if (mask == 0)
        mask = incoming->GetMembers();
    const std::int32_t all = own->GetAllMembers() ? own->GetAllMembers() : ~0;
    own->SetMembers(all & ~mask);
    own->CompleteFrom(*incoming, mask);
    return true;
}

} // namespace kvx
