#include "Widgora/EditCopies/XGroup.h"

#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XProped.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditStep.h"

namespace kvx {

namespace {

/// Whether a command's result code is a success.
bool groupCommandDone(int code)
{
    return code >= 0 && code <= 9;
}

/// Whether the running step of `project` already failed: its close will take back whatever
/// is made in it, so nothing is made.
bool groupStepFailing(XChProject &project)
{
    const int pending = project.GetStepDepth() > 0 ? project.GetResult() : 0;
    return pending == 3 || !groupCommandDone(pending);
}

} // namespace

XGroup::XGroup()
{
    m_members = AllMembers;
}

XGroup::XGroup(const XGroup &other)
    : XGroup()
{
    *this = other;
}

XGroup::~XGroup() = default;

XGroup &XGroup::operator=(const XGroup &other)
{
    if (this == &other)
        return *this;
    m_members = other.m_members & AllMembers;
    m_expression = other.m_expression ? other.m_expression->Copy() : XPtr<CExpression>();
    m_groupValue = other.m_groupValue;
    m_groupFlag = other.m_groupFlag;
    m_strName = other.m_strName;
    m_original = other.m_original;
    m_bDeleted = other.m_bDeleted;
    return *this;
}

void XGroup::NewGroup(XGroup **out, XChExpGroup *group)
{
    if (!out)
        return;
    auto *copy = new XGroup;
    copy->AddRef();
    *out = copy;
    copy->m_original = group;
    if (group) {
        if (auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(group))) {
            // Asking for no member asks for every one.
            copy->m_members = 0;
            if (!proped->GetProp(false, copy))
                copy->m_members = 0;
        } else {
            copy->m_members = 0;
        }
        if (auto *data = dynamic_cast<XDataUnknown *>(static_cast<XObj *>(group))) {
            XVariant name;
            if (data->GetValue(name))
                copy->m_strName = name.GetText();
        }
    }
    copy->m_members = 0;
}

XPtr<XGroup> XGroup::Load(XChExpGroup *group)
{
    XGroup *made = nullptr;
    NewGroup(&made, group);
    XPtr<XGroup> held;
    held.Attach(made);
    return held;
}

XGroup::ESaveResult XGroup::Save(XProject *project, EZTEditAction action)
{
    if (!project)
        return m_original ? ESaveResult::Failed : ESaveResult::NotCreated;
    if (!m_original && m_bDeleted)
        return ESaveResult::Dropped;
    if (m_original && !m_bDeleted && !IsModified())
        return ESaveResult::Unchanged;
    CZTEditStep step(project, action);
    bool created = false;
    if (!m_original) {
        if (m_bDeleted)
            return ESaveResult::Dropped;
        auto *chProject = dynamic_cast<XChProject *>(project);
        XPtr<XChExpGroup> made;
        if (!chProject || groupStepFailing(*chProject) || chProject->NewExpGroup(&made) == -1 ||
            !made)
            return ESaveResult::NotCreated; // nothing to aim the commands at: stays modified
        m_original = made;
        created = true;
    }
    // A command that failed fails the step: what it made goes, and the copy stays modified.
    auto failed = [&] {
        if (created)
            m_original = nullptr;
        step.Cancel();
        return ESaveResult::Failed;
    };
    XObj *target = static_cast<XObj *>(m_original.Get());
    if (m_bDeleted) {
        if (!groupCommandDone(step.Execute(XCommand::ForObject(target))))
            return failed();
        m_original = nullptr;
        m_members = 0;
        return ESaveResult::Deleted;
    }
    if (!IsModified())
        return ESaveResult::Unchanged;
    if (!groupCommandDone(step.Execute(XCommand::ForValue(target, this))) ||
        !groupCommandDone(step.Execute(XCommand::ForText(target, m_strName))))
        return failed();
    m_members = 0;
    return ESaveResult::Written;
}

void XGroup::Delete()
{
    SetModified();
    m_bDeleted = true;
}

void XGroup::ReleaseGroup()
{
    m_original = nullptr;
    SetModified();
}

bool XGroup::getOriginal(XChExpGroup **out) const
{
    if (!m_original || !out)
        return false;
    *out = m_original.Get();
    static_cast<XObj *>(*out)->AddRef();
    return true;
}

} // namespace kvx
