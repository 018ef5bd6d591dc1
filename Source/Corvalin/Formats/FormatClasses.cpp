#include "Corvalin/Formats/FormatClasses.h"

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/AmountFmt.h"
#include "Corvalin/Formats/ArrowFmt.h"
#include "Corvalin/Formats/BackgroundFormat.h"
#include "Corvalin/Formats/BoxFmt.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Formats/LineFmt.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/MoneyFmt.h"
#include "Corvalin/Formats/PictureFmt.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Formats/SpacingFmt.h"
#include "Corvalin/Formats/SubChartFmt.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Smorvale/Model/XProperty.h"

namespace kvx {

// Every format class is registered here and nowhere else: a new class adds its creator, its
// row in kFormatClasses and, when the project makes its default object from the locale, its
// default maker.

ZT_FORMAT_CREATOR(CLogFont, fciLogFont)
ZT_FORMAT_CREATOR(CTextFmt, fciTextFmt)
ZT_FORMAT_CREATOR(CLineFmt, fciLineFmt)
ZT_FORMAT_CREATOR(CArrowFmt, fciArrowFmt)
ZT_FORMAT_CREATOR(CShadow, fciShadow)
ZT_FORMAT_CREATOR(CSpacingFmt, fciSpacingFmt)
ZT_FORMAT_CREATOR(CBoxFmt, fciBoxFmt)
ZT_FORMAT_CREATOR(CAmountFmt, fciAmountFmt)
ZT_FORMAT_CREATOR(CMoneyFmt, fciMoneyFmt)
ZT_FORMAT_CREATOR(CSubChartFmt, fciSubChartFmt)
ZT_FORMAT_CREATOR(CPictureFmt, fciPictureFmt)
ZT_FORMAT_CREATOR(CPictureUrl, fciPictureUrl)
ZT_FORMAT_CREATOR(CBckFmt, fciBckFmt)

namespace {

// The creators join the class registry while the engine loads.
CLogFont::Creator g_logFontCreator;
CTextFmt::Creator g_textFmtCreator;
CLineFmt::Creator g_lineFmtCreator;
CArrowFmt::Creator g_arrowFmtCreator;
CShadow::Creator g_shadowCreator;
CSpacingFmt::Creator g_spacingFmtCreator;
CBoxFmt::Creator g_boxFmtCreator;
CAmountFmt::Creator g_amountFmtCreator;
CMoneyFmt::Creator g_moneyFmtCreator;
CSubChartFmt::Creator g_subChartFmtCreator;
CPictureFmt::Creator g_pictureFmtCreator;
CPictureUrl::Creator g_pictureUrlCreator;
CBckFmt::Creator g_bckFmtCreator;

// The project's defaults of these classes come from its environment.
[[maybe_unused]] const bool g_defaultMakers =
    CDataCacher::RegisterDefaultMaker(fciSubChartFmt, &CSubChartFmt0::Make) &&
    CDataCacher::RegisterDefaultMaker(fciAmountFmt, &CAmountFmt0::Make) &&
    CDataCacher::RegisterDefaultMaker(fciMoneyFmt, &CMoneyFmt0::Make);

struct FormatClass
{
    int classId;
    bool (*canTake)(const XProperty *property);
    CDataCacher::PrototypeHashFn hash;
};

const FormatClass kFormatClasses[] = {
    {fciLogFont, &CLogFont::CanTake, &CLogFont::HashProperty},
    {fciTextFmt, &CTextFmt::CanTake, &CTextFmt::HashProperty},
    {fciLineFmt, &CLineFmt::CanTake, &CLineFmt::HashProperty},
    {fciArrowFmt, &CArrowFmt::CanTake, &CArrowFmt::HashProperty},
    {fciShadow, &CShadow::CanTake, &CShadow::HashProperty},
    {fciSpacingFmt, &CSpacingFmt::CanTake, &CSpacingFmt::HashProperty},
    {fciPictureFmt, &CPictureFmt::CanTake, &CPictureFmt::HashProperty},
    {fciPictureUrl, &CPictureUrl::CanTake, &CPictureUrl::HashProperty},
    {fciBckFmt, &CBckFmt::CanTake, &CBckFmt::HashProperty},
    {fciBoxFmt, &CBoxFmt::CanTake, &CBoxFmt::HashProperty},
    {fciAmountFmt, &CAmountFmt::CanTake, &CAmountFmt::HashProperty},
    {fciMoneyFmt, &CMoneyFmt::CanTake, &CMoneyFmt::HashProperty},
    {fciSubChartFmt, &CSubChartFmt::CanTake, &CSubChartFmt::HashProperty},
};

// Every project's cache hashes properties of these classes the way the classes hash their
// objects; installed once per cache, when it is made.
struct PrototypeHashes
{
    PrototypeHashes()
    {
        for (const FormatClass &entry : kFormatClasses)
            CDataCacher::RegisterPrototypeHash(entry.classId, entry.hash);
    }
} g_prototypeHashes;

const FormatClass *formatClass(int classId)
{
    for (const FormatClass &entry : kFormatClasses) {
        if (entry.classId == classId)
            return &entry;
    }
    return nullptr;
}

} // namespace

XPtr<CDataCached> InternFormat(CDataHolder &project, XProperty &property, int classId)
{
    const FormatClass *entry = formatClass(classId);
    CDataCacher *cache = project.GetCache();
    if (!entry || !cache || !cache->IsCachedClass(classId))
        return {};
    // A property that cannot give the class its value would leave a new object at its
    // initial state, shared under a value it does not hold: make nothing instead.
    if (!entry->canTake(&property)) {
        project.SetResult(formatTakeError, false);
        return {};
    }
    XPtr<CDataUnknown> found = cache->GetCached(&property, classId);
    return XPtr<CDataCached>(found ? found->AsCached() : nullptr);
}

int InternFormatId(CDataHolder &project, XProperty &property, int classId)
{
    XPtr<CDataCached> found = InternFormat(project, property, classId);
    return found ? found->GetId() : -1;
}

} // namespace kvx
