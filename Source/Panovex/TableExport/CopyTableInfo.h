#pragma once
// CCopyTableInfo: the settings of one table export of boxes: the fields that become columns
// and their order, the header row, the reporting relationship (the manager's value of a field,
// or generated row numbers), which boxes, where the table goes, the sort keys and the text
// encoding of a file. It sorts a list of boxes by its keys, finds the text that names a box's
// manager, and keeps itself as a versioned block of bytes (a stored export task).

#include "OfficeHelpers/Sheetrin/AdvExportExcelInfo.h"
#include "Panovex/Sorting/SortInfoExt.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <list>

namespace kvx {

class XChPosition;
class XChField;
template <class T> class CXObjectListT;
using CXPositionList = CXObjectListT<XChPosition>;

class CCopyTableInfo : public CSortInfoExt
{
public:
    /// Where the table goes (stored values).
    enum ETARGET_TYPE : std::int32_t {
        TARGET_NONE = -1, ///< not chosen yet: the dialog offers the user's last choice
        TARGET_CLIPBOARD = 0,
        TARGET_FILE = 1,  ///< a file whose format the save dialog chooses
        TARGET_EXCEL = 2, ///< a spreadsheet opened for the user
        TARGET_WORD = 3,  ///< a word-processor document opened for the user
        TARGET_CSV = 4,   ///< a file of values separated by the user's list separator
        TARGET_TXT = 5,   ///< a file of values separated by tabs
    };
    /// The reporting columns: one "ReportsTo" column with the manager's value of the based-on
    /// field, or "ZT_Position_ID" and "ZT_Reports_To" with generated row numbers.
    enum EReportingKind : std::int32_t { reportsToValue = 0, reportsToRowNumbers = 1 };
    /// How the select-fields dialog behaves.
    enum EMode : std::int32_t { modeInteractive = 0, modeImmediate = 1, modePushData = 2 };
    /// The version of the block GetBinaryData writes.
    static constexpr std::int32_t kBlockVersion = 3;
    /// The pseudo sort keys (texts of this library): the manager's text, the level, the order
    /// the boxes were collected in.
    static QString ManagerKey();
    static QString LevelByLevelKey();
    static QString HierarchyOrderKey();

    explicit CCopyTableInfo(XProject *project);
    ~CCopyTableInfo() override;

    /// "Select Fields" over these settings (its caption the string `captionId` of this library
    /// unless 0; help 72): 1 when the user accepted, 2 otherwise; 2 at once without fields.
    /// In the immediate mode the dialog is never shown.
    int doCopyTableDlgModal(QWidget *parent, unsigned int captionId);
    /// Sorts the list in place by the keys: a stable sort, each box's keys worked out once;
    /// nothing without a list, a first key or entries. Boxes without a value for a key (no
    /// manager text, no such field) sort after the others for that key, in either direction.
    void SortPositions(CXPositionList *positions) const;
    /// The text of the based-on field of the box's manager (the nearest superior, or for a
    /// co-box the managers beside it) into `text`; the manager found, with one reference, into
    /// `manager` when given. False when no manager carries the field.
    bool GetManagerString(QString &text, XChPosition *position, XChPosition **manager = nullptr) const;
    /// The box's level: -1 for a sub-chart's root or a group, else 1 and one more for each
    /// superior that is neither.
    static int LevelOf(XChPosition *position);

    /// The mark written before and after a cell that a file of separated values must quote.
    static constexpr char16_t kCellMark = 0x1B;
    /// The reporting columns' names.
    static QString ReportsToName();
    static QString PositionIdName() { return QStringLiteral("ZT_Position_ID"); }
    static QString ReportsToIdName() { return QStringLiteral("ZT_Reports_To"); }

    /// Appends the table of the sorted boxes to `text`: the header row when asked for, then a
    /// row per box; cells separated by tabs, rows ended by CR LF; a cell holding the list
    /// separator, a quote or a line end between two marks. Every row has a cell for every
    /// column (an empty one where a box lacks the field). `columns` (may be null) is emptied
    /// and receives the header's and the first data row's cells.
    void CopyTable(QString &text, CXPositionList *positions,
                   std::list<CAdvExportExcelInfo> *columns) const;
    /// Resolves the marks for `target`: kept for a file whose format is not chosen yet, a
    /// quoted cell (inner quotes doubled) for a file of separated values, removed otherwise.
    static void PrepareExportBuffer(QString &text, ETARGET_TYPE target);
    /// The separator of a file of separated values: "," or, where the decimal separator is
    /// ",", ";".
    static QChar ListSeparator();
    /// The cell text of a box's field as the table writes it.
    static QString FieldCellText(XChField *field);

    /// Writes the block into `buffer` (each piece only when it fits in `length`; none: nothing
    /// written) and answers the size of the whole block.
    long GetBinaryData(void *buffer, long length) const;
    /// Reads a block of `length` bytes: the pieces its version holds, each only when it lies
    /// wholly inside the block, the field names appended to m_fields; a text without its end
    /// inside the block ends the read. Answers the bytes accounted for (4 when too short to
    /// hold a version).
    long SetBinaryData(const void *buffer, long length);

    std::int32_t m_target = TARGET_NONE;
    std::int32_t m_reportingKind = reportsToValue;
    /// A file is written as UTF-16 text with a byte-order mark when set, else in the system's
    /// code page.
    std::int32_t m_unicodeFile = 1;
    bool m_headers = true;
    QStringList m_fields;
    /// The field that names a manager; not empty: the reporting relationship is exported.
    QString m_basedOn;
    std::int32_t m_mode = modeInteractive;
};

} // namespace kvx
