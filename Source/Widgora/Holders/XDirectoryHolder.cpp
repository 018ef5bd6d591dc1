#include "Widgora/Holders/XDirectoryHolder.h"

#include "Panovex/ChartView/XObjList.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/Holders/HolderFaces.h"
#include "Widgora/Holders/IApplyer.h"
#include "Widgora/Texts/EditCopyTexts.h"
#include "Widgora/Texts/HolderTexts.h"

namespace kvx {

namespace {

using nmZTUI::View::CXObjList;
namespace zp = zt::platform;

bool directoryHolderDone(int code)
{
    return code >= 0 && code <= 9;
}

} // namespace

void XDirectoryHolder::LoadDirectories(XProject *project, int currentId)
{
    m_nCurrent = GetSize() - 1 > 0 ? 0 : GetSize() - 1;
    auto *chProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> indexes;
    if (chProject)
        chProject->GetIndexes(&indexes);
    if (!indexes)
        return;
    indexes->Reset();
    XPtr<XObj> next;
    while (indexes->Next(next)) {
        XPtr<XChIndex> index{next.Get()};
        if (!index)
            continue;
        auto *data = dynamic_cast<XDataUnknown *>(next.Get());
        if (data && int(data->GetId()) == currentId)
            m_nCurrent = GetSize();
        m_items.push_back(XDirectory::Load(index.Get()));
    }
}

bool XDirectoryHolder::SaveDirectories(XProject *project)
{
    if (!m_bModified || !project)
        return true;
    CZTEditStep step(project, EZTEditAction::EditDirectory);
    bool allDone = true;
    CXObjList list;
    for (const XPtr<XDirectory> &directory : m_items) {
        if (!directory)
            continue;
        allDone = directory->Save(project) != XDirectory::ESaveResult::NotCreated && allDone;
        if (XChIndex *original = directory->GetOriginalIndex())
            list.AddTail(static_cast<XObj *>(original));
    }
    if (!list.IsEmpty())
        allDone = directoryHolderDone(step.Execute(XCommand(ckMoveBefore, nullptr, &list))) && allDone;
    list.RemoveAll();
    for (const XPtr<XChIndex> &deleted : m_deletedOriginals)
        if (deleted)
            list.AddHead(static_cast<XObj *>(deleted.Get()));
    m_deletedOriginals.clear();
    if (!list.IsEmpty())
        allDone = directoryHolderDone(step.Execute(XCommand::ForObject(&list))) && allDone;
    m_bModified = false;
    if (!allDone) {
        step.Cancel();
        return false;
    }
    return step.End() <= 9;
}

QString XDirectoryHolder::FormanName(int n)
{
    return nmEditCopyText::editCopyString(nmEditCopyText::kDirectoryName)
        .replace(QLatin1String("%d"), QString::number(n));
}

bool XDirectoryHolder::Copy(int index)
{
    XDirectory *source = CopyAt(index);
    QString name;
    if (!source || !GetCopyName(index, name))
        return false;
    XPtr<XDirectory> copy(new XDirectory(*source));
    copy->ResetOriginal();
    copy->SetName(name);
    m_items.push_back(copy);
    SetModified();
    return true;
}

void XDirectoryHolder::SetNameAt(int index, const QString &name)
{
    XDirectory *directory = CopyAt(index);
    if (!directory)
        return;
    directory->SetName(name);
    directory->SetModified();
    SetModified();
}

QString XDirectoryHolder::NameAt(int index) const
{
    const XDirectory *directory = CopyAt(index);
    return directory ? directory->Name() : QString();
}

bool XDirectoryHolder::runDialog(XDirectory &copy, int skip, QWidget *parent, XProject *project) const
{
    IDirectoryDialogFace *dialog = DirectoryDialogFace();
    if (!dialog)
        return false;
    for (;;) {
        if (!dialog->RunDirectoryDialog(project, copy, parent,
                                        QLatin1String(kDirectoryDialogSection)))
            return false;
        if (copy.Name().isEmpty())
            zp::prompter().Message(parent,
                                   nmHolderText::holderString(nmHolderText::kEnterDirectoryName),
                                   QString(), zp::MB_OK, zp::MB_ICONERROR);
        else if (!IsNameFree(copy.Name(), skip))
            zp::prompter().Message(
                parent, nmHolderText::holderString(nmHolderText::kDirectoryNameTaken, copy.Name()),
                QString(), zp::MB_OK, zp::MB_ICONERROR);
        else
            return true;
    }
}

bool XDirectoryHolder::ModifyAt(int index, QWidget *parent, XProject *project, IApplyer *applyer,
                                IConstantEdit *constants)
{
    (void)constants;
    XDirectory *source = CopyAt(index);
    if (!source)
        return false;
    XPtr<XDirectory> copy(new XDirectory(*source));
    if (!runDialog(*copy, index, parent, project))
        return false;
    takeEditedCopy(index, copy, applyer);
    return true;
}

bool XDirectoryHolder::AddItem(QWidget *parent, XProject *project, IApplyer *applyer,
                               IConstantEdit *constants)
{
    (void)constants;
    XPtr<XDirectory> copy(new XDirectory(GetFreeName(nmEditCopyText::kDirectoryName), project));
    if (copy->Items().empty()) {
        zp::prompter().Message(parent, nmHolderText::holderString(nmHolderText::kNoDirectoryFields),
                               QString(), zp::MB_OK, zp::MB_ICONNONE);
        return false;
    }
    if (!runDialog(*copy, -1, parent, project))
        return false;
    takeEditedCopy(-1, copy, applyer);
    return true;
}

} // namespace kvx
