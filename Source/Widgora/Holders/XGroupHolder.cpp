#include "Widgora/Holders/XGroupHolder.h"

#include "Corvalin/Chart/Chart.h"
#include "Panovex/ChartView/XObjList.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XProped.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/Holders/HolderFaces.h"
#include "Widgora/Holders/IApplyer.h"
#include "Widgora/Texts/EditCopyTexts.h"
#include "Widgora/Texts/HolderTexts.h"

namespace kvx {

namespace {

using nmZTUI::View::CXObjList;

bool groupHolderDone(int code)
{
    return code >= 0 && code <= 9;
}

int groupIdOf(XChExpGroup *group)
{
    auto *data = group ? dynamic_cast<XDataUnknown *>(static_cast<XObj *>(group)) : nullptr;
    return data ? int(data->GetId()) : -1;
}

/// Whether the engine group's style says it is offered among the chart's groups.
bool groupHolderIncluded(XObj *group)
{
    auto *proped = group ? dynamic_cast<XProped *>(group) : nullptr;
    XPropAuto<CExpGroupStyleProp> style(0);
    if (!proped || !proped->GetProp(false, &style))
        return false;
    return (style.m_members & CExpGroupStyle::mGroupFlag) != 0 && style.m_groupFlag != 0;
}

void groupHolderError(QWidget *parent, const QString &text)
{
    namespace zp = zt::platform;
    zp::prompter().Message(parent, text, QString(), zp::MB_OK, zp::MB_ICONERROR);
}

} // namespace

void XGroupHolder::LoadGroups(XProject *project, int currentId)
{
    clearItems();
    m_bModified = false;
    auto *chProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> groups;
    if (chProject)
        chProject->GetExpGroups(&groups);
    if (!groups)
        return;
    groups->Reset();
    XPtr<XObj> next;
    while (groups->Next(next)) {
        XPtr<XChExpGroup> group{next.Get()};
        const int id = groupIdOf(group.Get());
        if (!group || id == 0) // the built-in group of every box is not edited
            continue;
        if (id == currentId)
            m_nCurrent = GetSize();
        m_items.push_back(XGroup::Load(group.Get()));
    }
}

bool XGroupHolder::SaveGroups(XProject *project, XChart *chart)
{
    if (!m_bModified || !project)
        return true;
    const bool currentModified = GetSel() && GetSel()->IsModified();
    CZTEditStep step(project, EZTEditAction::ChangeGroups);
    bool allDone = true;
    CXObjList list;
    for (const XPtr<XGroup> &group : m_items) {
        if (!group)
            continue;
        const XGroup::ESaveResult saved = group->Save(project);
        allDone = allDone && saved != XGroup::ESaveResult::Failed &&
                  saved != XGroup::ESaveResult::NotCreated;
        if (XChExpGroup *original = group->getOriginal())
            list.AddTail(static_cast<XObj *>(original));
    }
    if (!list.IsEmpty())
        allDone = groupHolderDone(step.Execute(XCommand(ckMoveBefore, nullptr, &list))) && allDone;
    list.RemoveAll();
    for (const XPtr<XChExpGroup> &deleted : m_deletedOriginals)
        if (deleted)
            list.AddHead(static_cast<XObj *>(deleted.Get()));
    m_deletedOriginals.clear();
    if (!list.IsEmpty())
        allDone = groupHolderDone(step.Execute(XCommand::ForObject(&list))) && allDone;
    m_bModified = false;

    auto *own = chart ? dynamic_cast<CChart *>(static_cast<XObj *>(chart)) : nullptr;
    if (own && m_nCurrent < GetSize()) {
        XPtr<XObj> shown;
        if (XGroup *current = GetSel(); current && current->getOriginal())
            shown = static_cast<XObj *>(current->getOriginal());
        auto *chProject = dynamic_cast<XChProject *>(project);
        if (!shown && chProject) {
            XPtr<XChExpGroup> builtIn;
            if (chProject->GetExpGroup(0, &builtIn) && builtIn)
                shown = static_cast<XObj *>(builtIn.Get());
        }
        XPtr<XObj> active;
        own->GetGroupExpr(&active);
        const CDataUnknown *activeData = active ? active->AsDataUnknown() : nullptr;
        const CDataUnknown *shownData = shown ? shown->AsDataUnknown() : nullptr;
        if (shown && (currentModified || shownData != activeData) && groupHolderIncluded(shown.Get())) {
            allDone = groupHolderDone(step.Execute(XCommand(ckMoveTo, shown.Get(), chart))) && allDone;
            if (chProject)
                chProject->SetUpdateLevel(2, false);
        }
    }
    if (!allDone) {
        step.Cancel();
        return false;
    }
    return step.End() <= 9;
}

bool XGroupHolder::Copy(int index)
{
    XGroup *source = CopyAt(index);
    QString name;
    if (!source || !GetCopyName(index, name))
        return false;
    XPtr<XGroup> copy(new XGroup(*source));
    copy->SetName(name);
    copy->ReleaseGroup();
    m_items.push_back(copy);
    SetModified();
    return true;
}

void XGroupHolder::SetNameAt(int index, const QString &name)
{
    XGroup *group = CopyAt(index);
    if (!group)
        return;
    group->SetName(name);
    group->SetModified();
    SetModified();
}

QString XGroupHolder::NameAt(int index) const
{
    const XGroup *group = CopyAt(index);
    return group ? group->Name() : QString();
}

bool XGroupHolder::runDialog(XGroup &copy, int skip, QWidget *parent, XProject *project,
                             IConstantEdit *constants) const
{
    IGroupDialogFace *dialog = GroupDialogFace();
    if (!dialog)
        return false;
    for (;;) {
        if (!dialog->RunGroupDialog(project, copy, parent, constants))
            return false;
        if (copy.Name().isEmpty())
            groupHolderError(parent, nmHolderText::holderString(nmHolderText::kEnterGroupName));
        else if (!IsNameFree(copy.Name(), skip))
            groupHolderError(parent,
                             nmHolderText::holderString(nmHolderText::kGroupNameTaken, copy.Name()));
        else
            return true;
    }
}

bool XGroupHolder::ModifyAt(int index, QWidget *parent, XProject *project, IApplyer *applyer,
                            IConstantEdit *constants)
{
    XGroup *source = CopyAt(index);
    if (!source)
        return false;
    XPtr<XGroup> copy(new XGroup(*source));
    if (!runDialog(*copy, index, parent, project, constants))
        return false;
    takeEditedCopy(index, copy, applyer);
    return true;
}

bool XGroupHolder::AddItem(QWidget *parent, XProject *project, IApplyer *applyer,
                           IConstantEdit *constants)
{
    XPtr<XGroup> copy(new XGroup);
    copy->SetName(GetFreeName(nmEditCopyText::kGroupName));
    copy->m_groupFlag = 1;
    if (!runDialog(*copy, -1, parent, project, constants))
        return false;
    takeEditedCopy(-1, copy, applyer);
    return true;
}

bool XGroupHolder::IsIncluded(int index) const
{
    const XGroup *group = CopyAt(index);
    return group && group->m_groupFlag != 0;
}

bool XGroupHolder::IsCanChecked(int index) const
{
    const XGroup *group = CopyAt(index);
    XChExpGroup *original = group ? group->getOriginal() : nullptr;
    return original && !original->IsVolatile();
}

void XGroupHolder::SetIncluded(int index, bool included)
{
    XGroup *group = CopyAt(index);
    if (!group)
        return;
    group->m_groupFlag = included ? 1 : 0;
    group->SetModified();
    SetModified();
}

} // namespace kvx
