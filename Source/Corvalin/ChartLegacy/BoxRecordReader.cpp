#include "Corvalin/ChartLegacy/BoxRecordReader.h"

#include "Corvalin/BoxLayouts/BoxLayoutVersions.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/ChartFile/BackgroundGroup.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/BoxIndex.h"
#include "Corvalin/ChartLegacy/BoxLineStyler.h"
#include "Corvalin/ChartLegacy/BoxPositionMap.h"
#include "Corvalin/ChartLegacy/BoxPositionOps.h"
#include "Corvalin/ChartLegacy/LabelLayoutGroup.h"
#include "Corvalin/ChartLegacy/LegacyLineRecords.h"
#include "Corvalin/ChartLegacy/LegacyRecordFields.h"
#include "Corvalin/ChartLegacy/LegacyTargets.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"

namespace ZTX {

namespace {

enum : std::uint16_t {
    brSelectBox = 0x50,
    brAppearance = 0x51,
    brBorder = 0x53,
    brSpacing = 0x54,
    brLineStyle = 0x56,
    brPictureShown = 0x87,
    brBoxShadow = 0x92,
    brBranchShadow = 0x93,
    brArrow = 0x94,
    brOption13 = 0x9A,
    brPicture = 0xA1,
    brOwnSubChart = 0xA6,
    brLinesStart = 0x400C,
    brLinesEnd = 0x600C,
    brLinksEnd = 0x6007,
};

/// The fields each record reads: the appearance's fill code ends at 36, the border's colour at
/// 13, the spacing's last distance at 18, the shadow's second colour at 15.
constexpr int boxRecordAppearanceSize = 36;
constexpr int boxRecordBorderSize = 13;
constexpr int boxRecordSpacingSize = 18;
constexpr int boxRecordOptionSize = 4;
/// Fill codes from this one on mean no colour of the file's palette.
constexpr std::uint16_t boxRecordNoFillCode = 69;
/// The subtitles a sub-chart has: 0 the sub-chart's name, 1 to 6 the header and footer texts.
constexpr int boxRecordLastSubTitle = 6;
/// The header field that tells an assistants branch.
constexpr int boxRecordAssistantsAt = 12;
constexpr std::int32_t boxRecordBorderMembers = 0x3D;
/// The four distances of a branch's spacing.
constexpr std::int32_t boxRecordSpacingMembers =
    kvx::CSpacingStyle::mTop | kvx::CSpacingStyle::mBottom | kvx::CSpacingStyle::mHorizontal |
    kvx::CSpacingStyle::mVertical;

/// The position the branch records of box `entry` style (see CBoxPositionOps::StylingTarget).
kvx::CPosition *boxRecordBranchTarget(const CBoxPositionMap &positions,
                                      const CLegacyBoxEntry *entry)
{
    if (!entry)
        return nullptr;
    const CLegacyRecordFields header(entry->header, entry->headerLength);
    return CBoxPositionOps::StylingTarget(positions.Find(header.U16(8)),
                                          header.U16(boxRecordAssistantsAt) != 0);
}

kvx::CDataUnknown *boxRecordData(kvx::XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

} // namespace

CBoxRecordReader::CBoxRecordReader()
    : m_lines(std::make_unique<CBoxLineStyler>())
{}

CBoxRecordReader::~CBoxRecordReader() = default;

void CBoxRecordReader::OpenStep(kvx::CProject *project)
{
    m_step.reset();
    if (project)
        m_step = std::make_unique<kvx::CDoingScope>(project);
}

void CBoxRecordReader::CloseStep()
{
    m_step.reset();
}

void CBoxRecordReader::Reset()
{
    m_current.Release();
    m_currentNumber = 0;
    m_lines->End();
}

kvx::XChPosition *CBoxRecordReader::formatted() const
{
    kvx::XChPosition *current = m_current.Get();
    return current && !CBoxPositionOps::IsContainer(current) ? current : nullptr;
}

bool CBoxRecordReader::ReadBoxRecord(CReader &reader, const CBoxPositionMap &positions,
                                     const CLegacyBoxEntry *entry, std::uint16_t tag,
                                     const CLegacyRecordFields &fields)
{
    switch (tag) {
    case brSelectBox:
        select(positions, fields);
        return true;
    case brAppearance:
        appearance(reader, fields);
        return true;
    case brBorder:
        border(reader, fields);
        return true;
    case brSpacing:
        spacing(reader, positions, entry, fields);
        return true;
    case brPictureShown:
        layoutOption(reader, kvx::CPosLayout::mPictureHidden, kvx::poPictureHidden, true);
        return true;
    case brBoxShadow:
        boxShadow(reader, fields);
        return true;
    case brBranchShadow:
        branchShadow(reader, positions, entry, fields);
        return true;
    case brArrow:
        m_lines->ReadArrow(reader, fields);
        return true;
    case brOption13:
        if (formatted()) {
            fields.RequireDeclared(boxRecordOptionSize);
            layoutOption(reader, kvx::CPosLayout::mOption13, kvx::poOption13, fields.S16(2) != 0);
        }
        return true;
    case brPicture:
        picture(reader, fields);
        return true;
    case brOwnSubChart:
        ownSubChart(reader, fields);
        return true;
    case brLinesStart:
        m_lines->Start(positions, entry);
        return true;
    case brLineStyle:
        m_lines->ReadLine(reader, entry, fields);
        return true;
    case brLinesEnd:
        m_lines->End();
        return true;
    case brLinksEnd:
        m_current.Release();
        return true;
    default:
        return false;
    }
}

void CBoxRecordReader::select(const CBoxPositionMap &positions, const CLegacyRecordFields &fields)
{
    m_current.Release();
    const std::uint16_t number = fields.U16(0);
    m_current = kvx::XPtr<kvx::XChPosition>(positions.Find(number));
    if (m_current)
        m_currentNumber = number;
}

void CBoxRecordReader::appearance(CReader &reader, const CLegacyRecordFields &fields)
{
    kvx::XChPosition *current = m_current.Get();
    if (!current)
        return;
    fields.RequireDeclared(boxRecordAppearanceSize);
    const bool box = !CBoxPositionOps::IsContainer(current);
    kvx::XPropAuto<kvx::CPosLayoutProp> layout(kvx::CPosLayout::mOffset);
    layout.m_offset.x = LegacyDistance(reader, fields.S32(20));
    layout.m_offset.y = LegacyDistance(reader, fields.S32(24));
    if (box) {
        const std::pair<std::int32_t, std::pair<std::uint32_t, int>> options[] = {
            {kvx::CPosLayout::mCollapsed, {kvx::poCollapsed, 8}},
            {kvx::CPosLayout::mHidden, {kvx::poHidden, 6}},
            {kvx::CPosLayout::mAutoWidth, {kvx::poAutoWidth, 10}},
            {kvx::CPosLayout::mAutoHeight, {kvx::poAutoHeight, 12}},
        };
        for (const auto &[member, option] : options) {
            if (fields.S16(option.second) != 0)
                layout.m_options |= option.first;
            layout.m_members |= member;
        }
        boxLayout(reader, fields);
    }
    LegacyApply(reader, boxRecordData(current), &layout);
    if (!box)
        return;
    kvx::XPropAuto<kvx::CBoxStyleProp> fill(kvx::CBoxStyle::mBackground);
    fill.m_background.m_flags = 0;
    if (fields.U16(34) < boxRecordNoFillCode) {
        fill.m_background.SetType(kvx::bkSimple);
        fill.m_background.m_color = LegacyColour(fields.Data(), 28);
    } else {
        fill.m_background.SetType(kvx::bkTransparent);
        fill.m_background.m_color = kvx::noColor;
    }
    LegacyApply(reader, boxRecordData(current), &fill);
}

void CBoxRecordReader::boxLayout(CReader &reader, const CLegacyRecordFields &fields)
{
    kvx::CBoxLayout *label = CLabelLayoutGroup::LayoutOf(reader, fields.U16(32));
    kvx::CProject *project = reader.Project();
    if (!label || !project)
        return;
    // The label's layout is converted by the host into a version 6 layout of the box's own.
    kvx::XBacking &backing = LegacyBacking(reader);
    kvx::XPtr<kvx::CDataUnknown> made = project->Creation().MakeTopLevel(kvx::ciBoxLayout6, -1);
    kvx::XPtr<kvxl6::ILSBoxLayout> layout6(
        made ? static_cast<kvx::XObj *>(static_cast<kvx::XObject *>(made.Get())) : nullptr);
    if (!layout6)
        CReader::Fail(kvx::prReadFailed);
    kvx::box_layout_versions::ConvertToVersion6(backing, static_cast<kvxls::ILSBoxLayout *>(label),
                                                layout6.Get());
    kvx::XPropAuto<kvx::CL6PosStyleProp> style(kvx::CL6PosStyle::mBoxLayout);
    style.m_boxLayout = layout6;
    LegacyApply(reader, boxRecordData(m_current.Get()), &style);
}

void CBoxRecordReader::border(CReader &reader, const CLegacyRecordFields &fields)
{
    kvx::XChPosition *current = formatted();
    if (!current)
        return;
    fields.RequireDeclared(boxRecordBorderSize);
    kvx::XPropAuto<kvx::CBoxStyleProp> box(boxRecordBorderMembers);
    box.m_shape = BoxShapeFromLegacy(fields.U16(4));
    box.m_borderStyle = BorderKindFromLegacy(fields.U16(2));
    box.m_borderPattern = PenStyleFromLegacy(fields.U16(8));
    box.m_borderColor = LegacyColour(fields.Data(), 10);
    if (box.m_borderPattern == legacyPenNone) {
        box.m_borderStyle = 0;
        box.m_borderPattern = legacyPenSolid;
    }
    LegacyApply(reader, boxRecordData(current), &box);
}

void CBoxRecordReader::spacing(CReader &reader, const CBoxPositionMap &positions,
                               const CLegacyBoxEntry *entry, const CLegacyRecordFields &fields)
{
    kvx::XChPosition *current = m_current.Get();
    if (!current)
        return;
    fields.RequireDeclared(boxRecordSpacingSize);
    kvx::XPropAuto<kvx::CSpacingStyleProp> spacing(boxRecordSpacingMembers);
    spacing.m_top = LegacyDistance(reader, fields.U16(10));
    spacing.m_bottom = LegacyDistance(reader, fields.U16(12));
    spacing.m_horizontal = LegacyDistance(reader, fields.U16(14));
    spacing.m_vertical = LegacyDistance(reader, fields.U16(16));
    if (kvx::CPosition *target = boxRecordBranchTarget(positions, entry)) {
        const bool group = target->GetKind() == kvx::CPosition::pkGroupBox;
        if (group || (target->GetFlags(false) & kvx::CPosition::pfHasGroups)) {
            // Such a branch keeps the distances it has where the record gives 0.
            if (fields.U16(10) == 0)
                spacing.m_members &= ~kvx::CSpacingStyle::mTop;
            if (fields.U16(12) == 0)
                spacing.m_members &= ~kvx::CSpacingStyle::mBottom;
        }
        if (group)
            target = CBoxPositionOps::ParentOf(target);
        CBoxPositionOps::CompleteLook(target, spacing, boxRecordSpacingMembers);
        if (target)
            LegacyApply(reader, target, &spacing);
    }
    if (CBoxPositionOps::IsContainer(current))
        return;
    kvx::XPropAuto<kvx::CPosLayoutProp> layout(kvx::CPosLayout::mBoxSize);
    layout.m_boxSize.cx = LegacyDistance(reader, fields.U16(6));
    layout.m_boxSize.cy = LegacyDistance(reader, fields.U16(8));
    LegacyApply(reader, boxRecordData(current), &layout);
}

void CBoxRecordReader::layoutOption(CReader &reader, std::int32_t member, std::uint32_t option,
                                    bool on)
{
    kvx::XChPosition *current = formatted();
    if (!current)
        return;
    kvx::XPropAuto<kvx::CPosLayoutProp> layout(member);
    layout.m_options = on ? option : 0;
    LegacyApply(reader, boxRecordData(current), &layout);
}

void CBoxRecordReader::boxShadow(CReader &reader, const CLegacyRecordFields &fields)
{
    kvx::XChPosition *current = formatted();
    if (!current)
        return;
    kvx::XPropAuto<kvx::CBoxShadowProp> shadow(0);
    CLegacyLineRecords::ReadShadow(reader, fields, shadow);
    LegacyApply(reader, boxRecordData(current), &shadow);
}

void CBoxRecordReader::branchShadow(CReader &reader, const CBoxPositionMap &positions,
                                    const CLegacyBoxEntry *entry, const CLegacyRecordFields &fields)
{
    kvx::CPosition *target = boxRecordBranchTarget(positions, entry);
    if (!target)
        return;
    kvx::XPropAuto<kvx::CLineShadowProp> shadow(0);
    CLegacyLineRecords::ReadShadow(reader, fields, shadow);
    LegacyApply(reader, target, &shadow);
}

void CBoxRecordReader::picture(CReader &reader, const CLegacyRecordFields &fields)
{
    kvx::XChPosition *current = formatted();
    if (!current)
        return;
    const std::int32_t number = fields.S32(0);
    CBackgroundGroup *backgrounds = CBackgroundGroup::Of(reader);
    kvx::XPropAuto<kvx::CBoxStyleProp> box(kvx::CBoxStyle::mBackground);
    if (!backgrounds || !backgrounds->Resolve(reader, number, box.m_background))
        return;
    LegacyApply(reader, boxRecordData(current), &box);
}

void CBoxRecordReader::ownSubChart(CReader &reader, const CLegacyRecordFields &fields)
{
    kvx::XChPosition *current = formatted();
    if (!current || fields.U16(0) == 0)
        return;
    auto *box = kvx::CPosition::Of(current);
    kvx::CProject *project = reader.Project();
    kvx::XPtr<kvx::XChSubChart> made;
    if (!box || !project || !box->CreateSubChart(&made, false) || !made)
        return;
    kvx::XPtr<kvx::XChSubChart> holding;
    box->GetSubChart(&holding);
    kvx::CSubChart *source = kvx::CSubChart::Of(holding.Get());
    kvx::CSubChart *destination = kvx::CSubChart::Of(made.Get());
    if (!source || !destination || source == destination)
        return;
    // The new sub-chart looks as the one that holds the box, titles and their texts included.
    kvx::CPropCopier copier;
    copier.propcpy(destination, source, nullptr);
    for (int number = 0; number <= boxRecordLastSubTitle; ++number) {
        kvx::XPtr<kvx::CSubTitle> from;
        kvx::XPtr<kvx::CSubTitle> to;
        if (!source->GetSubTitle(number, &from) || !from ||
            !destination->GetSubTitle(number, &to) || !to)
            continue;
        copier.propcpy(to.Get(), from.Get(), nullptr);
        if (number == 0)
            continue;
        kvx::XVariant text;
        from->GetValue(text);
        project->ExecuteCommand(kvx::XCommand::ForVariant(to.Get(), text));
    }
}

} // namespace ZTX
