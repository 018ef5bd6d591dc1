#include "Tessarin/AutoText/HFTargetList.h"

#include "Tessarin/AutoText/HFDateTargets.h"
#include "Tessarin/AutoText/HFExpansion.h"
#include "Tessarin/AutoText/HFFileTargets.h"

namespace kvx {

CHFTargetList::CHFTargetList()
{
    m_order.push_back(std::make_unique<CHFTodayTarget>());
    m_order.push_back(std::make_unique<CHFTimeTarget>());
    m_order.push_back(std::make_unique<CHFPathTarget>());
    m_order.push_back(std::make_unique<CHFFileTarget>());
    m_order.push_back(std::make_unique<CHFModifiedTarget>());
    m_order.push_back(std::make_unique<CHFCreatedTarget>());
    m_order.push_back(std::make_unique<CHFLastPrintedTarget>());
    m_order.push_back(std::make_unique<CHFAuthorTarget>());
    m_order.push_back(std::make_unique<CHFEMailTarget>());
    m_order.push_back(std::make_unique<CHFPageNumberTarget>());
    m_order.push_back(std::make_unique<CHFPagesTarget>());
    m_order.push_back(std::make_unique<CHFSubchartTarget>());
    m_order.push_back(std::make_unique<CHFSubchartPathTarget>());
    m_order.push_back(std::make_unique<CHFChartTarget>());
    m_order.push_back(std::make_unique<CHFGroupTarget>());
    m_order.push_back(std::make_unique<CHFRefreshedTarget>());
    m_order.push_back(std::make_unique<CHFSubchartNumTarget>());
    for (const auto &target : m_order)
        m_byTag[std::size_t(target->GetType())] = target.get();
}

CHFTargetList::~CHFTargetList() = default;

const CHFTargetList &CHFTargetList::Module()
{
    static const CHFTargetList list;
    return list;
}

bool CHFTargetList::Do(QString &text, XChSubChart *subChart, CHFExpansion &expansion) const
{
    for (const auto &target : m_order)
        target->Do(text, subChart, expansion);
    return true;
}

void CHFTargetList::GetTagString(EAutoTextTag tag, QString &out) const
{
    if (const CHFTarget *target = GetTag(tag))
        target->GetTag(out);
}

void CHFTargetList::GetTagValue(EAutoTextTag tag, QString &out, unsigned short format,
                                XChSubChart *subChart, CHFExpansion &expansion) const
{
    const CHFTarget *target = GetTag(tag);
    if (!target)
        return;
    if (tag == attPageNumber || tag == attPages)
        expansion.NotePageTagUsed();
    if (!expansion.CheckDefaultValue(tag, out))
        target->GetTagValue(out, format, subChart);
}

const CHFTarget *CHFTargetList::GetTag(EAutoTextTag tag) const
{
    return IsAutoTextTag(tag) ? m_byTag[std::size_t(tag)] : nullptr;
}

} // namespace kvx
