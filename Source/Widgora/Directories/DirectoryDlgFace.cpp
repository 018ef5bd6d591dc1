// The directory design dialog as the holders' directory dialog (Manage Directories' Add and
// Modify), registered when the library loads.

#include "Platform/Prompter/Prompter.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/Holders/HolderFaces.h"

namespace kvx {
namespace {

class CDirectoryDialogFace final : public IDirectoryDialogFace
{
public:
    bool RunDirectoryDialog(XProject *project, XDirectory &directory, QWidget *parent,
                            const QString &settingsSection) override
    {
        CDirectoryDlg dialog(project, &directory, parent, settingsSection);
        return zt::platform::prompter().RunModal(&dialog) == QDialog::Accepted;
    }
};

CDirectoryDialogFace &directoryDialogFace()
{
    static CDirectoryDialogFace face;
    return face;
}

[[maybe_unused]] const bool directoryDialogFaceRegistered =
    (SetDirectoryDialogFace(&directoryDialogFace()), true);

} // namespace
} // namespace kvx
