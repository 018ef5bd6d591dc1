#include "Corvalin/Completion/Completion.h"

#include "Corvalin/Completion/BoxCompletion.h"
#include "Corvalin/Completion/DirectoryCompletion.h"
#include "Corvalin/Completion/RecordCompletion.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <QStringList>

#include <vector>

namespace kvx {

namespace object_completion {

using CFieldDefStyleProp = CPropT<CFieldDefStyle, xpFieldDefStyle>;
using CProjectStyleProp = CPropT<CProjectStyle, xpProjectStyle>;
using CReportStyleProp = CPropT<CReportStyle, xpReportStyle>;

/// Flags later versions keep on every field definition of an old file.
constexpr std::int32_t laterFieldFlags = 0x0C00;
/// The flag of the designated field, as the project's own field-definition default keeps it.
constexpr std::int32_t designatedFlag = 0x10;
/// A report's attribute that hides it.
constexpr int reportHiddenTag = 432;

XObj *asObj(CDataUnknown *object)
{
    return object ? static_cast<XObj *>(static_cast<XObject *>(object)) : nullptr;
}

} // namespace object_completion

CObjectCompletion::CObjectCompletion(CProjectServices &project)
    : m_project(project)
{}

int CObjectCompletion::BaseFileType(int fileType)
{
    return fileType - ((fileType + 3) % 4 + 4) % 4;
}

void CObjectCompletion::Complete(CDataUnknown &object)
{
    switch (object.GetClassId()) {
    case ciFieldDef:
        fieldDef(object);
        break;
    case ciRefGroup:
    case ciClampingItem:
        placeLast(object);
        break;
    case ciProject:
        project();
        break;
    case ciPosition:
        if (auto *box = object.AsBox())
            CBoxCompletion(m_project).Complete(*box);
        break;
    case ciRecord:
        if (auto *record = object.AsRecord())
            CRecordCompletion(m_project).CompleteRecord(*record);
        break;
    case ciScenario:
        CRecordCompletion(m_project).CompleteScenario(object);
        break;
    case CDrawingTable::classId:
        if (auto *table = ExactCast<CDrawingTable>(&object))
            table->CompleteGrid();
        break;
    default:
        break;
    }
}

void CObjectCompletion::fieldDef(CDataUnknown &definition)
{
    if (BaseFileType(m_project.Version().FileType()) > lastTypeWithoutFieldFlags)
        return;
    XPtr<object_completion::CFieldDefStyleProp> flags(new object_completion::CFieldDefStyleProp());
    flags->m_members = CFieldDefStyle::mFlag0400 | CFieldDefStyle::mFlag0800;
    flags->m_flags = object_completion::laterFieldFlags;
    definition.SetProp(flags.Get());
}

void CObjectCompletion::placeLast(CDataUnknown &object)
{
    CDataUnknown *holder = object.GetHolder();
    if (!holder)
        return;
    // Before nothing: the end of the holder's list of the object's class.
    CDataUnknown *const pair[2] = {&object, nullptr};
    holder->ExchAttr(-20, pair, object.GetClassId());
}

void CObjectCompletion::project()
{
    legacyDesignatedField();
    strayFieldRuleSets();
    // Picture columns go first, so that a directory they leave empty is refilled at once.
    CDirectoryCompletion directories(m_project);
    directories.DropPictureColumns();
    directories.FillEmptyDirectories();
    CBoxCompletion(m_project).ListCoManagers();
    tellApplication();
    hiddenReports();
}

void CObjectCompletion::strayFieldRuleSets()
{
    // Only smart fields keep a rule set under their id; older files may carry one for a field
    // that is no longer smart.
    XPtr<XIterator> fields;
    m_project.Root().GetChildren(ciFieldDef, &fields);
    std::vector<XPtr<CDataUnknown>> stray;
    XPtr<XObj> each;
    while (fields && fields->Next(each)) {
        CFieldDef *field = CFieldDef::Of(each.Get());
        XPtr<XChClamping> rules;
        if (field && !(field->TypeWord() & CFieldDef::smartSchemaBit) &&
            field->GetSmartRule(&rules))
            stray.emplace_back(rules ? rules->AsDataUnknown() : nullptr);
    }
    for (const XPtr<CDataUnknown> &rules : stray)
        if (rules)
            m_project.Factory().DeleteObject(rules.Get());
}

void CObjectCompletion::tellApplication()
{
    XIFHolder *holder = m_project.Document().Holder();
    XChartApp *app = holder ? holder->getApp() : nullptr;
    if (XProjectCompletion *completion = app ? app->GetProjectCompletion() : nullptr)
        completion->OnProjectCompleted(&m_project.Project());
}

void CObjectCompletion::legacyDesignatedField()
{
    XVariant kept;
    if (!m_project.Parameters().GetParamValue(legacyDesignatedParameter, 0, kept))
        return;
    XObj *self = object_completion::asObj(&m_project.Root());
    XPtr<object_completion::CProjectStyleProp> style(new object_completion::CProjectStyleProp());
    style->m_members = CProjectStyle::mSetting10;
    style->m_setting10 = 0;
    m_project.Project().ExecuteCommand(XCommand(self, style.Get()));

    // The kept field counts as gone when no definition has its id any more, and also when the
    // definition names where its values come from (its kind): only a definition read without
    // a kind still marks the project's fields as designated.
    XChFieldDef *definition = nullptr;
    const bool exists = m_project.Project().GetFieldDef(kept.GetInt(), &definition) && definition;
    const bool hasKind = exists && definition->GetKind() != 0;
    if (definition)
        definition->Release();
    XPtr<object_completion::CFieldDefStyleProp> flag(new object_completion::CFieldDefStyleProp());
    flag->m_members = CFieldDefStyle::mDesignated;
    if (!exists || hasKind) {
        if (m_project.Fields().GetThirdDesignatedField(nullptr, nullptr) >= 0) {
            flag->m_flags = 0;
            m_project.Project().ExecuteCommand(XCommand(self, flag.Get()));
        }
    } else {
        flag->m_flags = object_completion::designatedFlag;
        m_project.Project().ExecuteCommand(XCommand(self, flag.Get()));
    }
    m_project.Parameters().RemoveParam(legacyDesignatedParameter, -1);
}

void CObjectCompletion::hiddenReports()
{
    CProjectStyle style(CProjectStyle::mText7);
    if (!m_project.Project().GetProjectStyle(style) || !(style.m_members & CProjectStyle::mText7))
        return;
    const QStringList names = style.m_text7.GetText().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return;
    XPtr<XIterator> reports;
    m_project.Project().GetReports(&reports);
    XPtr<XObj> each;
    while (reports && reports->Next(each)) {
        CDataUnknown *report = each ? each->AsDataUnknown() : nullptr;
        if (!report)
            continue;
        XPtr<object_completion::CReportStyleProp> name(new object_completion::CReportStyleProp());
        name->m_members = CReportStyle::mExtraValue;
        if (!report->GetProp(name.Get(), false) || !names.contains(name->m_extraValue.GetText()))
            continue;
        const std::uint8_t shown = 0;
        report->ExchAttr(object_completion::reportHiddenTag, &shown, 0);
    }
}

} // namespace kvx
