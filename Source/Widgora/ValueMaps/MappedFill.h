#pragma once
// CMappedFill: the filling object a workbook import hands the workbook's rows to: each row is
// merged into the mapping dialog's rows (kept beside the existing ones, or after "Delete
// existing entries"), with the import's file, first-row and replace choices.

#include "OfficeHelpers/Sheetrin/HelpXlsFilling.h"

namespace kvx {

class CMapImport;
class CMappingDlg;

class CMappedFill final : public IHelpXlsFilling
{
public:
    CMappedFill(CMappingDlg &dialog, CMapImport &import)
        : m_dialog(dialog)
        , m_import(import)
    {}

    void AddRow(const QString &key, const QString &mapsTo, bool isDefault) override;
    bool SkipFirstRow() override;
    QString GetFileName() override;

private:
    CMappingDlg &m_dialog;
    CMapImport &m_import;
};

} // namespace kvx
