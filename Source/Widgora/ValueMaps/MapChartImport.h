#pragma once
// CMapChartImport: "Import from chart": the distinct values another field of the chart holds,
// previewed in a one-column grid; Import makes that field the key field and merges each value
// once into the mapping dialog's rows, with an empty mapped text (the mapped text of a row
// already there never changes). A field without values leaves Import disabled.

#include "Panovex/Dialogs/ZTDialog.h"

class QComboBox;
class QPushButton;

namespace kvx {

class CCmnFieldDef;
class CMappingDlg;
class CZTGridWnd;
class XProject;

class CMapChartImport final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 5445;
    static constexpr int kHelpId = 5;
    static constexpr unsigned kFieldComboId = 5429;
    static constexpr unsigned kPreviewId = 5430;

    CMapChartImport(XProject *project, bool keepExisting, CMappingDlg &dialog);
    ~CMapChartImport() override;

    int GetHelpID() const override { return kHelpId; }
    QComboBox *FieldCombo() const { return m_fields; }
    CZTGridWnd *Preview() const { return m_preview; }
    QPushButton *ImportButton() const { return m_importButton; }
    void FillPreview();
    void OnOK();

protected:
    void OnInitDialog() override;

private:
    CCmnFieldDef *selectedField() const;

    XProject *m_project;
    bool m_keepExisting;
    CMappingDlg &m_dialog;
    QComboBox *m_fields = nullptr;
    CZTGridWnd *m_preview = nullptr;
    QPushButton *m_importButton = nullptr;
};

} // namespace kvx
