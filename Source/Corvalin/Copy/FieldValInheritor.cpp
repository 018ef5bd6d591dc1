#include "Corvalin/Copy/FieldValInheritor.h"

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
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

/// The field definition of that id in the project of `box`; null when there is none.
kvx::XPtr<kvx::XChFieldDef> inheritorDefOf(kvx::XChPosition *box, std::int32_t fieldDefId)
{
    kvx::XPtr<kvx::XChFieldDef> def;
    kvx::XProject *project = kvx::XGetProject(box);
    kvx::XChFieldDef *found = nullptr;
    if (project && project->GetFieldDef(fieldDefId, &found))
        def.Attach(found); // the reference the lookup handed out
    return def;
}

/// What a box passes on of one field: its value and, for a field whose definition carries
/// fdfLinkText, its value style's text.
struct InheritedValue
{
    kvx::XVariant value;
    bool withLink = false;
    QString link;
};

/// The value `from` passes on of the field; false when it has no value of it.
bool inheritorRead(kvx::XChPosition *from, kvx::XChFieldDef *def, InheritedValue &out)
{
    kvx::CFieldVal *source = kvx::box_field_value::ValueOf(from, def);
    if (!source)
        return false;
    source->GetValue(out.value);
    const std::int32_t options = inheritorOptionsOf(def, kvx::CFieldDefStyle::mLink);
    out.withLink = options >= 0 && (options & fdfLinkText);
    if (out.withLink) {
        kvx::XPropAuto<kvx::CFieldValStyleProp> link(kvx::CFieldValStyle::mLink);
        if (source->GetProp(&link, false) && (link.GetMembers() & kvx::CFieldValStyle::mLink) &&
            link.m_link.GetKind() == kvx::xvText)
            out.link = link.m_link.GetText();
    }
    return true;
}

/// The value set on the field of `to`, one command each for the value and the link text;
/// nothing when `to` has no value of the field.
void inheritorWrite(kvx::XChPosition *to, kvx::XChFieldDef *def, const InheritedValue &given)
{
    kvx::CFieldVal *target = kvx::box_field_value::ValueOf(to, def);
    kvx::XProject *project = target ? kvx::XGetProject(static_cast<kvx::XDataUnknown *>(target))
                                    : nullptr;
    if (!project)
        return;
    auto *object = static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(target));
    project->ExecuteCommand(kvx::XCommand::ForVariant(object, given.value));
    if (!given.withLink)
        return;
    kvx::XPropAuto<kvx::CFieldValStyleProp> applied(kvx::CFieldValStyle::mLink);
    applied.m_link.SetText(given.link);
    project->ExecuteCommand(kvx::XCommand::ForValue(object, &applied));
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
    return kvx::CPosition::Of(top.Get());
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
    kvx::XChProject *fields = kvx::model_services::ChartProjectOf(m_source.Get());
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
    kvx::XPtr<kvx::XChFieldDef> def = inheritorDefOf(from, fieldDefId);
    InheritedValue given;
    if (def && inheritorRead(from, def.Get(), given))
        inheritorWrite(to, def.Get(), given);
}

void FieldValInheritor::RecursiveCopy(kvx::XChPosition *to, kvx::XChPosition *from,
                                      std::int32_t fieldDefId)
{
    if (!to || !from)
        return;
    kvx::XPtr<kvx::XChFieldDef> def = inheritorDefOf(from, fieldDefId);
    InheritedValue given;
    // What the source passes on is read once: writing it below the source changes nothing of
    // it, and a branch may hold many thousands of boxes.
    if (!def || !inheritorRead(from, def.Get(), given))
        return;
    // Depth first, the target first and then each box's children in order, on a stack of our
    // own: a branch may be as deep as it has boxes.
    std::vector<kvx::XChPosition *> pending{to};
    while (!pending.empty()) {
        kvx::XChPosition *box = pending.back();
        pending.pop_back();
        inheritorWrite(box, def.Get(), given);
        auto *position = kvx::CPosition::Of(box);
        kvx::CPosition *holder = position ? inheritorBranchHolder(position) : nullptr;
        if (!holder)
            continue;
        const auto &children = holder->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(static_cast<kvx::XChPosition *>(child->Get()));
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
