// The text services of a drawing: its text built by the host's rich-text service (plain for a
// free text and a date drawing's date as the locale writes it, rich for labels and comments,
// with the auto-text tags filled in), the font and text format kept in line with the look of a
// rich text's first character, and labels written without the auto-text tags an older file
// does not know.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Drawings/DrawingLocale.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {

namespace drawing_text {

/// Members a character's look never gives the whole text: its alignment and word wrap.
constexpr std::int32_t paragraphMembers = CTextStyle::mAlignment | CTextStyle::mWordWrap;

QString drawingTextOf(const XVariant &value)
{
    return value.GetKind() == xvText ? value.GetText() : QString();
}

} // namespace drawing_text

using namespace drawing_text;

XRichText *CDrawing::richTextService()
{
    CProjectServices *project = ProjectOf(this);
    XIFHolder *holder = project ? project->Document().Holder() : nullptr;
    return holder ? holder->getRichText() : nullptr;
}

bool CDrawing::GetBaseTextStyle(CTextStyle &style)
{
    if (!IsTextKind(m_type))
        return false;
    const std::int32_t requested = style.m_members ? style.m_members : CTextStyle::AllMembers;
    XPropAuto<CTextStyleProp> answer(requested);
    drawing_formats::FillKindFrom(&answer, CTextStyle::AllMembers, CTextStyle::AllMembers,
                                  {m_fmt[4].Get(), m_fmt[5].Get()});
    style = answer;
    return true;
}

bool CDrawing::builtText(XVariant &out, XObj *subChart, bool rich)
{
    if (!IsTextKind(m_type))
        return false;
    // A free text and a date drawing's date are plain texts; the others hold rich text.
    const bool plain = m_type == typeFreeText || m_type == typeDate;
    const QString text = m_type == typeDate ? writtenDate() : drawingTextOf(m_value);
    XRichText *service = richTextService();
    if (m_type == typeDate && (!service || text.isEmpty())) {
        out.SetText(text);
        return true;
    }
    if (!service || (m_type == typeFreeText && text.isEmpty()))
        return true;
    XPropAuto<CTextStyleProp> base(0);
    GetBaseTextStyle(base);
    QString built;
    if (plain) {
        service->SetTextW(text, base);
    } else if (!service->SetRichText(base, text, subChart)) {
        return true;
    }
    if (rich)
        service->GetRichTextAndRelease(base, built);
    else if (!service->GetTextAndRelease(built))
        built.clear();
    out.SetText(built);
    return true;
}

QString CDrawing::writtenDate()
{
    const std::int32_t kind = m_value.GetKind() == xvInt ? m_value.GetInt() : 0;
    double date = 0;
    XChProject *project = ChProjectOf(this);
    if (!project || !project->GetDate(kind, date))
        return {};
    QString written;
    drawing_locale::LocaleOf(this).FormatDate(written, date, m_dateFormat, true);
    return written;
}

bool CDrawing::GetRichText(XVariant &out, XObj *subChart)
{
    return builtText(out, subChart, true);
}

bool CDrawing::GetPlainText(XVariant &out, XObj *subChart)
{
    return builtText(out, subChart, false);
}

void CDrawing::alignFormatsWithText()
{
    XRichText *service = richTextService();
    const QString text = drawingTextOf(m_value);
    if (!service || text.isEmpty())
        return;
    XPropAuto<CTextStyleProp> base(0);
    GetBaseTextStyle(base);
    XPropAuto<CTextStyleProp> character(0);
    bool found = false;
    if (service->SetRichText(base, text, nullptr)) {
        QString glyph;
        found = service->GetCharOrRelease(0, character, glyph);
        // The service is emptied by asking past the last character.
        XPropAuto<CTextStyleProp> rest(0);
        for (int index = 1; found && service->GetCharOrRelease(index, rest, glyph); ++index)
            rest.m_members = 0;
    }
    if (!found && service->SetRichText(base, text, nullptr))
        found = service->GetTextStyleAndRelease(character);
    if (!found)
        return;
    const std::int32_t carried = character.m_members & ~paragraphMembers;
    base.CopyMemberValues(character, carried);
    base.m_members |= carried;
    ApplyFormatProp(&base, m_fmt[4].Get(), tagFmt5, fciLogFont, CLogFont::Covered);
    ApplyFormatProp(&base, m_fmt[5].Get(), tagFmt6, fciTextFmt, CTextFmt::Covered);
}

XObj *CDrawing::tagSubChart()
{
    CDataUnknown *bound = m_anchor.Get();
    if (bound && bound->GetClassId() == ciSubChart)
        return static_cast<XDataUnknown *>(bound);
    if (bound && bound->GetClassId() == ciPosition) {
        for (CDataUnknown *up = bound->GetHolder(); up; up = up->GetHolder()) {
            if (up->GetClassId() == ciSubChart)
                return static_cast<XDataUnknown *>(up);
        }
    }
    auto *chart = dynamic_cast<XChart *>(GetHolder());
    XPtr<XChSubChart> top;
    if (chart && chart->GetChartSubChart(&top) && top)
        return top.Get(); // the chart holds it
    return nullptr;
}

QString CDrawing::textForVersion(std::int32_t version)
{
    const QString text = drawingTextOf(m_value);
    XRichText *service = m_type == typeLabel && version < versionDateTag && !text.isEmpty()
                             ? richTextService()
                             : nullptr;
    if (!service)
        return text;
    XPropAuto<CTextStyleProp> base(0);
    GetBaseTextStyle(base);
    return annot::TextWithoutAutoTags(*service, base, text, tagSubChart(),
                                      version < versionPageTags);
}

} // namespace kvx
