#include "OfficeHelpers/Sheetrin/ValueMapSheet.h"

#include "OfficeHelpers/Sheetrin/HelpXlsFilling.h"

namespace kvx {

CValueMapSheet::SColumns CValueMapSheet::ColumnsOf(const CTableWorkbookReader::Row &first)
{
    SColumns columns;
    bool key = false, mapsTo = false;
    for (int at = 0; at < int(first.size()); ++at) {
        const QString name = first[std::size_t(at)].trimmed().toLower();
        if (!key && name == u"value") {
            columns.key = at;
            key = true;
        } else if (!mapsTo && (name == u"maps to" || name == u"mapsto" || name == u"map to" ||
                               name == u"mapto")) {
            columns.mapsTo = at;
            mapsTo = true;
        } else if (columns.isDefault < 0 && name == u"default") {
            columns.isDefault = at;
        }
    }
    return columns;
}

void CValueMapSheet::Fill(const CTableWorkbookReader::Rows &rows, IHelpXlsFilling &filling)
{
    if (rows.empty())
        return;
    const SColumns columns = ColumnsOf(rows.front());
    const auto cell = [](const CTableWorkbookReader::Row &row, int at) {
        return at >= 0 && at < int(row.size()) ? row[std::size_t(at)] : QString();
    };
    for (std::size_t at = filling.SkipFirstRow() ? 1 : 0; at < rows.size(); ++at) {
        const CTableWorkbookReader::Row &row = rows[at];
        filling.AddRow(cell(row, columns.key), cell(row, columns.mapsTo),
                       cell(row, columns.isDefault).trimmed() == u"1");
    }
}

CTableWorkbookReader::EReadResult CValueMapSheet::Read(IHelpXlsFilling &filling, QString *error)
{
    CTableWorkbookReader::Rows rows;
    const CTableWorkbookReader::EReadResult result =
        CTableWorkbookReader::Read(filling.GetFileName(), rows, error);
    if (result == CTableWorkbookReader::EReadResult::Read)
        Fill(rows, filling);
    return result;
}

} // namespace kvx
