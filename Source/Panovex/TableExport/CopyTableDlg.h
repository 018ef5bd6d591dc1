#pragma once
// CCopyTableDlg: "Select Fields", where the user chooses a table export's columns and their
// order, the header row, the reporting relationship, which boxes and where the table goes,
// sorts the boxes first, and keeps or reads the choices as a table template. The settings
// change only when the user accepts (the sort keys through the sort dialog and a template at
// once).

#include "Panovex/Dialogs/ZTDialog.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kvx {

class CCopyTableInfo;
class CDragList;

class CCopyTableDlg : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 12229;
    // Control ids of the dialog's template.
    static constexpr int kAvailable = 12228;
    static constexpr int kAdd = 12230;
    static constexpr int kRemove = 12232;
    static constexpr int kAddAll = 12231;
    static constexpr int kRemoveAll = 12233;
    static constexpr int kExported = 12229;
    static constexpr int kMoveUp = 12601;
    static constexpr int kMoveDown = 12602;
    static constexpr int kHeaders = 12236;
    static constexpr int kReporting = 12598;
    static constexpr int kBasedOnChoice = 12603;
    static constexpr int kBasedOnList = 12234;
    static constexpr int kPositionIds = 22603;
    static constexpr int kEntireChart = 12239;
    static constexpr int kActiveSubChart = 12238;
    static constexpr int kSelection = 12237;
    static constexpr int kExportWhat = 12820;
    static constexpr int kSort = 12599;
    static constexpr int kOpenTemplate = 3;
    static constexpr int kSaveTemplate = 4;
    static constexpr int kExportToLabel = 12607;
    static constexpr int kExportTo = 12600;
    /// The user's last export target: "ExportType" of this section of the application profile.
    static constexpr const char *kProfileSection = "ExportDlgStg";

    CCopyTableDlg(CCopyTableInfo *settings, int helpId, QWidget *parent, unsigned int captionId);
    ~CCopyTableDlg() override;

    int GetHelpID() const override { return m_helpId; }
    /// Enables the controls by the dialog's rules.
    virtual void UpdateControls();

    QWidget *Control(int id) const;
    CDragList *AvailableList() const { return m_available; }
    CDragList *ExportList() const { return m_exported; }
    QComboBox *BasedOnList() const { return m_basedOn; }
    QComboBox *ExportToList() const { return m_exportTo; }

    void OnAdd();
    void OnRemove();
    void OnAddAll();
    void OnRemoveAll();
    void OnMoveUp();
    void OnMoveDown();
    void OnSort();
    void OnOpenTemplate();
    void OnSaveTemplate();
    /// The immediate mode: every field added and the choices taken, never shown; the result.
    int RunImmediate();
    /// Takes the choices into the settings and closes with OK.
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void Place(QWidget *control, int id, const QRect &units);
    static void MoveSelected(CDragList &from, CDragList &to);
    void RefillAvailable();
    /// Selects the export list's rows marked in `selected` alone.
    void MarkSelected(const std::vector<bool> &selected);
    bool ReportingOn() const;
    int ReportingKind() const;
    int ScopeChoice() const;
    void SetScopeChoice(int scope);

    CCopyTableInfo *m_settings;
    int m_helpId;
    unsigned int m_captionId;
    int m_scope = 0;
    CDragList *m_available = nullptr;
    CDragList *m_exported = nullptr;
    QComboBox *m_basedOn = nullptr;
    QComboBox *m_exportTo = nullptr;
    QCheckBox *m_headers = nullptr;
    QCheckBox *m_reporting = nullptr;
    QButtonGroup *m_reportingKind = nullptr;
    QButtonGroup *m_scopes = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kvx
