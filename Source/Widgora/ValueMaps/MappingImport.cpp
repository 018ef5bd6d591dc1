// The value-mapping dialog's imports: from a workbook (read whole before any row changes) or
// from another field's values in the chart, each imported key merged into the rows by one rule
// that keeps keys unique.

#include "Widgora/ValueMaps/MappingDlg.h"

#include "OfficeHelpers/Sheetrin/TableWorkbookReader.h"
#include "OfficeHelpers/Sheetrin/ValueMapSheet.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnMapRow.h"
#include "Widgora/ValueMaps/MapChartImport.h"
#include "Widgora/ValueMaps/MapImport.h"
#include "Widgora/ValueMaps/MapTable.h"
#include "Widgora/ValueMaps/MappedFill.h"
#include "Widgora/ValueMaps/MappingOwner.h"
#include "Widgora/ValueMaps/ValueMapTexts.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <memory>

namespace kvx {

namespace vt = nmValueMapText;
namespace pf = zt::platform;

void CMappingDlg::doRunImport(CMapImport *given)
{
    std::unique_ptr<CMapImport> made;
    CMapImport *import = given;
    if (!import) {
        made = std::make_unique<CMapImport>(this);
        import = made.get();
    }
    if (pf::prompter().RunModal(import) == QDialog::Accepted) {
        if (import->IsWorkbookSource())
            readWorkbook(*import);
        else
            ImportFromChart(*import);
    }
    m_keyIndex.clear();
}

bool CMappingDlg::readWorkbook(CMapImport &import)
{
    // The whole sheet is read first: a workbook that cannot be read leaves every row as it was
    // (also with "Delete existing entries").
    CTableWorkbookReader::Rows rows;
    QString error;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto result = CTableWorkbookReader::Read(import.FileName(), rows, &error);
    QGuiApplication::restoreOverrideCursor();
    if (result != CTableWorkbookReader::EReadResult::Read) {
        pf::prompter().Message(this,
                               vt::valueMapString(vt::kWorkbookUnreadable).arg(import.FileName(), error),
                               windowTitle(), pf::MB_OK, pf::MB_ICONERROR);
        return false;
    }
    if (import.DeleteExisting())
        ClearAllRows();
    else
        BuildKeyIndex();
    CMappedFill fill(*this, import);
    CValueMapSheet::Fill(rows, fill);
    RefillGrid();
    return true;
}

void CMappingDlg::ClearAllRows()
{
    m_keyIndex.clear();
    m_grid->RemoveAllRows();
    for (const auto &row : m_rows)
        m_deleted.push_back(row);
    m_rows.clear();
    m_grid->Redraw();
    m_export->setEnabled(false);
    m_delete->setEnabled(false);
}

void CMappingDlg::BuildKeyIndex()
{
    m_keyIndex.clear();
    for (const auto &row : m_rows)
        m_keyIndex.emplace(ComparisonKey(row->getKey(true)), row->getKey(true));
}

void CMappingDlg::MergeImportedRow(const QString &key, const QString &mapsTo, bool isDefault,
                                   EMergeMode mode, bool replace)
{
    if (key.isEmpty())
        return;
    const QString word = vt::valueMapString(vt::kDefaultHeader);
    const bool isDefaultRow = isDefault || key.compare(word, Qt::CaseInsensitive) == 0 ||
                              mapsTo.compare(word, Qt::CaseInsensitive) == 0;
    const QString compared = ComparisonKey(key);
    if (!m_keyIndex.emplace(compared, key).second) {
        for (const auto &row : m_rows) {
            if (ComparisonKey(row->getKey(true)) != compared)
                continue;
            if (mode == EMergeMode::Workbook && replace) {
                row->setValue(mapsTo, true);
                m_field.SetChangedFlag();
            }
            if (isDefaultRow)
                m_field.doSetDefault(row.get());
            break;
        }
        return;
    }
    auto row = std::make_shared<CMapRow>();
    row->setKey(key, false);
    row->setValue(mapsTo, false);
    m_field.SetChangedFlag();
    CMapRow *added = row.get();
    AddMapRow(std::move(row), false);
    if (isDefaultRow)
        m_field.doSetDefault(added);
}

void CMappingDlg::ImportFromChart(CMapImport &import)
{
    CCmnFieldDefList *list = m_owner.getFieldDefList();
    XProject *chart = list ? list->GetXProject() : nullptr;
    if (!chart)
        return;
    CMapChartImport dialog(chart, !import.DeleteExisting(), *this);
    if (pf::prompter().RunModal(&dialog) == QDialog::Accepted)
        m_grid->clearSelection();
}

} // namespace kvx
