#include "TessarinEdit/RichTagMarks.h"

#include "Platform/RichText/RichRuns.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/AutoText/HFTargetList.h"
#include "Tessarin/RichText/RichHelper.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <algorithm>

namespace kvx {

namespace {

// The tag and format code of a marked value; the protection is the RTF layer's own setting.
constexpr int kTagKerningProperty = QTextFormat::UserProperty + 0x5311;
constexpr int kTagSpacingProperty = QTextFormat::UserProperty + 0x5312;
// The RTF layer's protection (RichFormat::protect), which RTF carries as \protect.
constexpr int kTagProtectProperty = QTextFormat::UserProperty + 0x5202;

bool tagProtected(const QTextCharFormat &format)
{
    return format.boolProperty(kTagProtectProperty);
}

void setTagProtected(QTextCharFormat &format, bool on)
{
    if (on)
        format.setProperty(kTagProtectProperty, true);
    else
        format.clearProperty(kTagProtectProperty);
}

/// Rewrites the format of every fragment of [start, end) through `change`.
template <typename Change>
void changeFormats(QTextCursor &cursor, int start, int end, Change change)
{
    QTextDocument *document = cursor.document();
    int at = start;
    while (at < end) {
        QTextCursor probe(document);
        probe.setPosition(at);
        probe.setPosition(at + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat first = probe.charFormat();
        int to = at + 1;
        while (to < end) {
            QTextCursor next(document);
            next.setPosition(to);
            next.setPosition(to + 1, QTextCursor::KeepAnchor);
            if (next.charFormat() != first)
                break;
            ++to;
        }
        QTextCharFormat format = first;
        change(format);
        cursor.setPosition(at);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
        at = to;
    }
}

QString tagTextOf(const CHFTarget &target)
{
    QString text;
    target.GetTag(text);
    return text;
}

} // namespace

CRichTagMark CRichTagMarks::MarkOf(const QTextCharFormat &format)
{
    CRichTagMark mark;
    mark.isProtected = tagProtected(format);
    mark.kerning = std::uint16_t(format.intProperty(kTagKerningProperty));
    mark.spacing = std::int16_t(format.intProperty(kTagSpacingProperty));
    return mark;
}

CRichTagMark CRichTagMarks::MarkAt(const QTextDocument &document, int position)
{
    if (position < 0 || position >= TextLength(document))
        return {};
    QTextCursor probe(const_cast<QTextDocument *>(&document));
    probe.setPosition(position);
    probe.setPosition(position + 1, QTextCursor::KeepAnchor);
    return MarkOf(probe.charFormat());
}

void CRichTagMarks::Mark(QTextCharFormat &format, EAutoTextTag tag, unsigned short tagFormat)
{
    setTagProtected(format, true);
    format.setProperty(kTagKerningProperty,
                       int(CRichHelper::GetKerningByTag(tag)) + CRichHelper::NextTagSerial());
    format.setProperty(kTagSpacingProperty, int(std::int16_t(tagFormat)));
    format.setBackground(QColor(190, 190, 190));
}

void CRichTagMarks::Unmark(QTextCharFormat &format)
{
    setTagProtected(format, false);
    format.clearProperty(kTagKerningProperty);
    format.clearProperty(kTagSpacingProperty);
    format.clearBackground();
}

void CRichTagMarks::MarkRange(QTextCursor &cursor, int start, int end, bool mark, EAutoTextTag tag,
                              unsigned short tagFormat)
{
    if (start >= end)
        return;
    // One serial for the whole value: a value is one run of one kerning.
    QTextCharFormat marked;
    if (mark)
        Mark(marked, tag, tagFormat);
    changeFormats(cursor, start, end, [&](QTextCharFormat &format) {
        if (!mark) {
            Unmark(format);
            return;
        }
        setTagProtected(format, true);
        format.setProperty(kTagKerningProperty, marked.property(kTagKerningProperty));
        format.setProperty(kTagSpacingProperty, marked.property(kTagSpacingProperty));
        format.setBackground(marked.background());
    });
}

int CRichTagMarks::TextLength(const QTextDocument &document)
{
    return std::max(0, document.characterCount() - 1);
}

void CRichTagMarks::GetSelWithTags(const QTextDocument &document, int &start, int &end)
{
    const int length = TextLength(document);
    const bool wasEmpty = start == end;
    const int oldStart = start;
    std::uint16_t kerning = 0;
    bool first = true;
    for (int i = start; i >= 0; --i) {
        const CRichTagMark mark = MarkAt(document, i);
        if (!mark.isProtected)
            break;
        if (first) {
            kerning = mark.kerning;
            first = false;
        }
        if (mark.kerning == 0 || mark.kerning != kerning)
            break;
        start = i;
    }
    if (wasEmpty && start == oldStart)
        return;
    first = true;
    for (int i = end; i <= length; ++i) {
        const CRichTagMark mark = MarkAt(document, i - 1);
        if (!mark.isProtected)
            break;
        if (first) {
            kerning = mark.kerning;
            first = false;
        }
        if (mark.kerning == 0 || mark.kerning != kerning)
            break;
        end = i;
    }
}

void CRichTagMarks::GetSelWithTagsBeforeAction(const QTextDocument &document, int &start, int &end,
                                            ERichEditKey key)
{
    if (start == end) {
        if (key == ERichEditKey::Delete && MarkAt(document, start).isProtected)
            ++end;
        else if (key == ERichEditKey::Backspace && start > 0 &&
                 MarkAt(document, start - 1).isProtected)
            --start;
    }
    GetSelWithTags(document, start, end);
}

bool CRichTagMarks::TouchesValue(const QTextDocument &document, int start, int end)
{
    if (start == end) {
        const CRichTagMark before = MarkAt(document, start - 1);
        const CRichTagMark after = MarkAt(document, start);
        return before.isProtected && after.isProtected && before.kerning != 0 &&
               before.kerning == after.kerning;
    }
    for (int i = start; i < end; ++i)
        if (MarkAt(document, i).isProtected)
            return true;
    return false;
}

std::vector<CRichTagMarks::Occurrence> CRichTagMarks::FindTags(const QString &text,
                                                               const CHFTargetList &list)
{
    std::vector<Occurrence> found;
    for (int tag = 0; tag < autoTextTagCount; ++tag) {
        const CHFTarget *target = list.GetTag(EAutoTextTag(tag));
        if (!target)
            continue;
        const QString tagText = tagTextOf(*target);
        for (qsizetype at = text.indexOf(tagText); at >= 0; at = text.indexOf(tagText, at)) {
            Occurrence occurrence{int(at), int(at + tagText.size()), EAutoTextTag(tag), 0};
            unsigned short format = 0;
            const QStringView suffix =
                QStringView(text).mid(occurrence.end, CHFTarget::GetTagFormatSize());
            if (target->IsFormattingSupported() &&
                suffix.size() == CHFTarget::GetTagFormatSize() &&
                CHFTarget::GetTagFormatCode(suffix, format)) {
                occurrence.end += CHFTarget::GetTagFormatSize();
                occurrence.format = format;
            }
            found.push_back(occurrence);
            at = occurrence.end;
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Occurrence &a, const Occurrence &b) { return a.start > b.start; });
    return found;
}

QString CRichTagMarks::ValueOf(const CHFTargetList &list, EAutoTextTag tag,
                               unsigned short tagFormat, XChSubChart *subChart)
{
    QString value;
    if (const CHFTarget *target = list.GetTag(tag))
        target->GetTagValue(value, tagFormat, subChart);
    return value;
}

bool CRichTagMarks::ExposeTags(QTextCursor &cursor, XChSubChart *subChart,
                               const CHFTargetList &list)
{
    QTextDocument *document = cursor.document();
    const std::vector<Occurrence> found = FindTags(document->toRawText(), list);
    for (const Occurrence &occurrence : found) {
        QTextCursor first(document);
        first.setPosition(occurrence.start + 1);
        QTextCharFormat format = first.charFormat();
        const QString value = ValueOf(list, occurrence.tag, occurrence.format, subChart);
        Mark(format, occurrence.tag, occurrence.format);
        cursor.setPosition(occurrence.start);
        cursor.setPosition(occurrence.end, QTextCursor::KeepAnchor);
        cursor.insertText(value, format);
    }
    return !found.empty();
}

bool CRichTagMarks::ReplaceTagsValues(QTextCursor &cursor, const CHFTargetList &list)
{
    QTextDocument *document = cursor.document();
    struct Run
    {
        int start;
        int end;
        CRichTagMark mark;
    };
    std::vector<Run> runs; // last first
    const int length = TextLength(*document);
    int runStart = -1;
    CRichTagMark runMark;
    for (int i = 0; i <= length; ++i) {
        const CRichTagMark mark = MarkAt(*document, i);
        const bool starts = mark.isProtected && mark.kerning != 0;
        if (runStart >= 0 && (!starts || mark.kerning != runMark.kerning)) {
            runs.insert(runs.begin(), {runStart, i, runMark});
            runStart = -1;
        }
        if (runStart < 0 && starts) {
            runStart = i;
            runMark = mark;
        }
    }
    if (runs.empty())
        return false;
    for (const Run &run : runs) {
        QTextCursor first(document);
        first.setPosition(run.start + 1);
        QTextCharFormat format = first.charFormat();
        Unmark(format);
        const EAutoTextTag tag = CRichHelper::GetTagByKerning(run.mark.kerning);
        QString replacement;
        list.GetTagString(tag, replacement);
        const unsigned short tagFormat = std::uint16_t(run.mark.spacing);
        if (tagFormat != 0) {
            QString suffix;
            CHFTarget::GetTagFormat(suffix, tagFormat);
            replacement += suffix;
        }
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.insertText(replacement, format);
    }
    return true;
}

} // namespace kvx
