#include "Widgora/ValueMaps/MappedFill.h"

#include "Widgora/ValueMaps/MapImport.h"
#include "Widgora/ValueMaps/MappingDlg.h"

namespace kvx {

void CMappedFill::AddRow(const QString &key, const QString &mapsTo, bool isDefault)
{
    m_dialog.MergeImportedRow(key, mapsTo, isDefault,
                              m_import.DeleteExisting() ? CMappingDlg::EMergeMode::Replacing
                                                        : CMappingDlg::EMergeMode::Workbook,
                              m_import.ReplaceDuplicates());
}

bool CMappedFill::SkipFirstRow()
{
    return m_import.IgnoreFirstRow();
}

QString CMappedFill::GetFileName()
{
    return m_import.FileName();
}

} // namespace kvx
