#include "Corvalin/ChartLegacy/LegacyRichText.h"

#include "Corvalin/ChartFile/FontGroup.h"
#include "Corvalin/ChartLegacy/LegacyAccumulators.h"
#include "Corvalin/ChartLegacy/LegacyTargets.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/CodePage/CharSets.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XIFHolder.h"

#include <algorithm>

namespace ZTX {

namespace {

constexpr std::int32_t richTextFontMembers = kvx::CTextStyle::mFaceName | kvx::CTextStyle::mCharSet;
constexpr std::int32_t richTextStyleMembers = kvx::CTextStyle::mWeight | kvx::CTextStyle::mItalic |
                                              kvx::CTextStyle::mUnderline |
                                              kvx::CTextStyle::mStrikeOut;

/// One run of a text: its bytes from `start` in one font.
struct CRichTextRun
{
    int start;
    int end;
    QString face;
    std::uint8_t charSet;
    QString wide;
    int wideStart = 0;
};

/// The position in the built text of byte `at` of the narrow text.
int richTextWidePosition(const std::vector<CRichTextRun> &runs, const QByteArray &text, int at)
{
    int position = 0;
    for (const CRichTextRun &run : runs) {
        if (at >= run.end) {
            position = run.wideStart + int(run.wide.size());
            continue;
        }
        if (at > run.start) {
            const QByteArrayView part(text.constData() + run.start, at - run.start);
            position = run.wideStart + int(LegacyWideText(part, run.charSet).size());
        }
        return at <= run.start ? run.wideStart : position;
    }
    return position;
}

} // namespace

QString LegacyWideText(QByteArrayView bytes, std::uint8_t charSet)
{
    const unsigned codePage = zt::platform::codePageOfCharSet(charSet);
    QString wide = zt::platform::codePageToUnicode(bytes, codePage);
    if (wide.isNull())
        wide = zt::platform::ansiToUnicode(bytes); // a code page unknown here
    return wide;
}

QString LegacyBuildRichText(const CReader &reader, kvx::XRichText &builder, const QByteArray &text,
                            std::vector<CLegacyAttribute> &fontRuns,
                            const std::vector<CLegacyAttribute> &attributeRuns,
                            const kvx::CTextStyle &base, kvx::CTextStyle &builtStyle)
{
    const int length = int(text.size());
    // Font runs from the end of the text on are dropped, up to the first inside it.
    while (!fontRuns.empty() && fontRuns.back().run >= length)
        fontRuns.pop_back();

    kvx::CTextStyle font = base; // the face name and character set of each run
    std::vector<CRichTextRun> runs;
    std::size_t nextFont = 0;
    int at = 0;
    while (at < length) {
        int end = length;
        const FontFaceEntry *face = nullptr;
        if (nextFont < fontRuns.size()) {
            const CLegacyAttribute &run = fontRuns[nextFont++];
            end = std::clamp<int>(run.run, at, length);
            face = CFontGroup::Find(reader, std::int32_t(run.value));
        }
        if (end > at) {
            runs.push_back({at, end, font.FaceName(), font.m_font.lfCharSet, QString()});
            at = end;
        }
        if (face) {
            font.SetFaceName(face->faceName);
            font.m_font.lfCharSet = face->charSet;
        }
    }
    QString whole;
    for (CRichTextRun &run : runs) {
        run.wideStart = int(whole.size());
        run.wide = LegacyWideText(QByteArrayView(text.constData() + run.start, run.end - run.start),
                                  run.charSet);
        whole += run.wide;
    }

    builder.SetTextW(whole, base);
    for (const CRichTextRun &run : runs) {
        kvx::CTextStyle runFont(richTextFontMembers);
        runFont.SetFaceName(run.face);
        runFont.m_font.lfCharSet = run.charSet;
        builder.FormatFrom(run.wideStart, runFont);
    }
    for (const CLegacyAttribute &run : attributeRuns) {
        kvx::CTextStyle format(0);
        if (run.id == laFontStyle) {
            CLegacyAccumulators::CollectText(reader, run, format);
            format.m_members = richTextStyleMembers;
        } else if (run.id == laTextColour) {
            format.m_color = run.value;
            format.m_members = kvx::CTextStyle::mColor;
        } else {
            CLegacyAccumulators::CollectText(reader, run, format);
        }
        builder.FormatFrom(richTextWidePosition(runs, text, run.run), format);
    }
    QString built;
    builder.GetRichTextAndRelease(builtStyle, built);
    return built;
}

void LegacyTakeTextAttribute(CReader &reader, const CLegacyAttribute &attribute,
                             CLegacyAccumulators &collected,
                             std::vector<CLegacyAttribute> &fontRuns,
                             std::vector<CLegacyAttribute> &attributeRuns)
{
    if (attribute.run == 0) {
        if (attribute.id != laNameFormat && attribute.id != 5)
            collected.Collect(reader, attribute);
        return;
    }
    if (attribute.id == laFontStyle || attribute.id == laTextColour ||
        attribute.id == laFontHeight)
        attributeRuns.push_back(attribute);
    else if (attribute.id == laFontId && CFontGroup::Find(reader, std::int32_t(attribute.value)))
        fontRuns.push_back(attribute);
}

void LegacyCommitRichText(CReader &reader, kvx::CDataUnknown *target, QByteArray &text,
                          std::vector<CLegacyAttribute> &fontRuns,
                          std::vector<CLegacyAttribute> &attributeRuns,
                          CLegacyAccumulators &collected)
{
    if (target) {
        kvx::XRichText &builder = LegacyRichText(reader);
        kvx::XPropAuto<kvx::CTextStyleProp> style(kvx::CTextStyle::AllMembers);
        target->GetProp(&style, false);
        const QString built = LegacyBuildRichText(reader, builder, text, fontRuns,
                                                  attributeRuns, style, collected.Text());
        LegacyApply(reader, target, &collected.Text());
        LegacySetText(reader, target, built);
    }
    collected.Text().m_members = 0;
    text.clear();
    fontRuns.clear();
    attributeRuns.clear();
}

} // namespace ZTX
