#pragma once
// CTableWorkbookReader: the first sheet of a spreadsheet workbook read as rows of cell texts.
// ".xlsx" (a zip of XML parts: the workbook's first sheet through its relationships, shared
// and inline strings, numbers, booleans) and ".xls" (the older binary workbook, read by
// COlderWorkbookReader) are told apart by their content, not by their name. A cell's text is its string, or its number written
// shortest (a whole number without a point); a row keeps its cells up to its last written one,
// and the rows up to the last written row (rows between stay, empty). A workbook that cannot
// be read answers why and leaves the rows it was given untouched.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

namespace kvx {

class CTableWorkbookReader
{
public:
    using Row = std::vector<QString>;
    using Rows = std::vector<Row>;

    enum class EReadResult {
        Read,
        Missing,      ///< the file is not there or cannot be opened
        NotAWorkbook, ///< neither kind of workbook
        Damaged,      ///< a workbook whose parts do not read
        TooLarge,     ///< past the rows, columns or bytes a sheet may have
    };

    /// The most rows and columns a sheet has, and the most bytes one part may unpack to.
    static constexpr int kMostRows = 1048576;
    static constexpr int kMostColumns = 16384;
    static constexpr qint64 kMostPartBytes = 256LL * 1024 * 1024;

    /// The first sheet of the workbook at `path` into `rows`.
    static EReadResult Read(const QString &path, Rows &rows, QString *error = nullptr);
    /// The first sheet of a workbook held in `bytes`.
    static EReadResult ReadBytes(const QByteArray &bytes, Rows &rows, QString *error = nullptr);
    /// The user's message for a result (empty for Read).
    static QString Describe(EReadResult result);
    /// A number as a cell shows it: whole numbers without a point, others at their shortest.
    static QString NumberText(double value);
    /// Trailing empty cells of each row and trailing empty rows go.
    static void Trim(Rows &rows);

private:
    static EReadResult readXlsx(const QByteArray &bytes, Rows &rows);
};

} // namespace kvx
