#include "Tessarin/RichText/RichTextImpl.h"

#include "Corvalin/Boundary/CodePages.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/CodePage/CharSets.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/AutoText/HFExpansion.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/AutoText/HFTargetList.h"
#include "Tessarin/RichText/AuxRichEdit.h"
#include "Tessarin/RichText/RichHelper.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace kvx {

using zt::platform::RichAlign;
using zt::platform::RichFormat;

namespace {

std::atomic<bool> richTextStarted{false};

CAuxRichEdit &richTextBuffer()
{
    return CRichHelper::GetAuxiliaryRichWnd(false);
}

/// The format settings reading a character gives (colour, face, whole points, bold, italic,
/// underline).
CRichCharFormat richTextSimpleFormat(const RichFormat &format)
{
    CRichCharFormat cf;
    cf.mask = CFM_COLOR | CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    cf.format.face = format.face.left(32);
    cf.format.halfPoints = format.halfPoints / 2 * 2;
    cf.format.bold = format.bold;
    cf.format.italic = format.italic;
    cf.format.underline = format.underline;
    cf.format.hasColor = true;
    cf.format.color = format.hasColor ? format.color : 0;
    return cf;
}

} // namespace

bool CRichTextImpl::Startup(void *, bool)
{
    richTextStarted = true;
    return true;
}

void CRichTextImpl::Shutdown()
{
    CRichHelper::ReleaseRichEdit();
    richTextStarted = false;
}

bool CRichTextImpl::IsStarted()
{
    return richTextStarted;
}

void CRichTextImpl::Release()
{
    richTextBuffer().SetPlainText(QString());
}

bool CRichTextImpl::SetRichText(const CTextStyle &style, const QString &text, XObj *subChart)
{
    CAuxRichEdit &edit = richTextBuffer();
    CRichCharFormat cf;
    CRichParaFormat pf;
    CRichHelper::StyleToCharFormat(style, cf, pf);
    edit.ResetDefaultCharFormat(cf);
    if (text.isEmpty()) {
        edit.SetPlainText(QString());
    } else {
        edit.SetRTFText(text);
        if (auto *chart = dynamic_cast<XChSubChart *>(subChart)) {
            CHFExpansion expansion;
            CRichHelper::ExposeTags(chart, nullptr, nullptr, 0, expansion);
        }
    }
    if (pf.hasAlignment && edit.GetTextLength() == 0)
        edit.SetParaAlignment(0, -1, pf.alignment);
    return true;
}

void CRichTextImpl::SetTextW(const QString &text, const CTextStyle &style)
{
    SetRichText(style, QString(), nullptr);
    CAuxRichEdit &edit = richTextBuffer();
    edit.SetPlainText(text);
    // Loading the text made its paragraphs anew: they take the style's alignment, as the
    // empty text did.
    CRichCharFormat cf;
    CRichParaFormat pf;
    CRichHelper::StyleToCharFormat(style, cf, pf);
    if (pf.hasAlignment)
        edit.SetParaAlignment(0, -1, pf.alignment);
}

void CRichTextImpl::SetTextA(const QByteArray &text, const CTextStyle &style)
{
    SetRichText(style, QString(), nullptr);
    const RichFormat &standing = richTextBuffer().DefaultCharFormat();
    const QString face =
        (style.m_members & CTextStyle::mFaceName) ? style.FaceName() : standing.face;
    const std::uint8_t charSet =
        (style.m_members & CTextStyle::mCharSet) ? style.m_font.lfCharSet : standing.charSet;
    SetTextFontA(text, face, charSet);
}

void CRichTextImpl::SetTextFontA(const QByteArray &text, const QString &face, std::uint8_t charSet)
{
    const unsigned codePage = nsAW::GetCodePage(charSet, nullptr);
    QString decoded = zt::platform::codePageToUnicode(text, codePage);
    if (decoded.isNull())
        decoded = zt::platform::ansiToUnicode(text);
    CAuxRichEdit &edit = richTextBuffer();
    RichFormat format = edit.DefaultCharFormat();
    format.face = face;
    format.charSet = charSet;
    const int end = edit.GetTextLength();
    edit.Replace(end, end, decoded, &format);
}

void CRichTextImpl::SetTextFontW(const QString &text, const QString &face)
{
    CAuxRichEdit &edit = richTextBuffer();
    const int end = edit.GetTextLength();
    RichFormat format = end > 0 ? edit.FormatAt(end - 1) : edit.DefaultCharFormat();
    format.face = face;
    edit.Replace(end, end, text, &format);
}

void CRichTextImpl::SetTextSize(int from, int points)
{
    CRichCharFormat cf;
    cf.mask = CFM_SIZE;
    cf.format.halfPoints = std::abs(points) * 2;
    richTextBuffer().SetCharFormat(from, -1, cf);
}

void CRichTextImpl::SetTextFlags(int from, int flags)
{
    CRichCharFormat cf;
    cf.mask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    cf.format.bold = flags & 1;
    cf.format.italic = flags & 2;
    cf.format.underline = flags & 4;
    cf.format.strikeOut = flags & 0x400;
    richTextBuffer().SetCharFormat(from, -1, cf);
}

void CRichTextImpl::SetTextColor(int from, std::uint32_t color)
{
    CRichCharFormat cf;
    cf.mask = CFM_COLOR;
    cf.format.hasColor = true;
    cf.format.color = color;
    richTextBuffer().SetCharFormat(from, -1, cf);
}

void CRichTextImpl::FormatFrom(int position, const CTextStyle &style)
{
    CRichCharFormat cf;
    CRichParaFormat pf;
    CRichHelper::StyleToCharFormat(style, cf, pf);
    CAuxRichEdit &edit = richTextBuffer();
    const int from = std::max(position, 0);
    if (cf.mask)
        edit.SetCharFormat(from, -1, cf);
    if (pf.hasAlignment)
        edit.SetParaAlignment(from, -1, pf.alignment);
}

void CRichTextImpl::InsertTag(int position, int tag)
{
    const CHFTarget *target =
        IsAutoTextTag(tag) ? CHFTargetList::Module().GetTag(EAutoTextTag(tag)) : nullptr;
    if (!target)
        return;
    QString text;
    target->GetTag(text);
    if (target->IsFormattingSupported()) {
        QString suffix;
        CHFTarget::GetTagFormat(suffix, target->GetDefaultFormat());
        text += suffix;
    }
    richTextBuffer().Replace(position, position, text);
}

void CRichTextImpl::ReleaseThread()
{
    CRichHelper::ReleaseRichEdit();
}

void CRichTextImpl::FormatDate(const QString &)
{
}

bool CRichTextImpl::RemoveTag(int tag, XObj *subChart)
{
    auto *chart = dynamic_cast<XChSubChart *>(subChart);
    CHFExpansion expansion;
    return CRichHelper::ExposeTag(richTextBuffer(), tag, chart, chart == nullptr, nullptr,
                                  expansion);
}

void CRichTextImpl::SetTextStyle(const CTextStyle &style)
{
    CAuxRichEdit &edit = richTextBuffer();
    CRichCharFormat cf;
    CRichParaFormat pf;
    CRichHelper::StyleToCharFormat(style, cf, pf);
    if (pf.hasAlignment)
        edit.SetParaAlignment(0, -1, pf.alignment);
    if (cf.mask) {
        edit.SetDefaultCharFormat(cf);
        edit.SetCharFormat(0, -1, cf);
    }
}

bool CRichTextImpl::GetCharOrRelease(int index, CTextStyle &style, QByteArray &character)
{
    CAuxRichEdit &edit = richTextBuffer();
    if (index < 0 || index >= edit.GetTextLength()) {
        Release();
        style.m_members = 0;
        character.clear();
        return false;
    }
    CRichCharFormat cf;
    cf.mask = 0xF800003F;
    cf.format = edit.FormatAt(index);
    CRichHelper::CharFormatToStyle(CRichParaFormat{true, edit.AlignAt(index)}, cf, style);
    unsigned char charSet = cf.format.charSet;
    const unsigned codePage = nsAW::GetCodePage(charSet, &charSet);
    style.m_font.lfCharSet = charSet;
    const QByteArray bytes =
        zt::platform::unicodeToCodePage(edit.Text().mid(index, 1), codePage ? codePage : 0);
    // A character of two bytes in its code page gives its first.
    character = bytes.left(1);
    return true;
}

bool CRichTextImpl::GetCharOrRelease(int index, CTextStyle &style, QString &character)
{
    CAuxRichEdit &edit = richTextBuffer();
    // The last paragraph has no mark of its own here, so the end is the text's length.
    if (index < 0 || index >= edit.GetTextLength()) {
        Release();
        style.m_members = 0;
        character.clear();
        return false;
    }
    character = edit.Text().mid(index, 1);
    const CRichCharFormat cf = richTextSimpleFormat(edit.FormatAt(index));
    const RichAlign align = edit.AlignAt(index);
    CRichHelper::CharFormatToStyle(
        CRichParaFormat{true, align == RichAlign::Justify ? RichAlign::Center : align}, cf, style);
    return true;
}

bool CRichTextImpl::GetTextAndRelease(QString &out)
{
    out = richTextBuffer().GetPlainText();
    Release();
    return true;
}

bool CRichTextImpl::GetSavedTextAndRelease(std::span<const int> kept, XObj *subChart,
                                           QString &out)
{
    CAuxRichEdit &edit = richTextBuffer();
    // The kept fields are named first: a value put in for another field is never read as a
    // field again.
    CRichHelper::NameTags(edit, kept.data(), int(kept.size()));
    CHFExpansion expansion;
    CRichHelper::ExposeTags(dynamic_cast<XChSubChart *>(subChart), nullptr, kept.data(),
                            int(kept.size()), expansion);
    out = edit.GetPlainText();
    Release();
    return true;
}

bool CRichTextImpl::GetTextStyleAndRelease(CTextStyle &style)
{
    CAuxRichEdit &edit = richTextBuffer();
    const std::vector<zt::platform::RichRun> runs = edit.Runs();
    CRichCharFormat cf;
    cf.mask = 0xF800003F & ~(CFM_LINK | CFM_OFFSET);
    cf.format = runs.empty() ? edit.DefaultCharFormat() : runs.front().format;
    CRichParaFormat pf{true, runs.empty() ? edit.AlignAt(0) : runs.front().align};
    // Only the settings that are the same over the whole text.
    for (const zt::platform::RichRun &run : runs) {
        const RichFormat &f = run.format;
        if (f.face != cf.format.face)
            cf.mask &= ~CFM_FACE;
        if (f.charSet != cf.format.charSet)
            cf.mask &= ~CFM_CHARSET;
        if (f.halfPoints != cf.format.halfPoints)
            cf.mask &= ~CFM_SIZE;
        if (f.bold != cf.format.bold)
            cf.mask &= ~CFM_BOLD;
        if (f.italic != cf.format.italic)
            cf.mask &= ~CFM_ITALIC;
        if (f.underline != cf.format.underline)
            cf.mask &= ~CFM_UNDERLINE;
        if (f.strikeOut != cf.format.strikeOut)
            cf.mask &= ~CFM_STRIKEOUT;
        if (f.protect != cf.format.protect)
            cf.mask &= ~CFM_PROTECTED;
        if (f.hasColor != cf.format.hasColor || f.color != cf.format.color)
            cf.mask &= ~CFM_COLOR;
        if (run.align != pf.alignment)
            pf.hasAlignment = false;
    }
    CRichHelper::CharFormatToStyle(pf, cf, style);
    Release();
    return style.m_members != 0;
}

void CRichTextImpl::GetRichTextAndRelease(CTextStyle &style, QString &out)
{
    CAuxRichEdit &edit = richTextBuffer();
    CRichCharFormat cf = CRichCharFormat::Default();
    cf.format = edit.DefaultCharFormat();
    CRichHelper::CharFormatToStyle(CRichParaFormat{true, edit.AlignAt(0)}, cf, style);
    out.clear();
    if (edit.GetTextLength() > 0)
        out = edit.GetRTFText();
    Release();
}

} // namespace kvx
