#include "Corvalin/Formats/SubChartFmt.h"

#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/ValueFormatSupport_p.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <cmath>

namespace kvx {

using namespace formatsupport;
using namespace valueformats;

namespace {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagPageFlags = 0x12,
    tagMargins = 0x29,
    tagPageSize = 0x39,
    tagOrientation = 0x52,
    tagPaperCode = 0x62,
    tagPaperSize = 0x79,
    tagPageMargins = 0x89,
    tagOverlap = 0x98,
    tagPagesAcross = 0xa2,
    tagPagesDown = 0xb2,
    tagPrintScale = 0xc2,
    tagMasterScale = 0xd2,
};

std::uint16_t paperCodeOf(std::int32_t code)
{
    return static_cast<std::uint16_t>(code);
}

std::size_t pageHash(std::uint16_t flags, std::int16_t orientation, std::uint16_t paperCode,
                     std::int16_t across, std::int16_t down, std::int16_t printScale,
                     std::int16_t masterScale)
{
    std::size_t hash =
        mix(mix(0, flags & CSubChartFmt::keptFlags), static_cast<std::uint16_t>(orientation));
    hash = mix(mix(hash, paperCode), static_cast<std::uint16_t>(across));
    hash = mix(mix(hash, static_cast<std::uint16_t>(down)), static_cast<std::uint16_t>(printScale));
    return mix(hash, static_cast<std::uint16_t>(masterScale));
}

bool pageHasPaperSize(const CSubChartFmt &page)
{
    return page.m_paperCode == 0;
}

// The paper size is stored only for a paper without a code; reading a code clears it.
constexpr FormatField<CSubChartFmt> kSubChartFmtFields[] = {
    {tagPageFlags, 0, nullptr,
     [](const CSubChartFmt &page, int tag, XAction &action) {
         action.OnField(tag, &page.m_pageFlags, 0);
     },
     [](CSubChartFmt &page, int, const void *data, int) {
         constexpr std::uint16_t kept = CSubChartFmt::keptFlags;
         page.m_pageFlags = static_cast<std::uint16_t>((page.m_pageFlags & ~kept) |
                                                       (scalar<std::uint16_t>(data) & kept));
         return true;
     }},
    field<&CSubChartFmt::m_margins, EFieldRead::Finite>(tagMargins),
    field<&CSubChartFmt::m_pageSize, EFieldRead::Finite>(tagPageSize),
    field<&CSubChartFmt::m_orientation>(tagOrientation),
    {tagPaperCode, 0, nullptr,
     [](const CSubChartFmt &page, int tag, XAction &action) {
         const auto paperCode = static_cast<std::uint16_t>(page.m_paperCode);
         action.OnField(tag, &paperCode, 0);
     },
     [](CSubChartFmt &page, int, const void *data, int) {
         page.m_paperCode = scalar<std::uint16_t>(data);
         if (page.m_paperCode != 0)
             page.m_paperSize = {};
         return true;
     }},
    field<&CSubChartFmt::m_paperSize, EFieldRead::Finite>(tagPaperSize, 0, &pageHasPaperSize),
    field<&CSubChartFmt::m_pageMargins, EFieldRead::Finite>(tagPageMargins),
    field<&CSubChartFmt::m_overlap, EFieldRead::Finite>(tagOverlap),
    field<&CSubChartFmt::m_pagesAcross>(tagPagesAcross),
    field<&CSubChartFmt::m_pagesDown>(tagPagesDown),
    field<&CSubChartFmt::m_printScale>(tagPrintScale),
    field<&CSubChartFmt::m_masterScale>(tagMasterScale),
};

} // namespace

bool CSubChartFmt::CanTake(const XProperty *property)
{
    const CSubChartStyle *page = styleOf<CSubChartStyle>(property);
    return page && (page->m_members & Covered) == Covered;
}

bool CSubChartFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CSubChartFmt>(prototype, classId, hash))
        return *own;
    const CSubChartStyle *page = styleOf<CSubChartStyle>(prototype);
    if (!page)
        return false;
    hash = pageHash(static_cast<std::uint16_t>(page->m_pageFlags),
                    static_cast<std::int16_t>(page->m_orientation), paperCodeOf(page->m_paperCode),
                    static_cast<std::int16_t>(page->m_pagesAcross),
                    static_cast<std::int16_t>(page->m_pagesDown),
                    static_cast<std::int16_t>(page->m_printScale),
                    static_cast<std::int16_t>(page->m_masterScale));
    return true;
}

bool CSubChartFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CSubChartFmt>(other))
        return matchesFormat<CSubChartStyleProp>(*this, *format, Covered);
    const CSubChartStyle *page = styleOf<CSubChartStyle>(other);
    if (!page)
        return false;
    const std::uint16_t paperCode = paperCodeOf(page->m_paperCode);
    return ((page->m_pageFlags ^ m_pageFlags) & keptFlags) == 0 &&
           nearlyEqual(page->m_margins, m_margins) &&
           nearlyEqual(page->m_pageMargins, m_pageMargins) &&
           nearlyEqual(page->m_pageSize, m_pageSize) &&
           nearlyEqual(page->m_chartOffset, m_chartOffset) &&
           (paperCode != 0 || nearlyEqual(page->m_paperSize, m_paperSize)) &&
           NearlyEqual(finite(page->m_overlap), m_overlap) &&
           static_cast<std::int16_t>(page->m_orientation) == m_orientation &&
           paperCode == m_paperCode &&
           static_cast<std::int16_t>(page->m_pagesAcross) == m_pagesAcross &&
           static_cast<std::int16_t>(page->m_pagesDown) == m_pagesDown &&
           static_cast<std::int16_t>(page->m_printScale) == m_printScale &&
           static_cast<std::int16_t>(page->m_masterScale) == m_masterScale;
}

std::size_t CSubChartFmt::HashKey()
{
    return pageHash(m_pageFlags, m_orientation, static_cast<std::uint16_t>(m_paperCode),
                    m_pagesAcross, m_pagesDown, m_printScale, m_masterScale);
}

void CSubChartFmt::WriteOwnFields(XAction &action)
{
    WriteFieldRecords(kSubChartFmtFields, *this, action, versionOf(action));
}

void CSubChartFmt::ReadField(int tag, const void *data, int count)
{
    ReadFieldRecord(kSubChartFmtFields, *this, tag, data, count);
}

ERecordFault CSubChartFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CSubChartFmt>(kSubChartFmtFields, tag, data, count);
}

void CSubChartFmt::SetValue(const XVariant &value)
{
    const CSubChartStyle *page = styleOf<CSubChartStyle>(value);
    if (!page || (page->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    // The centring bits are taken with the print options: the match compares them, so a
    // page taken without them would never be found again.
    m_pageFlags =
        static_cast<std::uint16_t>((m_pageFlags & ~keptFlags) | (page->m_pageFlags & keptFlags));
    m_margins = finite(page->m_margins);
    m_pageSize = finite(page->m_pageSize);
    m_chartOffset = finite(page->m_chartOffset);
    m_orientation = static_cast<std::int16_t>(page->m_orientation);
    m_paperCode = paperCodeOf(page->m_paperCode);
    m_paperSize = m_paperCode == 0 ? finite(page->m_paperSize) : std::array<double, 2>{};
    m_pageMargins = finite(page->m_pageMargins);
    m_overlap = finite(page->m_overlap);
    m_pagesAcross = static_cast<std::int16_t>(page->m_pagesAcross);
    m_pagesDown = static_cast<std::int16_t>(page->m_pagesDown);
    m_printScale = static_cast<std::int16_t>(page->m_printScale);
    m_masterScale = static_cast<std::int16_t>(page->m_masterScale);
}

bool CSubChartFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CSubChartStyle *page = styleOf<CSubChartStyle>(out);
    if (!page)
        return false;
    const std::int32_t asked = page->m_members & Covered;
    page->m_members = asked;
    if (asked == Covered) {
        page->m_pageFlags = m_pageFlags;
    } else {
        std::int32_t flags = 0;
        if (asked & CSubChartStyle::mCentreHorz)
            flags |= CSubChartStyle::pfCentreHorz;
        if (asked & CSubChartStyle::mCentreVert)
            flags |= CSubChartStyle::pfCentreVert;
        if (asked & CSubChartStyle::mPrintOptions)
            flags |= CSubChartStyle::printOptionsMask;
        page->m_pageFlags = (page->m_pageFlags & ~flags) | (m_pageFlags & flags);
    }
    if (asked & CSubChartStyle::mMargins)
        page->m_margins = m_margins;
    if (asked & CSubChartStyle::mPageSize)
        page->m_pageSize = m_pageSize;
    if (asked & CSubChartStyle::mChartOffset)
        page->m_chartOffset = m_chartOffset;
    if (asked & CSubChartStyle::mOrientation)
        page->m_orientation = m_orientation;
    if (asked & CSubChartStyle::mPaper) {
        page->m_paperCode = m_paperCode;
        page->m_paperSize = m_paperSize;
    }
    if (asked & CSubChartStyle::mPageMargins)
        page->m_pageMargins = m_pageMargins;
    if (asked & CSubChartStyle::mOverlap)
        page->m_overlap = m_overlap;
    if (asked & CSubChartStyle::mPagesAcross)
        page->m_pagesAcross = m_pagesAcross;
    if (asked & CSubChartStyle::mPagesDown)
        page->m_pagesDown = m_pagesDown;
    if (asked & CSubChartStyle::mPrintScale)
        page->m_printScale = m_printScale;
    if (asked & CSubChartStyle::mMasterScale)
        page->m_masterScale = m_masterScale;
    property->SetApplicableMembers(Covered);
    return true;
}

CSubChartFmt0::CSubChartFmt0(CDataUnknown *holder, int id, const XEnvironment *environment)
    : CSubChartFmt(holder, id)
{
    m_pageFlags = 0x203 | CSubChartStyle::pfPrintCentredHorz | CSubChartStyle::pfPrintCentredVert;
    m_chartOffset = {0.0, 0.0};
    m_margins = {0.25, 0.25, 0.25, 0.25};
    m_orientation = CSubChartStyle::orientLandscape;
    // A locale that answers its measurement system with 0 is metric (and so is an answer
    // without digits); one that does not answer gets the U.S. page.
    QString measure;
    const bool metric = localeText(environment, 0x0d, measure) && LeadingInteger(measure) == 0;
    double width = metric ? 297.0 / 25.4 : 8.5;
    double height = metric ? 210.0 / 25.4 : 11.0;
    m_paperCode = metric ? 9 : 1;
    // Landscape: the larger length first.
    if ((m_orientation == CSubChartStyle::orientLandscape) != (width > height))
        std::swap(width, height);
    m_pageSize = {width, height};
    m_paperSize = {0.0, 0.0};
    m_pageMargins = {};
    m_overlap = 0.0;
    m_pagesAcross = 1;
    m_pagesDown = 1;
    m_printScale = 100;
    m_masterScale = 100;
}

XPtr<CDataCached> CSubChartFmt0::Make(CDataUnknown *holder, int id, const XEnvironment *environment)
{
    return XPtr<CDataCached>(new CSubChartFmt0(holder, id, environment));
}
} // namespace kvx
