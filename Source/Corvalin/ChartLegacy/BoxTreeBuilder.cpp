#include "Corvalin/ChartLegacy/BoxTreeBuilder.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/BoxIndex.h"
#include "Corvalin/ChartLegacy/BoxPositionMap.h"
#include "Corvalin/ChartLegacy/ChartSettingsGroup.h"
#include "Corvalin/ChartLegacy/FieldDefGroup.h"
#include "Corvalin/ChartLegacy/LegacyAccumulators.h"
#include "Corvalin/ChartLegacy/LegacyRecordFields.h"
#include "Corvalin/ChartLegacy/LegacyTargets.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProped.h"

namespace ZTX {

namespace {

/// What a box header says of the box's links.
enum class EBoxTreeCase { Assistants, Groups, Subordinates };

/// The link kinds the cases expect.
constexpr std::uint16_t boxTreeAssistantLink = 2;
constexpr std::uint16_t boxTreeLastLink = 4;
constexpr std::uint16_t boxTreeGroupedLink = 1;
constexpr std::uint16_t boxTreeSubordinateLink = 0;
/// A branch variant that names none.
constexpr std::uint16_t boxTreeNoVariant = 0xFFFF;
/// The branch style of a grouped branch.
constexpr std::int32_t boxTreeGroupedStyle = kvx::bsCoManagers;

kvx::CPosition *boxTreeBox(kvx::XChPosition *position)
{
    return kvx::CPosition::Of(position);
}

/// A new subordinate or assistant (`relation`, kvx::CPosition::EAddWhat) of `position`,
/// through the hierarchy's edits as the boxes of a new organisation are made (the looks of the
/// box designs are given to the whole tree when the read ends); null when the model refuses
/// it. A group takes its boxes as its own subordinates.
kvx::XPtr<kvx::XChPosition> boxTreeAdd(kvx::CHierarchyEdit *edit, kvx::XChPosition *position,
                                       int relation)
{
    kvx::XPtr<kvx::CPosition> made;
    kvx::CPosition *box = boxTreeBox(position);
    if (!box || !edit)
        return kvx::XPtr<kvx::XChPosition>();
    if (relation == kvx::CPosition::awAssistant)
        edit->AddAssistant(&made, box, -1);
    else
        edit->AddSubordinate(&made, box, -1);
    return kvx::XPtr<kvx::XChPosition>(made.Get());
}

} // namespace

struct CBoxTreeBuilder::CFrame
{
    kvx::XPtr<kvx::XChPosition> branch; ///< the position that stands for the box's branch
    std::uint16_t number = 0;
    const CLegacyBoxEntry *entry = nullptr;
    EBoxTreeCase kind = EBoxTreeCase::Subordinates;
    bool grouped = false;
    bool started = false;
    bool linesDue = false;  ///< case A: the branch layout follows the link just built
    bool finished = false;  ///< the links are done; a grouped branch's last build is running
    std::size_t next = 0;   ///< the next link
    kvx::XPtr<kvx::XChPosition> parent; ///< case C: the branch's parent position
};

CBoxTreeBuilder::CBoxTreeBuilder(CReader &reader, const CBoxIndex &index,
                                 CBoxPositionMap &positions, double scale)
    : m_reader(reader)
    , m_index(index)
    , m_positions(positions)
    , m_scale(scale)
{}

CBoxTreeBuilder::~CBoxTreeBuilder() = default;

void CBoxTreeBuilder::BuildBoxTree(kvx::XChPosition *top, std::uint16_t root)
{
    m_root = root;
    m_frames.clear();
    kvx::CPosition *topBox = boxTreeBox(top);
    kvx::CHierarchy *hierarchy = topBox ? topBox->OwnHierarchy() : nullptr;
    m_edit = hierarchy ? std::make_unique<kvx::CHierarchyEdit>(*hierarchy) : nullptr;
    CFrame first;
    first.branch = top;
    first.number = root;
    m_frames.push_back(std::move(first));
    while (!m_frames.empty()) {
        const std::size_t at = m_frames.size() - 1;
        CFrame &frame = m_frames[at];
        if (!frame.started) {
            if (!start(frame))
                m_frames.pop_back();
            continue;
        }
        if (frame.finished) {
            m_frames.pop_back();
            continue;
        }
        if (frame.linesDue) {
            frame.linesDue = false;
            applyBranchLines(frame.branch.Get(), *frame.entry);
        }
        if (frame.next < frame.entry->links.size())
            takeLink(at);
        else
            finish(at);
    }
}

void CBoxTreeBuilder::checkStopped() const
{
    kvx::CProject *project = m_reader.Project();
    kvx::XIFHolder *holder = project ? project->GetHolder() : nullptr;
    kvx::XBacking *backing = holder ? holder->getBacking() : nullptr;
    if (backing && backing->IsReaderAborted())
        CReader::Fail(kvx::prStopped);
}

bool CBoxTreeBuilder::start(CFrame &frame)
{
    frame.started = true;
    checkStopped();
    frame.entry = m_index.Find(frame.number);
    if (!frame.entry) {
        // A root the index does not hold still gives the sub-chart one box. No records say
        // how it looks: it takes the chart's default looks as its own, as a box whose records
        // hold them would, so that saved and read again it looks the same.
        if (frame.number == m_root)
            giveChartLooks(
                boxTreeAdd(m_edit.get(), frame.branch.Get(), kvx::CPosition::awSubordinate).Get());
        return false;
    }
    // A branch the model refused to make has no place for the boxes below it.
    if (!frame.branch)
        return false;
    const CLegacyRecordFields header(frame.entry->header, frame.entry->headerLength);
    if (header.U16(12) != 0) {
        if (header.Byte(14) != 0 || header.Byte(16) != 0)
            CReader::Fail(kvx::prBrokenRecords);
        frame.kind = EBoxTreeCase::Assistants;
    } else if (header.Byte(14) != 0) {
        frame.kind = EBoxTreeCase::Groups;
    } else {
        frame.kind = EBoxTreeCase::Subordinates;
        frame.grouped = header.Byte(16) != 0;
    }
    return true;
}

void CBoxTreeBuilder::takeLink(std::size_t at)
{
    CFrame &frame = m_frames[at];
    const std::size_t index = frame.next++;
    const std::uint32_t link = frame.entry->links[index];
    const std::uint16_t box = CLegacyBoxEntry::LinkBox(link);
    const std::uint16_t kind = CLegacyBoxEntry::LinkKind(link);
    if (m_positions.Has(box))
        CReader::Fail(kvx::prBrokenRecords);
    CFrame below;
    below.number = box;
    switch (frame.kind) {
    case EBoxTreeCase::Assistants:
        if (index + 1 < frame.entry->links.size()) {
            if (kind != boxTreeAssistantLink)
                CReader::Fail(kvx::prBrokenRecords);
            below.branch = boxTreeAdd(m_edit.get(), frame.branch.Get(), kvx::CPosition::awAssistant);
            m_positions.Enter(box, below.branch.Get());
        } else {
            if (kind != boxTreeLastLink)
                CReader::Fail(kvx::prBrokenRecords);
            // The last link stands for the assistant group; a group left without assistants
            // is taken away again.
            kvx::XPtr<kvx::XChPosition> group;
            kvx::CPosition *owner = boxTreeBox(frame.branch.Get());
            if (owner && owner->GetAssistantGroup(&group) && group &&
                boxTreeBox(group.Get())->Children().empty()) {
                m_reader.Project()->ExecuteCommand(kvx::XCommand::ForObject(group.Get()));
                group.Release();
            }
            m_positions.Enter(box, group.Get());
            below.branch = frame.branch;
        }
        frame.linesDue = true;
        break;
    case EBoxTreeCase::Groups: {
        if (kind != boxTreeLastLink)
            CReader::Fail(kvx::prBrokenRecords);
        kvx::XPtr<kvx::XChPosition> group;
        if (kvx::CPosition *owner = boxTreeBox(frame.branch.Get()))
            owner->AddGroup(&group, false);
        m_positions.Enter(box, group.Get());
        below.branch = frame.branch;
        break;
    }
    case EBoxTreeCase::Subordinates: {
        const std::uint16_t expected =
            frame.grouped ? boxTreeGroupedLink : boxTreeSubordinateLink;
        if (kind != expected) {
            if (m_index.Holds(box))
                CReader::Fail(kvx::prBrokenRecords);
            return;
        }
        kvx::XPtr<kvx::XChPosition> made =
            boxTreeAdd(m_edit.get(), frame.branch.Get(), kvx::CPosition::awSubordinate);
        if (!frame.parent && made)
            made->GetParent(&frame.parent);
        m_positions.Enter(box, made.Get());
        if (frame.grouped)
            return;
        below.branch = made;
        break;
    }
    }
    m_frames.push_back(std::move(below)); // `frame` is not used past this point
}

void CBoxTreeBuilder::finish(std::size_t at)
{
    CFrame &frame = m_frames[at];
    frame.finished = true;
    switch (frame.kind) {
    case EBoxTreeCase::Assistants:
        return;
    case EBoxTreeCase::Groups:
        applyBranchLines(frame.branch.Get(), *frame.entry);
        return;
    case EBoxTreeCase::Subordinates:
        break;
    }
    if (frame.parent)
        applyBranchStyle(frame.parent.Get(), *frame.entry, frame.grouped);
    if (!frame.grouped || frame.entry->links.empty())
        return;
    // A grouped branch builds the boxes below its first link once the branch is placed.
    const std::uint16_t first = CLegacyBoxEntry::LinkBox(frame.entry->links.front());
    kvx::XChPosition *placed = m_positions.Find(first);
    if (!placed)
        return;
    CFrame below;
    below.number = first;
    below.branch = placed;
    m_frames.push_back(std::move(below));
}

void CBoxTreeBuilder::applyBranchLines(kvx::XChPosition *target, const CLegacyBoxEntry &entry)
{
    if (!target || !entry.branch)
        return;
    const CLegacyRecordFields branch(entry.branch, entry.branchLength);
    kvx::XPropAuto<kvx::CBranchLayoutProp> layout(kvx::CBranchLayout::mAssistantStyle |
                                                  kvx::CBranchLayout::mDisplacement);
    layout.m_assistantStyle = BranchLinesFromLegacy(branch.U16(14));
    layout.m_displacement.x = branch.S32(2) * m_scale;
    layout.m_displacement.y = branch.S32(6) * m_scale;
    execute(target, &layout);
}

void CBoxTreeBuilder::applyBranchStyle(kvx::XChPosition *target, const CLegacyBoxEntry &entry,
                                       bool grouped)
{
    if (!target || !entry.branch)
        return;
    const CLegacyRecordFields branch(entry.branch, entry.branchLength);
    // The line flags of the branch record do not apply to a branch of boxes below: the
    // branch style and its distances only.
    kvx::XPropAuto<kvx::CBranchLayoutProp> layout(kvx::CBranchLayout::mBranchStyle |
                                                  kvx::CBranchLayout::mDisplacement);
    const std::uint16_t variant = branch.U16(16);
    layout.m_branchStyle =
        grouped ? boxTreeGroupedStyle : BranchStyleFromLegacy(branch.U16(12), variant);
    layout.m_displacement.x = variant != boxTreeNoVariant ? 0.0 : branch.S32(2) * m_scale;
    layout.m_displacement.y = branch.S32(6) * m_scale;
    execute(target, &layout);
}

void CBoxTreeBuilder::giveChartLooks(kvx::XChPosition *box)
{
    kvx::CPosition *made = boxTreeBox(box);
    kvx::CSubChart *subChart = m_reader.SubChart();
    if (!made || !subChart)
        return;
    kvx::XPropAuto<kvx::CBoxStyleProp> style(kvx::CBoxStyle::AllMembers);
    if (subChart->GetBoxStyle(style) && style.m_members != 0)
        execute(box, &style);
    kvx::XPropAuto<kvx::CBoxShadowProp> shadow(kvx::CShadowStyle::AllMembers);
    if (subChart->GetShadowStyle(shadow) && shadow.m_members != 0)
        execute(box, &shadow);
    // Every field read starts from the chart's default text look, all of it defined.
    kvx::XPropAuto<kvx::CTextStyleProp> text(kvx::CTextStyle::AllMembers);
    if (const CChartSettingsGroup *settings = CChartSettingsGroup::Of(m_reader))
        static_cast<kvx::CTextStyle &>(text) = settings->DefaultText();
    else
        CLegacyAccumulators::ResetDefaultText(text);
    text.m_members = kvx::CTextStyle::AllMembers;
    kvx::CProject *project = m_reader.Project();
    kvx::XPtr<kvx::XIterator> definitions;
    if (project)
        project->GetFieldDefs(&definitions);
    kvx::XPtr<kvx::XObj> each;
    std::vector<int> ids;
    while (definitions && definitions->Next(each)) {
        if (kvx::XChFieldDef *definition = each ? each->AsFieldDef() : nullptr)
            ids.push_back(int(definition->GetId()));
    }
    for (int id : ids) {
        // A field the box keeps its design's look of answers a stand-in, which the change
        // makes the box's own format.
        kvx::XPtr<kvx::XObj> format;
        kvx::CFieldFmt *field =
            made->FindField(id, &format) ? kvx::CFieldFmt::Of(format.Get()) : nullptr;
        if (field && !field->IsPictureField())
            LegacyApply(m_reader, field, &text);
    }
}

void CBoxTreeBuilder::execute(kvx::XChPosition *target, kvx::XProperty *layout)
{
    m_reader.Project()->ExecuteCommand(kvx::XCommand::ForValue(target, layout));
}

} // namespace ZTX
