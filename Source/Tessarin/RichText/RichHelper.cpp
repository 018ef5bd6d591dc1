#include "Tessarin/RichText/RichHelper.h"

#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/AutoText/HFTargetList.h"
#include "Tessarin/RichText/AuxRichEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace kvx {

using zt::platform::RichAlign;
using zt::platform::RichFormat;

namespace {

// The two edits of a thread; a thread's edits are freed when it ends.
struct RichHelperThreadEdits
{
    std::unique_ptr<CAuxRichEdit> noWrap;
    std::unique_ptr<CAuxRichEdit> wrap;
};

thread_local RichHelperThreadEdits richHelperEdits;

} // namespace

CAuxRichEdit &CRichHelper::GetAuxiliaryRichWnd(bool wordWrap)
{
    std::unique_ptr<CAuxRichEdit> &slot = wordWrap ? richHelperEdits.wrap : richHelperEdits.noWrap;
    if (!slot)
        slot = std::make_unique<CAuxRichEdit>(wordWrap);
    return *slot;
}

CAuxRichEdit *CRichHelper::GetCurrentAuxiliaryRichWnd()
{
    return richHelperEdits.noWrap.get();
}

void CRichHelper::ReleaseRichEdit()
{
    // The slot is cleared before the edit goes, so nothing finds a half-destroyed edit.
    std::unique_ptr<CAuxRichEdit> noWrap = std::move(richHelperEdits.noWrap);
    std::unique_ptr<CAuxRichEdit> wrap = std::move(richHelperEdits.wrap);
}

void CRichHelper::StyleToCharFormat(const CTextStyle &style, CRichCharFormat &cf,
                                    CRichParaFormat &pf)
{
    cf = CRichCharFormat{};
    pf = CRichParaFormat{};
    const std::int32_t m = style.m_members;
    const zt::platform::LogFontW &font = style.m_font;
    if (m & CTextStyle::mFaceName) {
        cf.mask |= CFM_FACE;
        cf.format.face = style.FaceName();
    }
    if (m & CTextStyle::mCharSet) {
        cf.mask |= CFM_CHARSET;
        cf.format.charSet = font.lfCharSet;
    }
    if (m & CTextStyle::mHeight) {
        cf.mask |= CFM_SIZE;
        // Twips are |height| x 20; half points a tenth of that.
        cf.format.halfPoints = int(std::min<long long>(std::llabs(font.lfHeight) * 2, 1 << 20));
    }
    if (m & CTextStyle::mWeight) {
        cf.mask |= CFM_BOLD;
        cf.format.bold = font.lfWeight >= 700;
    }
    if (m & CTextStyle::mItalic) {
        cf.mask |= CFM_ITALIC;
        cf.format.italic = font.lfItalic != 0;
    }
    if (m & CTextStyle::mUnderline) {
        cf.mask |= CFM_UNDERLINE;
        cf.format.underline = font.lfUnderline != 0;
    }
    if (m & CTextStyle::mStrikeOut) {
        cf.mask |= CFM_STRIKEOUT;
        cf.format.strikeOut = font.lfStrikeOut != 0;
    }
    if (m & CTextStyle::mColor) {
        cf.mask |= CFM_COLOR;
        cf.format.hasColor = true;
        cf.format.color = style.m_color;
    }
    if (m & CTextStyle::mAlignment) {
        pf.hasAlignment = true;
        const int h = style.m_alignment & CTextStyle::alignHorzMask;
        pf.alignment = h == CTextStyle::alignRight    ? RichAlign::Right
                       : h == CTextStyle::alignCenter ? RichAlign::Center
                                                      : RichAlign::Left;
    }
}

void CRichHelper::CharFormatToStyle(const CRichParaFormat &pf, const CRichCharFormat &cf,
                                    CTextStyle &style)
{
    const std::int32_t filter = style.m_members ? style.m_members : CTextStyle::AllMembers;
    style.m_members = 0;
    zt::platform::LogFontW &font = style.m_font;
    const std::uint32_t mask = cf.mask;
    if ((mask & CFM_FACE) && (filter & CTextStyle::mFaceName)) {
        style.SetFaceName(cf.format.face.left(31));
        font.lfPitchAndFamily = 0;
        style.m_members |= CTextStyle::mFaceName;
    }
    if ((mask & CFM_CHARSET) && (filter & CTextStyle::mCharSet)) {
        font.lfCharSet = cf.format.charSet;
        style.m_members |= CTextStyle::mCharSet;
    }
    if ((mask & CFM_SIZE) && (filter & CTextStyle::mHeight)) {
        font.lfHeight = -std::abs(cf.format.halfPoints * 10 / 20);
        style.m_members |= CTextStyle::mHeight;
    }
    if ((mask & CFM_BOLD) && (filter & CTextStyle::mWeight)) {
        font.lfWeight = cf.format.bold ? 700 : 400;
        style.m_members |= CTextStyle::mWeight;
    }
    if ((mask & CFM_ITALIC) && (filter & CTextStyle::mItalic)) {
        font.lfItalic = cf.format.italic ? 1 : 0;
        style.m_members |= CTextStyle::mItalic;
    }
    if ((mask & CFM_UNDERLINE) && (filter & CTextStyle::mUnderline)) {
        font.lfUnderline = cf.format.underline ? 1 : 0;
        style.m_members |= CTextStyle::mUnderline;
    }
    if ((mask & CFM_STRIKEOUT) && (filter & CTextStyle::mStrikeOut)) {
        font.lfStrikeOut = cf.format.strikeOut ? 1 : 0;
        style.m_members |= CTextStyle::mStrikeOut;
    }
    if ((mask & CFM_COLOR) && (filter & CTextStyle::mColor)) {
        style.m_color = cf.format.hasColor ? cf.format.color : 0;
        style.m_members |= CTextStyle::mColor;
    }
    if (pf.hasAlignment && (filter & CTextStyle::mAlignment)) {
        const std::uint8_t h = pf.alignment == RichAlign::Left    ? CTextStyle::alignLeft
                               : pf.alignment == RichAlign::Right ? CTextStyle::alignRight
                                                                  : CTextStyle::alignCenter;
        style.m_alignment = std::uint8_t(h | CTextStyle::alignMiddle);
        style.m_members |= CTextStyle::mAlignment;
    }
}

bool CRichHelper::IsSameCharFormat(const CRichCharFormat &a, const CRichCharFormat &b)
{
    return a.mask == b.mask && a.format == b.format;
}

void CRichHelper::LoadStyled(CAuxRichEdit &edit, const CTextStyle &style, const QString &rtf)
{
    CRichCharFormat cf;
    CRichParaFormat pf;
    StyleToCharFormat(style, cf, pf);
    // The thread's edit is shared: a look an earlier text set must not reach this one.
    edit.ResetDefaultCharFormat(cf);
    if (rtf.isEmpty())
        edit.SetPlainText(QString());
    else
        edit.SetRTFText(rtf);
    // The stream's own paragraphs decide their alignment; the style's applies to text that
    // brought none (plain or empty text).
    if (pf.hasAlignment && !zt::platform::RtfReader::looksLikeRtf(zt::platform::rtfBytesOf(rtf)))
        edit.SetParaAlignment(0, -1, pf.alignment);
}

bool CRichHelper::GetRTFSize(const CTextStyle &style, const QString &rtf,
                             zt::platform::Size available, zt::platform::Size &size,
                             int *lineCount)
{
    if (rtf.isEmpty())
        return false;
    const bool wrap = style.m_wordWrap != 0;
    if (wrap) {
        CAuxRichEdit &noWrap = GetAuxiliaryRichWnd(false);
        LoadStyled(noWrap, style, rtf);
        available.cx = std::max(available.cx, noWrap.GetMaxWordLength());
    }
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(wrap);
    LoadStyled(edit, style, rtf);
    edit.SetRect(available.cx, available.cy);
    const CAuxRichEdit::Requested requested = edit.RequestSize();
    size = {requested.width, requested.height};
    if (lineCount)
        *lineCount = requested.lines;
    return true;
}

int CRichHelper::GetMaxWordLength()
{
    return GetAuxiliaryRichWnd(false).GetMaxWordLength();
}

void CRichHelper::ConvertRTFToText(QString &text)
{
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    edit.SetRTFText(text);
    text = edit.GetPlainText();
}

void CRichHelper::ConvertTextToRTF(QString &text, const CTextStyle &style)
{
    const bool wrap = (style.m_members & CTextStyle::mWordWrap) && style.m_wordWrap;
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(wrap);
    CRichCharFormat cf;
    CRichParaFormat pf;
    StyleToCharFormat(style, cf, pf);
    // The thread's edit is shared: the text starts from the style alone, not from a look an
    // earlier text left.
    edit.ResetDefaultCharFormat(cf);
    edit.SetPlainText(text);
    if (pf.hasAlignment)
        edit.SetParaAlignment(0, -1, pf.alignment);
    if (cf.mask)
        edit.SetCharFormat(0, -1, cf);
    text = edit.GetRTFText();
}

void CRichHelper::ConcatenateRTF(const QString &first, const QString &second, QString &result)
{
    if (first.isEmpty()) {
        result = second;
        return;
    }
    if (second.isEmpty()) {
        result = first;
        return;
    }
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    edit.SetRTFText(first);
    edit.InsertRTF(edit.GetTextLength(), second);
    result = edit.GetRTFText();
}

namespace {

/// Letters, digits, white space and punctuation (symbols among it, as the C library counts
/// them); not controls, object marks or other characters that print nothing.
bool richKeptCharacter(QChar c)
{
    if (c.isLetterOrNumber() || c.isSpace())
        return true;
    return c.isPrint() && c.unicode() != 0xFFFC;
}

} // namespace

bool CRichHelper::GetSimplifiedRTFText(QString &rtf, bool setAlignment, std::uint16_t alignment)
{
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    edit.SetRTFText(rtf);
    struct SimpleRun
    {
        QString text;
        RichFormat format;
    };
    std::vector<SimpleRun> runs;
    const std::vector<zt::platform::RichRun> all = edit.Runs();
    for (const zt::platform::RichRun &run : all) {
        RichFormat f;
        f.face = run.format.face.left(32);
        f.halfPoints = run.format.halfPoints / 2 * 2; // whole points
        f.bold = run.format.bold;
        f.italic = run.format.italic;
        f.underline = run.format.underline;
        f.hasColor = true;
        f.color = run.format.hasColor ? run.format.color : 0;
        for (QChar c : run.text) {
            if (!richKeptCharacter(c))
                continue;
            if (runs.empty() || !(runs.back().format == f))
                runs.push_back({QString(), f});
            runs.back().text += c;
        }
    }
    if (!runs.empty() && runs.back().text.endsWith(QLatin1Char('\r')))
        runs.back().text.chop(1);
    if (!runs.empty() && runs.back().text.isEmpty())
        runs.pop_back();
    if (runs.empty())
        return false;
    RichAlign align = edit.AlignAt(0);
    if (setAlignment) {
        // PARAFORMAT's values: 1 left, 2 right, 3 centre, 4 justified.
        align = alignment == 2   ? RichAlign::Right
                : alignment == 3 ? RichAlign::Center
                : alignment == 4 ? RichAlign::Justify
                                 : RichAlign::Left;
    }
    edit.SetDefaultCharFormat(CRichCharFormat::Default());
    edit.SetPlainText(QString());
    for (const SimpleRun &run : runs) {
        const int end = edit.GetTextLength();
        edit.Replace(end, end, run.text, &run.format);
    }
    edit.SetParaAlignment(0, -1, align);
    rtf = edit.GetRTFText();
    return true;
}

bool CRichHelper::PrepareRTFTextForPublish(const CTextStyle &style, QString &rtf,
                                           zt::platform::Size available)
{
    if (!style.m_wordWrap || rtf.isEmpty())
        return false;
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(true);
    LoadStyled(edit, style, rtf);
    edit.SetRect(available.cx, available.cy);
    const QString text = edit.Text();
    struct Change
    {
        int start;
        int end;
        bool lineBreak;
    };
    std::vector<Change> changes;
    int open = -1;
    int previousLine = 0;
    for (int i = 0; i < int(text.size()); ++i) {
        const QChar c = text[i];
        const int line = edit.LineFromChar(i);
        if (c == u' ') {
            if (open < 0)
                open = i;
        } else if (c == u'\r') {
            if (open >= 0)
                changes.push_back({open, i, false});
            open = -1;
        } else if (open >= 0) {
            if (line != previousLine)
                changes.push_back({open, i, true});
            open = -1;
        }
        previousLine = line;
    }
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        edit.Replace(it->start, it->end,
                     it->lineBreak ? QString(QChar::LineSeparator) : QString());
    rtf = edit.GetRTFText();
    return true;
}

void CRichHelper::GetRichRangeList(const QString &rtf, std::vector<CRichRange> &ranges)
{
    if (rtf.isEmpty())
        return;
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    edit.SetRTFText(rtf);
    if (edit.GetTextLength() == 0)
        return;
    const CHFTargetList &list = CHFTargetList::Module();
    CRichCharFormat protect;
    protect.mask = CFM_PROTECTED;
    protect.format.protect = true;
    for (int tag = 0; tag < autoTextTagCount; ++tag) {
        const CHFTarget *target = list.GetTag(EAutoTextTag(tag));
        if (!target)
            continue;
        std::vector<CHARRANGEEX> found;
        CollectRangesForTag(edit, target, found);
        for (const CHARRANGEEX &r : found)
            edit.SetCharFormat(int(r.cpMin), int(r.cpMax), protect);
    }
    for (const zt::platform::RichRun &run : edit.Runs()) {
        CRichRange range;
        CRichCharFormat cf;
        cf.mask = 0xF800003F;
        cf.format = run.format;
        CRichParaFormat pf{true, run.align};
        CharFormatToStyle(pf, cf, range.style);
        range.first = run.start;
        range.last = run.end;
        range.isProtected = run.format.protect;
        ranges.push_back(range);
    }
}

void CRichHelper::ProcessRichRange(const CRichRange &range, CAuxRichEdit &edit)
{
    CRichCharFormat cf;
    CRichParaFormat pf;
    StyleToCharFormat(range.style, cf, pf);
    if (pf.hasAlignment)
        edit.SetParaAlignment(int(range.first), int(range.last), pf.alignment);
    if (cf.mask)
        edit.SetCharFormat(int(range.first), int(range.last), cf);
}

void CRichHelper::CreateRichTextFromRichRangeList(QString &rtf, const QString &plainText,
                                                  const CTextStyle &style,
                                                  const std::vector<CRichRange> &ranges)
{
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(false);
    CRichCharFormat cf;
    CRichParaFormat pf;
    StyleToCharFormat(style, cf, pf);
    // The thread's edit is shared: the text starts from the style alone, not from a look an
    // earlier text left.
    edit.ResetDefaultCharFormat(cf);
    edit.SetPlainText(plainText);
    if (pf.hasAlignment)
        edit.SetParaAlignment(0, -1, pf.alignment);
    if (cf.mask)
        edit.SetCharFormat(0, -1, cf);
    for (const CRichRange &range : ranges)
        ProcessRichRange(range, edit);
    rtf = edit.GetRTFText();
}

} // namespace kvx
