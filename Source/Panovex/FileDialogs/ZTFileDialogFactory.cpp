#include "Panovex/FileDialogs/ZTFileDialogFactory.h"

#include "Panovex/FileDialogs/ChartPreview.h"
#include "Panovex/FileDialogs/FileDialogProfile.h"
#include "Panovex/FileDialogs/OpenPictureDialog.h"
#include "Panovex/FileDialogs/SaveTypeDialog.h"
#include "Panovex/FileDialogs/ZTFileDialog.h"

namespace kvx {

std::unique_ptr<IFileDialog> CZTFileDialogFactory::CreateFileDialog(const SFileDialogSpec &spec)
{
    if (spec.kind == EFileDialogKind::Picture && spec.open)
        return std::make_unique<COpenPictureDialog>(spec.defaultExtension, spec.fileName,
                                                    spec.flags, spec.filter, spec.owner,
                                                    spec.extraFlags);
    if (spec.kind == EFileDialogKind::SaveType && !spec.open)
        return std::make_unique<CSaveTypeDialog>(spec.defaultExtension, spec.fileName,
                                                 spec.flags, spec.filter, spec.owner,
                                                 spec.extraFlags);
    return std::make_unique<CZTFileDialog>(spec.open, spec.defaultExtension, spec.fileName,
                                           spec.flags, spec.filter, spec.owner, spec.extraFlags);
}

std::unique_ptr<IPreview> CZTFileDialogFactory::CreateChartPreview(XChartApp *app)
{
    return std::make_unique<CChartPreview>(app);
}

bool CZTFileDialogFactory::GetRecentPath(int slot, QString &folder)
{
    return FileDialog::GetRecentPath(std::uint32_t(slot), folder);
}

void CZTFileDialogFactory::SaveRecentPath(int slot, const QString &folder)
{
    FileDialog::SaveRecentPath(std::uint32_t(slot), folder);
}

} // namespace kvx
