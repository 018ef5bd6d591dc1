#include "Tessarin/AutoText/AutoText.h"

#include "Tessarin/AutoText/HFExpansion.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/AutoText/HFTargetList.h"

namespace kvx {

void ExposeAutoText(QString &text, XChSubChart *subChart)
{
    CHFExpansion expansion;
    ExposeAutoText(text, subChart, expansion);
}

void ExposeAutoText(QString &text, XChSubChart *subChart, CHFExpansion &expansion)
{
    CHFTargetList::Module().Do(text, subChart, expansion);
}

void GetTagString(EAutoTextTag tag, QString &out)
{
    CHFTargetList::Module().GetTagString(tag, out);
}

void GetTagValue(EAutoTextTag tag, QString &out, unsigned short format, XChSubChart *subChart)
{
    CHFExpansion expansion;
    GetTagValue(tag, out, format, subChart, expansion);
}

void GetTagValue(EAutoTextTag tag, QString &out, unsigned short format, XChSubChart *subChart,
                 CHFExpansion &expansion)
{
    CHFTargetList::Module().GetTagValue(tag, out, format, subChart, expansion);
}

const CHFTarget *GetTag(EAutoTextTag tag)
{
    return CHFTargetList::Module().GetTag(tag);
}

void GetDefaultTagFormatString(EAutoTextTag tag, QString &out)
{
    const CHFTarget *target = GetTag(tag);
    if (target && target->IsFormattingSupported())
        CHFTarget::GetTagFormat(out, target->GetDefaultFormat());
}

} // namespace kvx
