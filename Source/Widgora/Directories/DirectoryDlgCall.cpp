// Opening the directory design dialog on a directory of a project, or on a new one, and saving
// it after OK once its name is given and is no other directory's.

#include "Widgora/Directories/DirectoryDlg.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/Holders/ItemsHolderRules.h"
#include "Widgora/Texts/DirectoryTexts.h"
#include "Widgora/Texts/EditCopyTexts.h"

#include <QtCore/QStringList>

namespace kvx {

namespace dt = nmDirectoryText;

namespace {

/// The names of the project's directories in their order and the position of `edited`
/// among them (-1 when it is none of them).
struct SDirectoryNames
{
    QStringList names;
    int edited = -1;
};

SDirectoryNames loadDirectoryNames(XProject *project, XChIndex *edited)
{
    SDirectoryNames loaded;
    auto *chProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> indexes;
    if (chProject)
        chProject->GetIndexes(&indexes);
    if (!indexes)
        return loaded;
    indexes->Reset();
    XPtr<XObj> next;
    while (indexes->Next(next)) {
        XPtr<XChIndex> index{next.Get()};
        if (!index)
            continue;
        if (edited && index->GetId() == edited->GetId())
            loaded.edited = int(loaded.names.size());
        QString name;
        if (auto *data = dynamic_cast<XDataUnknown *>(static_cast<XObj *>(index.Get()))) {
            XVariant value;
            if (data->GetValue(value))
                name = value.GetText();
        }
        loaded.names.push_back(name);
    }
    return loaded;
}

bool nameTaken(const SDirectoryNames &loaded, const QString &name)
{
    for (int i = 0; i < loaded.names.size(); ++i)
        if (i != loaded.edited && loaded.names[i] == name)
            return true;
    return false;
}

void showNameError(QWidget *parent, const QString &text)
{
    zt::platform::prompter().Message(parent, text, QString(), zt::platform::MB_OK,
                                     zt::platform::MB_ICONERROR);
}

} // namespace

bool DoCallDirictoryDlg(XProject *project, XChIndex *index, QWidget *parent, XPtr<XChIndex> *made)
{
    if (made)
        *made = nullptr;
    if (!project)
        return false;
    const SDirectoryNames loaded = loadDirectoryNames(project, index);
    XPtr<XDirectory> directory;
    if (index) {
        directory = XDirectory::Load(index);
    } else {
        const QString name = nmItemsHolder::FreeNameOf(
            nmEditCopyText::kDirectoryName,
            [&loaded](const QString &candidate) { return !loaded.names.contains(candidate); });
        directory = XPtr<XDirectory>(new XDirectory(name, project));
    }
    if (!directory)
        return false;
    for (;;) {
        // A new dialog each round shows the copy as the user left it.
        CDirectoryDlg dialog(project, directory.Get(), parent,
                             QString::fromLatin1(CDirectoryDlg::s_lpszProfSection));
        if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
            return false;
        const QString name = directory->Name();
        if (name.isEmpty()) {
            showNameError(parent, dt::directoryString(dt::kNameMissing));
            continue;
        }
        if (nameTaken(loaded, name)) {
            showNameError(parent, dt::directoryString(dt::kNameTaken).replace(QLatin1String("%s"), name));
            continue;
        }
        break;
    }
    directory->SetModified();
    if (directory->Save(project) != XDirectory::ESaveResult::Written)
        return false;
    XChIndex *saved = nullptr;
    if (made && directory->getOriginal(&saved) && saved)
        made->Attach(saved);
    return true;
}

} // namespace kvx
