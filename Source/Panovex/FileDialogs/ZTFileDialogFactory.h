#pragma once
// CZTFileDialogFactory: the factory the file-dialog entry points make their dialogs through:
// the picture dialog for pictures, the program's own open or save dialog otherwise, the chart
// preview of an application's charts, and the folders remembered in the application profile.
// A program registers one at start-up (setFileDialogFactory).

#include "Panovex/Files/FileDialogFactory.h"

namespace kvx {

class CZTFileDialogFactory final : public IFileDialogFactory
{
public:
    std::unique_ptr<IFileDialog> CreateFileDialog(const SFileDialogSpec &spec) override;
    std::unique_ptr<IPreview> CreateChartPreview(XChartApp *app) override;
    bool GetRecentPath(int slot, QString &folder) override;
    void SaveRecentPath(int slot, const QString &folder) override;
};

} // namespace kvx
