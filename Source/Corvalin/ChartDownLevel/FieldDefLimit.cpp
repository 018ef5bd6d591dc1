#include "Corvalin/ChartDownLevel/FieldDefLimit.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Model/EngineStrings.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace ZTX {

namespace {

/// The command kind that records a list of objects as changed by the running step.
constexpr int fieldDefLimitRecordCommand = 15;
/// The schemas of the two default definitions.
constexpr std::int32_t fieldDefLimitNameSchema = 0x702;
constexpr std::int32_t fieldDefLimitTitleSchema = 0x601;

} // namespace

bool EFieldDefLimit::Holds(std::size_t count)
{
    return count >= 1 && count <= std::size_t(downLevelFieldDefLimit);
}

bool EFieldDefLimit::Solve(int answer, std::span<const double> /*values*/)
{
    kvx::XProject *project = Target();
    if (!project)
        return false;
    std::vector<kvx::XPtr<kvx::XObj>> fields = DownLevelFieldDefsOf(*project);
    if (answer != -1) {
        kvx::XChFieldDef *named = nullptr;
        if (project->GetFieldDef(answer, &named) && named) {
            kvx::XPtr<kvx::XObj> held;
            held.Attach(named);
            DownLevelDelete(*project, {held});
        }
        return Holds(DownLevelFieldDefsOf(*project).size());
    }
    if (fields.size() > std::size_t(downLevelFieldDefLimit)) {
        std::vector<kvx::XPtr<kvx::XObj>> beyond(fields.begin() + downLevelFieldDefLimit,
                                                 fields.end());
        DownLevelDelete(*project, beyond);
    }
    if (DownLevelFieldDefsOf(*project).empty()) {
        addDefaultDefinition(fieldDefLimitNameSchema, 1, kvx::etNameField);
        addDefaultDefinition(fieldDefLimitTitleSchema, 2, kvx::etTitleField);
        kvx::XPtr<kvx::XIterator> list;
        if (auto *fieldHolder = dynamic_cast<kvx::XChProject *>(project))
            fieldHolder->GetFieldDefs(&list);
        if (list)
            project->ExecuteCommand(kvx::XCommand(fieldDefLimitRecordCommand,
                                                  static_cast<kvx::XObj *>(list.Get()),
                                                  static_cast<kvx::XObj *>(project)));
    }
    return Holds(DownLevelFieldDefsOf(*project).size());
}

void EFieldDefLimit::addDefaultDefinition(std::int32_t schema, std::int32_t second,
                                          unsigned nameTextId)
{
    kvx::XProject *project = Target();
    auto *fieldHolder = dynamic_cast<kvx::XChProject *>(project);
    kvx::XPtr<kvx::XChFieldDef> field;
    if (!fieldHolder || fieldHolder->NewFieldDef(&field, -1) == -1 || !field)
        return;
    kvx::XObj *target = static_cast<kvx::XObj *>(field.Get());
    kvx::XVariant name;
    name.SetText(kvx::EngineString(nameTextId));
    project->ExecuteCommand(kvx::XCommand(target, name));
    kvx::XPropAuto<kvx::CFieldDefStyleProp> style(kvx::CFieldDefStyle::mSchema |
                                                  kvx::CFieldDefStyle::mOwner);
    style.m_schema = schema;
    style.m_owner = second;
    project->ExecuteCommand(kvx::XCommand(target, static_cast<kvx::XProperty *>(&style)));
}

} // namespace ZTX
