// The auto-text tags inside rich text: found on the edit without word wrap, replaced from the
// end of the text back to its start so that no replacement moves an occurrence still to come,
// and each value given the character format of its tag's first character.

#include "Tessarin/RichText/RichHelper.h"

#include "Tessarin/AutoText/HFExpansion.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/AutoText/HFTargetList.h"
#include "Tessarin/RichText/AuxRichEdit.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace kvx {

namespace {

constexpr std::array<int, 5> kRichDateTags = {attToday, attCreated, attModified, attLastPrinted,
                                              attRefreshed};
constexpr std::array<int, 3> kRichMutableTags = {attModified, attPath, attFile};
constexpr std::array<int, 6> kRichPublishKeptTags = {attPageNumber, attPages, attSubchart,
                                                     attSubchartPath, attGroup, attSubchartNum};

const CHFTargetList &richTagList(const CHFTargetList *list)
{
    return list ? *list : CHFTargetList::Module();
}

QString richTagText(const CHFTarget &target)
{
    QString text;
    target.GetTag(text);
    return text;
}

/// The end of the format suffix after a tag text ending at `after`, and its code; -1 when the
/// 9 characters there are no valid suffix (or fewer than 9 follow).
int richSuffixEnd(const QString &text, int after, unsigned short &format)
{
    const QStringView suffix = QStringView(text).mid(after, CHFTarget::GetTagFormatSize());
    if (suffix.size() != CHFTarget::GetTagFormatSize() || !CHFTarget::GetTagFormatCode(suffix, format))
        return -1;
    return after + CHFTarget::GetTagFormatSize();
}

/// A quick look at the stored text: a tag needs the character U+0001, which RTF writes as
/// \u1 or \'01 (or, from old writers, as the byte itself).
bool richMayHoldTags(const QString &rtf)
{
    return rtf.contains(QLatin1String("\\u1")) || rtf.contains(QLatin1String("\\'01")) ||
           rtf.contains(QChar(0x0001));
}

std::atomic<int> richTagSerial{0};

} // namespace

int CRichHelper::NextTagSerial()
{
    int current = richTagSerial.load();
    while (!richTagSerial.compare_exchange_weak(current, current >= 999 ? 0 : current + 1)) {
    }
    return current;
}

void CRichHelper::CollectRangesForTag(const CAuxRichEdit &edit, const CHFTarget *target,
                                      std::vector<CHARRANGEEX> &ranges)
{
    if (!target)
        return;
    const QString tag = richTagText(*target);
    const QString text = edit.Text();
    for (int at = int(text.indexOf(tag)); at >= 0; at = int(text.indexOf(tag, at))) {
        CHARRANGEEX range;
        range.cpMin = at;
        range.cpMax = at + int(tag.size());
        range.kerning = GetKerningByTag(target->GetType());
        unsigned short format = 0;
        if (target->IsFormattingSupported()) {
            const int end = richSuffixEnd(text, int(range.cpMax), format);
            if (end >= 0)
                range.cpMax = end;
            else
                format = 0;
        }
        range.spacing = std::int16_t(format);
        ranges.push_back(range);
        at = int(range.cpMax);
    }
}

void CRichHelper::ProcessRangesForTag(CAuxRichEdit &edit, XChSubChart *chart,
                                      const CHFTargetList &list, std::vector<CHARRANGEEX> &ranges,
                                      bool remove, CHFExpansion &expansion)
{
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const CHARRANGEEX &a, const CHARRANGEEX &b) { return a.cpMin > b.cpMin; });
    for (const CHARRANGEEX &range : ranges) {
        const zt::platform::RichFormat format = edit.FormatAt(int(range.cpMin));
        QString value;
        if (!remove)
            list.GetTagValue(GetTagByKerning(range.kerning), value,
                             std::uint16_t(GetFormatBySpacing(std::uint16_t(range.spacing))), chart,
                             expansion);
        edit.Replace(int(range.cpMin), int(range.cpMax), value, &format);
    }
}

bool CRichHelper::ExposeTags(XChSubChart *chart, const CHFTargetList *list, const int *skipped,
                             int count, CHFExpansion &expansion)
{
    CAuxRichEdit *edit = GetCurrentAuxiliaryRichWnd();
    if (!edit)
        return false;
    const CHFTargetList &tags = richTagList(list);
    std::vector<CHARRANGEEX> ranges;
    for (int tag = 0; tag < autoTextTagCount; ++tag) {
        if (skipped && std::find(skipped, skipped + std::max(count, 0), tag) != skipped + std::max(count, 0))
            continue;
        CollectRangesForTag(*edit, tags.GetTag(EAutoTextTag(tag)), ranges);
    }
    if (ranges.empty())
        return false;
    ProcessRangesForTag(*edit, chart, tags, ranges, false, expansion);
    return true;
}

bool CRichHelper::ExposeTags(QString &rtf, XChSubChart *chart, const CHFTargetList *list,
                             CHFExpansion &expansion)
{
    if (rtf.isEmpty() || !richMayHoldTags(rtf))
        return false;
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    edit.SetRTFText(rtf);
    if (!ExposeTags(chart, list, nullptr, 0, expansion))
        return false;
    rtf = edit.GetRTFText();
    return true;
}

bool CRichHelper::ExposeTags(QString &rtf, XChSubChart *chart, const CHFTargetList *list)
{
    CHFExpansion expansion;
    return ExposeTags(rtf, chart, list, expansion);
}

bool CRichHelper::ExposePublishTags(QString &rtf, XChSubChart *chart)
{
    if (rtf.isEmpty() || !richMayHoldTags(rtf))
        return false;
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    edit.SetRTFText(rtf);
    CHFExpansion expansion;
    if (!ExposeTags(chart, nullptr, kRichPublishKeptTags.data(), int(kRichPublishKeptTags.size()),
                    expansion))
        return false;
    rtf = edit.GetRTFText();
    return true;
}

bool CRichHelper::NameTags(CAuxRichEdit &edit, const int *tags, int count)
{
    const CHFTargetList &list = CHFTargetList::Module();
    std::vector<CHARRANGEEX> ranges;
    for (int i = 0; tags && i < count; ++i)
        if (IsAutoTextTag(tags[i]))
            CollectRangesForTag(edit, list.GetTag(EAutoTextTag(tags[i])), ranges);
    if (ranges.empty())
        return false;
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const CHARRANGEEX &a, const CHARRANGEEX &b) { return a.cpMin > b.cpMin; });
    for (const CHARRANGEEX &range : ranges) {
        const CHFTarget *target = list.GetTag(EAutoTextTag(GetTagByKerning(range.kerning)));
        const zt::platform::RichFormat format = edit.FormatAt(int(range.cpMin));
        edit.Replace(int(range.cpMin), int(range.cpMax), target ? target->SavedTag() : QString(),
                     &format);
    }
    return true;
}

bool CRichHelper::ExposeTag(CAuxRichEdit &edit, int tag, XChSubChart *chart, bool remove,
                            const CHFTargetList *list, CHFExpansion &expansion)
{
    const CHFTargetList &tags = richTagList(list);
    const CHFTarget *target = IsAutoTextTag(tag) ? tags.GetTag(EAutoTextTag(tag)) : nullptr;
    if (!target)
        return false;
    std::vector<CHARRANGEEX> ranges;
    CollectRangesForTag(edit, target, ranges);
    if (ranges.empty())
        return false;
    ProcessRangesForTag(edit, chart, tags, ranges, remove, expansion);
    return true;
}

bool CRichHelper::ExposeTag(QString &rtf, int tag, XChSubChart *chart, bool remove,
                            const CHFTargetList *list)
{
    if (rtf.isEmpty())
        return false;
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    edit.SetRTFText(rtf);
    CHFExpansion expansion;
    if (!ExposeTag(edit, tag, chart, remove, list, expansion))
        return false;
    rtf = edit.GetRTFText();
    return true;
}

bool CRichHelper::IsRTFTextContainsTags(const QString &rtf, const int *tags, int count)
{
    if (rtf.isEmpty() || !tags || count <= 0 || !richMayHoldTags(rtf))
        return false;
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    edit.SetRTFText(rtf);
    const QString text = edit.Text();
    const CHFTargetList &list = CHFTargetList::Module();
    for (int i = 0; i < count; ++i) {
        const CHFTarget *target = IsAutoTextTag(tags[i]) ? list.GetTag(EAutoTextTag(tags[i])) : nullptr;
        if (target && text.contains(richTagText(*target)))
            return true;
    }
    return false;
}

bool CRichHelper::IsRTFTextContainsDateTags(const QString &rtf)
{
    return IsRTFTextContainsTags(rtf, kRichDateTags.data(), int(kRichDateTags.size()));
}

bool CRichHelper::IsRTFTextContainsMutableTags(const QString &rtf)
{
    return IsRTFTextContainsTags(rtf, kRichMutableTags.data(), int(kRichMutableTags.size()));
}

bool CRichHelper::GetFirstDateFormat(const QString &rtf, std::uint16_t &format)
{
    if (rtf.isEmpty() || !richMayHoldTags(rtf))
        return false;
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    edit.SetRTFText(rtf);
    const QString text = edit.Text();
    const CHFTargetList &list = CHFTargetList::Module();
    int earliest = -1;
    int earliestEnd = 0;
    for (int tag : kRichDateTags) {
        const CHFTarget *target = list.GetTag(EAutoTextTag(tag));
        if (!target)
            continue;
        const QString tagText = richTagText(*target);
        const int at = int(text.indexOf(tagText));
        if (at >= 0 && (earliest < 0 || at < earliest)) {
            earliest = at;
            earliestEnd = at + int(tagText.size());
        }
    }
    if (earliest < 0)
        return false;
    if (text.size() - earliestEnd >= CHFTarget::GetTagFormatSize()) {
        unsigned short code = 0;
        format = richSuffixEnd(text, earliestEnd, code) >= 0 ? code : 0;
    }
    return true;
}

bool CRichHelper::FormatDateTags(QString &rtf, std::uint16_t format)
{
    if (rtf.isEmpty() || !richMayHoldTags(rtf))
        return false;
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    edit.SetRTFText(rtf);
    const CHFTargetList &list = CHFTargetList::Module();
    QString suffix;
    CHFTarget::GetTagFormat(suffix, format);
    bool changed = false;
    for (int tag : kRichDateTags) {
        const CHFTarget *target = list.GetTag(EAutoTextTag(tag));
        if (!target)
            continue;
        const QString tagText = richTagText(*target);
        QString text = edit.Text();
        for (int at = int(text.indexOf(tagText)); at >= 0; at = int(text.indexOf(tagText, at))) {
            const int after = at + int(tagText.size());
            unsigned short code = 0;
            const int end = richSuffixEnd(text, after, code);
            if (end >= 0 && code == format) {
                at = end;
                continue;
            }
            edit.Replace(after, end >= 0 ? end : after, suffix);
            changed = true;
            text = edit.Text();
            at = after + int(suffix.size());
        }
    }
    if (changed)
        rtf = edit.GetRTFText();
    return changed;
}

void CRichHelper::FillHFTagsArray(std::vector<CHFTag> &tags, const QString &rtf, XChSubChart *chart)
{
    if (rtf.isEmpty())
        return;
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    edit.SetRTFText(rtf);
    const int length = edit.GetTextLength();
    if (length == 0)
        return;
    const CHFTargetList &list = CHFTargetList::Module();
    std::vector<CHARRANGEEX> ranges;
    for (int tag = 0; tag < autoTextTagCount; ++tag)
        CollectRangesForTag(edit, list.GetTag(EAutoTextTag(tag)), ranges);
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const CHARRANGEEX &a, const CHARRANGEEX &b) { return a.cpMin < b.cpMin; });

    const std::vector<zt::platform::RichRun> runs = edit.Runs();
    const auto styleOf = [](const zt::platform::RichFormat &format, zt::platform::RichAlign align) {
        CRichCharFormat cf;
        cf.mask = 0xF800003F;
        cf.format = format;
        CTextStyle style(0);
        CharFormatToStyle(CRichParaFormat{true, align}, cf, style);
        return style;
    };
    const auto addText = [&](int start, int end) {
        for (const zt::platform::RichRun &run : runs) {
            const int a = std::max(start, run.start);
            const int b = std::min(end, run.end);
            if (a < b)
                tags.push_back({run.text.mid(a - run.start, b - a), styleOf(run.format, run.align), -1});
        }
    };
    CHFExpansion expansion;
    int last = 0;
    for (const CHARRANGEEX &range : ranges) {
        if (range.cpMin < last)
            continue; // inside an occurrence already taken
        if (last < range.cpMin)
            addText(last, int(range.cpMin));
        CHFTag piece;
        piece.tag = GetTagByKerning(range.kerning);
        list.GetTagValue(EAutoTextTag(piece.tag), piece.text,
                         std::uint16_t(GetFormatBySpacing(std::uint16_t(range.spacing))), chart,
                         expansion);
        piece.style = styleOf(edit.FormatAt(int(range.cpMin)), edit.AlignAt(int(range.cpMin)));
        tags.push_back(piece);
        last = int(range.cpMax);
    }
    if (last < length)
        addText(last, length);
}

} // namespace kvx
