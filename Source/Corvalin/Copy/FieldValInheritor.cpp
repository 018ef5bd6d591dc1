#include "Corvalin/Copy/FieldValInheritor.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Model/XVersion.h"

#include <QUuid>

#include <cstring>
#include <vector>

namespace kvxutils::Field {

namespace {

kvx::CDataUnknown *inheritorDataOf(kvx::XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

/// The option word of a field definition's style (the members of the inherit flags), or -1
/// when it cannot be read.
std::int32_t inheritorOptionsOf(kvx::XChFieldDef *def, std::int32_t members)
{
    kvx::CDataUnknown *data = inheritorDataOf(def);
    kvx::XPropAuto<kvx::CFieldDefStyleProp> style(members);
    if (!data || !data->GetProp(&style, false))
        return -1;
    return style.m_flags;
}

/// The value object of field `fieldDefId` as `box` shows it; null when the box has none.
kvx::XPtr<kvx::XChFieldVal> inheritorValueOf(kvx::XChPosition *box, std::int32_t fieldDefId)
{
    kvx::XPtr<kvx::XChFieldVal> value;
    auto *position = dynamic_cast<kvx::CPosition *>(box);
    kvx::XPtr<kvx::XObj> found;
    if (!position || !position->FindField(fieldDefId, &found) || !found)
        return value;
    kvx::XPtr<kvx::XChField> field;
    if (!kvx::QueryFrom(found.Get(), &field) || !field)
        return value;
    field->GetFieldVal(&value);
    return value;
}

/// The box a copy goes on below `box`: the top box of the sub-chart its branch continues on,
/// or the box itself; null when it leads to a sub-chart without a top box.
kvx::CPosition *inheritorBranchHolder(kvx::CPosition *box)
{
    if (!(box->Flags() & kvx::CPosition::pfOwnSubChart))
        return box;
    kvx::XPtr<kvx::XChPosition> top;
    if (!box->GetBranchSubChart(nullptr, &top))
        return box;
    return dynamic_cast<kvx::CPosition *>(top.Get());
}

} // namespace

FieldValInheritor::FieldValInheritor(kvx::XChPosition *source, ENewPosition how,
                                     kvx::XChPosition *target, EFieldDefFlags flags)
    : m_target(target)
    , m_flags(flags)
    , m_source(source)
    , m_newPosition(how)
{}

void FieldValInheritor::DoCopy(bool recursive)
{
    if (!m_source || !m_target)
        return;
    kvx::XProject *project = kvx::XGetProject(m_source.Get());
    auto *fields = dynamic_cast<kvx::XChProject *>(project);
    if (!fields)
        return;
    const std::int32_t required = static_cast<std::int32_t>(m_flags) | fdfInherit;
    constexpr std::int32_t inheritMembers = kvx::CFieldDefStyle::mFlag0100 | 0x800 |
                                            kvx::CFieldDefStyle::mFlag0400 |
                                            kvx::CFieldDefStyle::mFlag0800;
    std::vector<std::int32_t> inherited;
    kvx::XIter<kvx::XChFieldDef> defs;
    fields->GetFieldDefs(defs.iteratorOut());
    kvx::XChFieldDef *def = nullptr;
    while (defs.Next(&def)) {
        const std::int32_t options = inheritorOptionsOf(def, inheritMembers);
        if (options < 0 || (options & required) != required)
            continue;
        inherited.push_back(static_cast<std::int32_t>(def->GetId()));
    }
    for (const std::int32_t id : inherited) {
        if (recursive)
            RecursiveCopy(m_target.Get(), m_source.Get(), id);
        else
            DoCopyValue(m_target.Get(), m_source.Get(), id);
    }
}

void FieldValInheritor::DoCopyValue(kvx::XChPosition *to, kvx::XChPosition *from,
                                    std::int32_t fieldDefId)
{
    if (!from || !to)
        return;
    kvx::XPtr<kvx::XChFieldVal> source = inheritorValueOf(from, fieldDefId);
    kvx::XPtr<kvx::XChFieldVal> target = source ? inheritorValueOf(to, fieldDefId) : nullptr;
    kvx::CDataUnknown *sourceData = inheritorDataOf(source.Get());
    kvx::CDataUnknown *targetData = inheritorDataOf(target.Get());
    if (!sourceData || !targetData)
        return;
    kvx::XProject *project = kvx::XGetProject(target.Get());
    if (!project)
        return;
    kvx::XVariant value;
    sourceData->GetValue(value);
    project->ExecuteCommand(kvx::XCommand::ForVariant(static_cast<kvx::XObj *>(targetData), value));

    kvx::XPtr<kvx::XChFieldDef> def;
    source->GetFieldDef(&def);
    const std::int32_t options = inheritorOptionsOf(def.Get(), kvx::CFieldDefStyle::mLink);
    if (options < 0 || !(options & fdfLinkText))
        return;
    kvx::XPropAuto<kvx::CFieldValStyleProp> link(kvx::CFieldValStyle::mLink);
    kvx::XPropAuto<kvx::CFieldValStyleProp> applied(kvx::CFieldValStyle::mLink);
    if (sourceData->GetProp(&link, false) && (link.GetMembers() & kvx::CFieldValStyle::mLink) &&
        link.m_link.GetKind() == kvx::xvText)
        applied.m_link.SetText(link.m_link.GetText());
    else
        applied.m_link.SetText(QString());
    project->ExecuteCommand(kvx::XCommand::ForValue(static_cast<kvx::XObj *>(targetData), &applied));
}

void FieldValInheritor::RecursiveCopy(kvx::XChPosition *to, kvx::XChPosition *from,
                                      std::int32_t fieldDefId)
{
    if (!to || !from)
        return;
    // Depth first, the target first and then each box's children in order, on a stack of our
    // own: a branch may be as deep as it has boxes.
    std::vector<kvx::XPtr<kvx::XChPosition>> pending{kvx::XPtr<kvx::XChPosition>(to)};
    while (!pending.empty()) {
        kvx::XPtr<kvx::XChPosition> box = std::move(pending.back());
        pending.pop_back();
        DoCopyValue(box.Get(), from, fieldDefId);
        auto *position = dynamic_cast<kvx::CPosition *>(box.Get());
        kvx::CPosition *holder = position ? inheritorBranchHolder(position) : nullptr;
        if (!holder)
            continue;
        const auto &children = holder->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back(static_cast<kvx::XChPosition *>(child->Get()));
    }
}

EFieldDefFlags FieldValInheritor::GetCutPasteFlags(kvx::XChPosition *pasted,
                                                   kvx::XChPosition *target)
{
    kvx::CProjectServices *source = kvx::ProjectOf(inheritorDataOf(pasted));
    if (!source)
        return fdfOnCopy;
    kvx::XVariant block;
    if (!source->Parameters().GetParamValue(cutPasteBlock, 0, block) ||
        block.GetKind() != kvx::xvBytes)
        return fdfOnCopy;
    // The block comes from the clipboard: read only within the bytes it holds.
    const std::uint32_t length = block.GetBytesLength();
    const unsigned char *bytes = block.GetBytes();
    if (!bytes || length < static_cast<std::uint32_t>(cutPasteBlockSize))
        return fdfOnCopy;
    std::int32_t mode = 0;
    std::memcpy(&mode, bytes + 20, sizeof mode);
    if (mode != cutMode)
        return fdfOnCopy;
    kvx::CProjectServices *destination = kvx::ProjectOf(inheritorDataOf(target));
    kvx::XVersion *version = destination ? destination->Project().GetVersion() : nullptr;
    QUuid identity;
    if (!version)
        return fdfOnCopy;
    // The version front counts the project's references: no reference is handed out.
    if (!version->GetIdentity(identity))
        return fdfOnCopy;
    const QByteArray own = identity.toRfc4122();
    return own.size() == 16 && std::memcmp(own.constData(), bytes + 4, 16) == 0 ? fdfOnMove
                                                                               : fdfOnCopy;
}

} // namespace kvxutils::Field
