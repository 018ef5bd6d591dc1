// Opening the directory design dialog on a directory of a project, or on a new one, and saving
// it after OK once its name is given and is no other directory's.

#include "Widgora/Directories/DirectoryDlg.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/Holders/XDirectoryHolder.h"
#include "Widgora/Texts/DirectoryTexts.h"
#include "Widgora/Texts/EditCopyTexts.h"

namespace kvx {

namespace dt = nmDirectoryText;

namespace {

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
    // The project's directories, the edited one at the holder's current position.
    XDirectoryHolder loaded;
    loaded.LoadDirectories(project, index ? index->GetId() : -1);
    const int edited = index ? loaded.GetCurrent() : -1;
    XPtr<XDirectory> directory;
    if (index)
        directory = XDirectory::Load(index);
    else
        directory = XPtr<XDirectory>(
            new XDirectory(loaded.GetFreeName(nmEditCopyText::kDirectoryName), project));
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
        if (!loaded.IsNameFree(name, edited)) {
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
