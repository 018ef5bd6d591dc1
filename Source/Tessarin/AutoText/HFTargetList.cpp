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
    // Every tag text holds U+0001; a text without it holds no tag.
    if (!text.contains(QChar(0x0001)))
        return true;
    // Only the tags the text holds are replaced, in list order; the text is looked at again
    // after a replacement whose value may hold the text of a tag later in the list.
    std::array<bool, autoTextTagCount> present{};
    const auto findPresent = [&] {
        present.fill(false);
        for (qsizetype at = text.indexOf(u"&["); at >= 0; at = text.indexOf(u"&[", at + 2)) {
            const qsizetype mark = text.indexOf(QChar(0x0001), at + 2);
            if (mark < 0)
                break;
            const QStringView candidate = QStringView(text).mid(at, mark + 2 - at);
            for (const auto &target : m_order) {
                if (candidate == target->TagText())
                    present[std::size_t(target->GetType())] = true;
            }
        }
    };
    findPresent();
    for (const auto &target : m_order) {
        if (!present[std::size_t(target->GetType())])
            continue;
        if (target->Do(text, subChart, expansion))
            findPresent();
    }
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
    if (expansion.CheckDefaultValue(tag, out))
        return;
    // Kept values stand for what a tag writes into an empty text (the date tags append).
    const bool fresh = out.isEmpty();
    if (fresh && expansion.FindKeptValue(tag, format, subChart, out))
        return;
    target->GetTagValue(out, format, subChart);
    if (fresh)
        expansion.KeepValue(tag, format, subChart, out);
}

const CHFTarget *CHFTargetList::GetTag(EAutoTextTag tag) const
{
    return IsAutoTextTag(tag) ? m_byTag[std::size_t(tag)] : nullptr;
}

} // namespace kvx
