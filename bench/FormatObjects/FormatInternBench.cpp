// Applying text styles to one field of every box of a generated organisation of 100,000 boxes:
// for each box the style's font face, text format and text shadow are interned in the
// project's format cache and given to the box's field format; all are found again after the
// first box. A second run spreads the boxes over 1,000 distinct text styles.
// Target: under 2 s for the 100,000 boxes.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/StyleKinds.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace kvx {
namespace {

constexpr int boxCount = 100000;
constexpr int distinctFormats = 1000;

XPropAuto<CTextStyleProp> textStyle(int variant)
{
    XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
    const char16_t face[] = u"Arial";
    std::memcpy(text.m_font.lfFaceName, face, sizeof(face));
    text.m_font.lfHeight = 10 + variant % 40;
    text.m_font.lfWeight = 400;
    text.m_color = 0x010101u * static_cast<std::uint32_t>(variant / 40);
    text.m_alignment = CTextStyle::alignCenter;
    return text;
}

void applyToBoxes(benchmark::State &state, int distinct)
{
    bench::GeneratedOrganisation organisation(boxCount, false);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CProject &project = *organisation.project;
    const int surname = organisation.generator->Fields()
                            .Fields()[test::COrgFields::surnameField]
                            ->CDataTNamed::GetId();
    std::vector<CFieldFmt *> formats;
    for (CPosition *box : organisation.generator->Boxes()) {
        XPtr<CDataUnknown> made = project.CreateObject(box, ciFieldFmt, surname, nullptr);
        formats.push_back(static_cast<CFieldFmt *>(made.Get()));
    }
    std::vector<XPropAuto<CTextStyleProp>> styles;
    for (int i = 0; i < distinct; ++i)
        styles.push_back(textStyle(i));
    XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_offsetX = shadow.m_offsetY = 1.0 / 18;
    const std::size_t textFormatsBefore = project.GetCache()->Count(fciTextFmt);
    for (auto _ : state) {
        for (std::size_t box = 0; box < formats.size(); ++box) {
            auto &text = styles[box % static_cast<std::size_t>(distinct)];
            const std::int32_t ids[] = {InternFormatId(project, text, fciLogFont),
                                        InternFormatId(project, text, fciTextFmt),
                                        InternFormatId(project, shadow, fciShadow)};
            formats[box]->ExchAttr(CFieldFmt::tagFont, &ids[0], 0);
            formats[box]->ExchAttr(CFieldFmt::tagTextFormat, &ids[1], 0);
            formats[box]->ExchAttr(CFieldFmt::tagTextShadow, &ids[2], 0);
        }
        if (project.GetCache()->Count(fciTextFmt) >
            textFormatsBefore + static_cast<std::size_t>(distinct))
            state.SkipWithError("equal text styles did not share their formats");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(formats.size()) * 3);
}

void BM_OneTextStyleOnBoxes(benchmark::State &state)
{
    applyToBoxes(state, 1);
}

void BM_ThousandTextStylesOnBoxes(benchmark::State &state)
{
    applyToBoxes(state, distinctFormats);
}

} // namespace
} // namespace kvx

BENCHMARK(kvx::BM_OneTextStyleOnBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(kvx::BM_ThousandTextStylesOnBoxes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
