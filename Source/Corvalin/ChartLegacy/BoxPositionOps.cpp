#include "Corvalin/ChartLegacy/BoxPositionOps.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XProperty.h"

namespace ZTX {

namespace {

kvx::CPosition *boxPositionOf(kvx::XChPosition *position)
{
    return kvx::CPosition::Of(position);
}

/// The connector ids the older layouts' line roles name.
constexpr int boxPositionLastRole = 5;

} // namespace

bool CBoxPositionOps::IsContainer(kvx::XChPosition *position)
{
    const int kind = position ? position->GetKind() : -1;
    return kind == kvx::CPosition::pkSubChartTop || kind == kvx::CPosition::pkGroupBox;
}

kvx::CPosition *CBoxPositionOps::ParentOf(kvx::XChPosition *position)
{
    kvx::CPosition *box = boxPositionOf(position);
    return box ? box->ParentBox() : nullptr;
}

kvx::CPosition *CBoxPositionOps::GroupOf(kvx::XChPosition *position)
{
    kvx::CPosition *box = boxPositionOf(position);
    kvx::XPtr<kvx::XChPosition> group;
    if (!box || !box->GetAssistantGroup(&group) || !group)
        return nullptr;
    return boxPositionOf(group.Get());
}

bool CBoxPositionOps::IsParentsGroup(kvx::XChPosition *position)
{
    kvx::CPosition *parent = ParentOf(position);
    return parent && position && GroupOf(parent) == boxPositionOf(position);
}

kvx::CPosition *CBoxPositionOps::StylingTarget(kvx::XChPosition *branch, bool assistants)
{
    if (!branch)
        return nullptr;
    if (assistants)
        return GroupOf(branch);
    return IsParentsGroup(branch) ? ParentOf(branch) : boxPositionOf(branch);
}

void CBoxPositionOps::CompleteLook(kvx::XChPosition *target, kvx::XProperty &property,
                                   std::int32_t members)
{
    const std::int32_t missing = members & ~property.GetMembers();
    if (missing == 0)
        return;
    kvx::CDataUnknown *data = target ? target->AsDataUnknown() : nullptr;
    kvx::XProperty *raw = nullptr;
    if (data && property.Duplicate(&raw) && raw) {
        kvx::XPtr<kvx::XProperty> shown;
        shown.Attach(raw);
        shown->SetMembers(missing);
        if (data->GetProp(shown.Get(), false))
            property.CompleteFrom(*shown, shown->GetMembers() & missing);
    }
    property.SetMembers(property.GetMembers() | missing);
}

int CBoxPositionOps::LinkCount(kvx::XChPosition *owner)
{
    kvx::CPosition *box = boxPositionOf(owner);
    if (!box)
        return 0;
    int count = 0;
    for (const kvx::XPtr<kvx::CPosition> &child : box->Children()) {
        if (child && child->GetKind() != kvx::CPosition::pkGroupBox)
            ++count;
    }
    return count;
}

int CBoxPositionOps::Link(kvx::XChPosition *owner, int index, kvx::CPosition **out)
{
    *out = nullptr;
    kvx::CPosition *box = boxPositionOf(owner);
    if (!box || index < 0)
        return -1;
    int at = 0;
    for (const kvx::XPtr<kvx::CPosition> &child : box->Children()) {
        if (!child || child->GetKind() == kvx::CPosition::pkGroupBox)
            continue;
        if (at++ == index) {
            *out = child.Get();
            return child->GetKind();
        }
    }
    return -1;
}

kvx::XPtr<kvx::XObj> CBoxPositionOps::LineOf(CReader &reader, kvx::XChPosition *position, int role)
{
    kvx::CPosition *box = boxPositionOf(position);
    kvx::CProject *project = reader.Project();
    if (!box || !project || role < 0 || role > boxPositionLastRole)
        return {};
    kvx::XPtr<kvx::XObj> line;
    if (box->FindConnector(role, &line) && line)
        return line;
    kvx::XPtr<kvx::CDataUnknown> made;
    if (!kvx::CDataHolder::CreateByClass(box, kvx::ciConnector, role, &made) || !made)
        CReader::Fail(kvx::prReadFailed);
    if (!project->InsertObject(made.Get()))
        CReader::Fail(kvx::prReadFailed);
    return kvx::XPtr<kvx::XObj>(
        static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(made.Get())));
}

} // namespace ZTX
