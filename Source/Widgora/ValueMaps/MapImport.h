#pragma once
// CMapImport: "Import", the choices of a value-map import: the source (a workbook file or the
// chart's values of another field), whether the existing rows go first, whether the first row
// of the workbook is left out, whether a key already present takes the imported mapped text,
// and the workbook chosen. The settings last as long as the object. OK with a workbook as
// source asks for the file and ends only once one is chosen.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QString>

class QCheckBox;
class QRadioButton;

namespace kvx {

class CMapImport final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 5443;
    static constexpr int kHelpId = 5;
    static constexpr unsigned kFromWorkbookId = 5423;
    static constexpr unsigned kFromChartId = 5424;
    static constexpr unsigned kIgnoreFirstRowId = 5425;
    static constexpr unsigned kDeleteExistingId = 5426;
    static constexpr unsigned kReplaceId = 5432;

    explicit CMapImport(QWidget *parent);
    ~CMapImport() override;

    int GetHelpID() const override { return kHelpId; }
    bool IsWorkbookSource() const { return m_fromWorkbook; }
    bool DeleteExisting() const { return m_deleteExisting; }
    bool IgnoreFirstRow() const { return m_ignoreFirstRow; }
    bool ReplaceDuplicates() const { return m_replace; }
    const QString &FileName() const { return m_fileName; }

    void OnOK();

protected:
    void OnInitDialog() override;

private:
    void followSource();
    void followDeleteExisting();

    bool m_fromWorkbook = true;
    bool m_deleteExisting = false;
    bool m_ignoreFirstRow = true;
    bool m_replace = true;
    QString m_fileName;
    QRadioButton *m_workbook = nullptr;
    QRadioButton *m_chart = nullptr;
    QCheckBox *m_deleteBox = nullptr;
    QCheckBox *m_ignoreBox = nullptr;
    QCheckBox *m_replaceBox = nullptr;
};

} // namespace kvx
