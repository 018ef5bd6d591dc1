#include "Corvalin/ChartLegacy/SubTitleGroup.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/FontGroup.h"
#include "Corvalin/ChartLegacy/LegacyTargets.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Platform/CodePage/CharSets.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XIFHolder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace ZTX {

namespace {

enum : std::uint16_t {
    stSelector = 0x26,
    stText = 0x60,
    stAttribute = 0x61,
    stTextFormat = 0x4010,
    stTextFormatEnd = 0x6010,
    stGroupEnd = 0x6009,
};

constexpr std::int32_t subTitleFontMembers = kvx::CTextStyle::mFaceName | kvx::CTextStyle::mCharSet;
constexpr std::int32_t subTitleStyleMembers = kvx::CTextStyle::mWeight | kvx::CTextStyle::mItalic |
                                              kvx::CTextStyle::mUnderline |
                                              kvx::CTextStyle::mStrikeOut;

const CGroupHandlerRegistration subTitleRegistration(
    CSubTitleGroup::group, []() -> std::unique_ptr<IGroupHandler> {
        return std::make_unique<CSubTitleGroup>();
    });

/// One run of a subtitle's text: its bytes from `start` in one font.
struct CSubTitleRun
{
    int start;
    int end;
    QString face;
    std::uint8_t charSet;
    QString wide;
    int wideStart = 0;
};

QString subTitleWide(QByteArrayView bytes, std::uint8_t charSet)
{
    const unsigned codePage = zt::platform::codePageOfCharSet(charSet);
    QString wide = zt::platform::codePageToUnicode(bytes, codePage);
    if (wide.isNull())
        wide = zt::platform::ansiToUnicode(bytes); // a code page unknown here
    return wide;
}

/// The position in the built text of byte `at` of the narrow text.
int subTitleWidePosition(const std::vector<CSubTitleRun> &runs, const QByteArray &text, int at)
{
    int position = 0;
    for (const CSubTitleRun &run : runs) {
        if (at >= run.end) {
            position = run.wideStart + int(run.wide.size());
            continue;
        }
        if (at > run.start) {
            const QByteArrayView part(text.constData() + run.start, at - run.start);
            position = run.wideStart + int(subTitleWide(part, run.charSet).size());
        }
        return at <= run.start ? run.wideStart : position;
    }
    return position;
}

} // namespace

CSubTitleGroup::~CSubTitleGroup()
{
    if (m_modeProject)
        m_modeProject->Creation().SetDocumentMode(m_modeMark);
}

void CSubTitleGroup::setMode(CReader &reader, bool design)
{
    kvx::CProject *project = reader.Project();
    if (!project)
        return;
    if (design) {
        m_modeProject = project;
        m_modeMark = reader.ProjectMark();
        project->Creation().SetDocumentMode(2);
    } else {
        project->Creation().SetDocumentMode(reader.ProjectMark());
        m_modeProject = nullptr;
    }
}

void CSubTitleGroup::OnSubTitleGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                     const char *data)
{
    if (reader.Pass() != 1)
        return;
    switch (tag) {
    case group:
        setMode(reader, true);
        return;
    case stGroupEnd:
        complete(reader);
        setMode(reader, false);
        return;
    case stSelector:
        if (data)
            onSelector(reader, length, data);
        return;
    default:
        break;
    }
    if (!m_target)
        return; // texts and attributes without a subtitle are ignored
    if (tag == stText && data) {
        m_text = QByteArray(reader.RecordText(data, length, 0));
    } else if (tag == stAttribute && data) {
        onAttribute(reader, length, data);
    } else if (tag == stTextFormat && !data) {
        m_collected.ClearMasks();
    } else if (tag == stTextFormatEnd && !data) {
        onTextFormatEnd(reader);
    }
}

void CSubTitleGroup::onSelector(CReader &reader, std::uint16_t length, const char *data)
{
    complete(reader);
    LegacyNeed(length, 2);
    const std::int32_t number = SubTitleNumberFromLegacy(LegacyU16(data, 0));
    kvx::CSubChart *subChart = number != 0 ? reader.SubChart() : nullptr;
    if (subChart)
        subChart->GetSubTitle(number, &m_target);
}

void CSubTitleGroup::onAttribute(CReader &reader, std::uint16_t length, const char *data)
{
    const CLegacyAttribute attribute = ReadLegacyAttribute(length, data);
    if (attribute.run == 0) {
        if (attribute.id != laNameFormat && attribute.id != 5)
            m_collected.Collect(reader, attribute);
        return;
    }
    if (attribute.id == laFontStyle || attribute.id == laTextColour ||
        attribute.id == laFontHeight)
        m_attributeRuns.push_back(attribute);
    else if (attribute.id == laFontId && CFontGroup::Find(reader, attribute.value))
        m_fontRuns.push_back(attribute);
}

void CSubTitleGroup::onTextFormatEnd(CReader &reader)
{
    if (m_collected.Shadow().m_members != 0) {
        m_collected.NormaliseShadow();
        LegacyApply(reader, m_target.Get(), &m_collected.Shadow());
        m_collected.Shadow().m_members = 0;
    }
    if (m_collected.Text().m_members != 0) {
        LegacyApply(reader, m_target.Get(), &m_collected.Text());
        m_collected.Text().m_members = 0;
    }
}

void CSubTitleGroup::complete(CReader &reader)
{
    if (!m_target)
        return;
    kvx::XRichText &builder = LegacyRichText(reader);
    const int length = int(m_text.size());
    // Font runs from the end of the text on are dropped, up to the first inside it.
    while (!m_fontRuns.empty() && m_fontRuns.back().run >= length)
        m_fontRuns.pop_back();

    kvx::XPropAuto<kvx::CTextStyleProp> style(kvx::CTextStyle::AllMembers);
    m_target->GetProp(&style, false);
    kvx::CTextStyle font = style; // the face name and character set of each run

    std::vector<CSubTitleRun> runs;
    std::size_t nextFont = 0;
    int at = 0;
    while (at < length) {
        int end = length;
        const CLegacyFontFace *face = nullptr;
        if (nextFont < m_fontRuns.size()) {
            const CLegacyAttribute &run = m_fontRuns[nextFont++];
            end = std::clamp<int>(run.run, at, length);
            face = CFontGroup::Find(reader, run.value);
        }
        if (end > at) {
            runs.push_back({at, end, font.FaceName(), font.m_font.lfCharSet, QString()});
            at = end;
        }
        if (face) {
            font.SetFaceName(face->face);
            font.m_font.lfCharSet = face->charSet;
        }
    }
    QString whole;
    for (CSubTitleRun &run : runs) {
        run.wideStart = int(whole.size());
        run.wide = subTitleWide(QByteArrayView(m_text.constData() + run.start, run.end - run.start),
                                run.charSet);
        whole += run.wide;
    }

    builder.SetTextW(whole, style);
    for (const CSubTitleRun &run : runs) {
        kvx::CTextStyle runFont(subTitleFontMembers);
        runFont.SetFaceName(run.face);
        runFont.m_font.lfCharSet = run.charSet;
        builder.FormatFrom(run.wideStart, runFont);
    }
    for (const CLegacyAttribute &run : m_attributeRuns) {
        kvx::CTextStyle format(0);
        if (run.id == laFontStyle) {
            CLegacyAccumulators::CollectText(reader, run, format);
            format.m_members = subTitleStyleMembers;
        } else if (run.id == laTextColour) {
            format.m_color = run.value;
            format.m_members = kvx::CTextStyle::mColor;
        } else {
            CLegacyAccumulators::CollectText(reader, run, format);
        }
        builder.FormatFrom(subTitleWidePosition(runs, m_text, run.run), format);
    }
    QString built;
    builder.GetRichTextAndRelease(m_collected.Text(), built);
    LegacyApply(reader, m_target.Get(), &m_collected.Text());
    LegacySetText(reader, m_target.Get(), built);

    m_collected.Text().m_members = 0;
    m_text.clear();
    m_fontRuns.clear();
    m_attributeRuns.clear();
    m_target.Release();
}

} // namespace ZTX
