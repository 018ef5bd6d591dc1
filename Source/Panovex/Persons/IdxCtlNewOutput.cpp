// The directory grid's sorting (up to three columns, through the sort dialog), the cells a
// spreadsheet takes, the selected persons and the drag of an unassigned person.

#include "Panovex/Persons/IdxCtlNew.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Links/LinkOpen.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Persons/IdxCellDelegate.h"
#include "Panovex/Persons/IdxRowHeader.h"
#include "Panovex/Persons/PersonCfInfo.h"
#include "Panovex/Persons/PersonsTexts.h"
#include "Panovex/Profile/ProfileValueEntry.h"
#include "Panovex/Sorting/SortInfo.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QMimeData>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cmath>

#include "Panovex/Persons/IdxCtlNew_p.h"

namespace kvx {

using namespace idx_detail;

// ---- printing ----

bool CIdxCtlNew::PrintGrid(bool preview)
{
    if (!m_index || m_rows.empty())
        return false;
    QPrinter printer;
    // The preview draws the pages straight into its window; printing runs the print dialog.
    return preview ? CGridPrintPreview::Run(*this, printer) : DoPrintDoc(true, printer) == 1;
}

QString CIdxCtlNew::PrintTitle() const
{
    const QString name = m_index ? PanelObjectName(m_index.Get()) : QString();
    return name.isEmpty() ? personsString(nmPersonsText::kCaption) : name;
}

// ---- sorting ----

void CIdxCtlNew::SetSortOrder(const SortOrder &order)
{
    m_sortOrder.clear();
    for (const auto &key : order)
        if (key.first >= 0 && key.first < ColumnCount() && m_sortOrder.size() < 3)
            m_sortOrder.push_back(key);
    sortRows();
    writeRows();
}

void CIdxCtlNew::sortRows()
{
    if (m_sortOrder.empty())
        return;
    struct SKeyed
    {
        XPtr<XChPerson> person;
        std::vector<XVariant> keys;
    };
    std::vector<SKeyed> keyed;
    keyed.reserve(m_rows.size());
    for (const XPtr<XChPerson> &person : m_rows) {
        SKeyed entry{person, {}};
        for (const auto &[column, ascending] : m_sortOrder) {
            (void)ascending;
            entry.keys.push_back(
                storedValue(person.Get(), m_columns[static_cast<std::size_t>(column)].m_fieldId));
        }
        keyed.push_back(std::move(entry));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [this](const SKeyed &a, const SKeyed &b) {
        for (std::size_t key = 0; key < m_sortOrder.size(); ++key) {
            const int order = idxCompare(a.keys[key], b.keys[key]);
            if (order != 0)
                return m_sortOrder[key].second ? order < 0 : order > 0;
        }
        return false;
    });
    for (std::size_t at = 0; at < keyed.size(); ++at)
        m_rows[at] = keyed[at].person;
}

QStringList CIdxCtlNew::SortColumnNames() const
{
    QStringList names;
    for (std::size_t at = 0; at < m_columns.size(); ++at)
        names << personsString(nmPersonsText::kSortColumnName)
                     .arg(m_columns[at].m_caption)
                     .arg(static_cast<int>(at) + 1);
    return names;
}

bool CIdxCtlNew::doSortDlg(QWidget *owner)
{
    if (m_columns.empty())
        return false;
    CSortInfo info(nullptr);
    const QStringList names = SortColumnNames();
    info.m_allFields = names;
    if (m_sortOrder.empty()) {
        info.setStrInfo(0, names.front(), true);
    } else {
        for (std::size_t key = 0; key < m_sortOrder.size() && key < 3; ++key)
            info.setStrInfo(int(key), names[int(m_sortOrder[key].first)], m_sortOrder[key].second);
    }
    if (info.doSortDlgModal(owner, 0) != 1)
        return false;
    SortOrder order;
    for (int key = 0; key < CSortInfo::kKeys; ++key) {
        if (info.m_sortKeys[key].isEmpty())
            break;
        const qsizetype column = names.indexOf(info.m_sortKeys[key]);
        if (column >= 0)
            order.emplace_back(static_cast<long>(column), info.m_ascending[key]);
    }
    SetSortOrder(order);
    return true;
}

// ---- the spreadsheet ----

bool CIdxCtlNew::SpreadsheetText(QString &text, std::list<CAdvExportExcelInfo> &records)
{
    text.clear();
    records.clear();
    bool selected = false;
    if (isNonContinuousSelection(selected))
        return false;
    const std::vector<QRect> areas = SelectionAreas();
    // One cell selected (or none): the whole grid goes.
    QRect range(0, 0, int(ColumnCount()), int(GetRowCount()));
    if (areas.size() == 1 && (areas.front().width() > 1 || areas.front().height() > 1))
        range = QRect(areas.front().left(), areas.front().top(), areas.front().right() -
                      areas.front().left() + 1, areas.front().bottom() - areas.front().top() + 1);
    const auto clean = [](QString cell) {
        return cell.replace(QLatin1Char('\t'), QLatin1Char(' '))
            .replace(QLatin1String("\r\n"), QLatin1String(" "))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    QStringList header;
    for (int column = range.left(); column < range.left() + range.width(); ++column) {
        const CColumnData &data = m_columns[std::size_t(column)];
        header << clean(data.m_caption);
        const int at = column - range.left();
        records.push_back({0, at, 1});
        records.push_back({-1, at, data.m_fieldType > 0 && data.m_fieldType != kIdxPictureType
                                       ? data.m_fieldType
                                       : 1});
    }
    QStringList lines{header.join(QLatin1Char('\t'))};
    for (int row = range.top(); row < range.top() + range.height(); ++row) {
        QStringList cells;
        for (int column = range.left(); column < range.left() + range.width(); ++column)
            cells << clean(CellText(column, row));
        lines << cells.join(QLatin1Char('\t'));
    }
    text = lines.join(QLatin1String("\r\n"));
    return !records.empty();
}

bool CIdxCtlNew::SendToSpreadsheet(const QString &path)
{
    QString text;
    std::list<CAdvExportExcelInfo> records;
    if (!SpreadsheetText(text, records)) {
        tell(personsString(nmPersonsText::kMultipleSelections));
        return false;
    }
    if (!g_fnDoXlPaste(true, path, &records, true, false, text, false)) {
        tell(personsString(nmPersonsText::kNotSent));
        return false;
    }
    tell(QString());
    return true;
}

// ---- selection and dragging ----

bool CIdxCtlNew::doSelectAll()
{
    selectAll();
    return true;
}

std::vector<XChPerson *> CIdxCtlNew::SelectedPersons() const
{
    std::vector<std::uint32_t> rows;
    const_cast<CIdxCtlNew *>(this)->GetSelectedRows(rows, false, true);
    std::sort(rows.begin(), rows.end());
    std::vector<XChPerson *> persons;
    for (std::uint32_t row : rows)
        if (XChPerson *person = GetXChPerson(static_cast<long>(row)))
            persons.push_back(person);
    return persons;
}

bool CIdxCtlNew::CanDragRow(long row) const
{
    XChPerson *person = GetXChPerson(row);
    return person && (isOrphan(person) || isStagingArea(person));
}

QMimeData *CIdxCtlNew::MakeDragData(long row) const
{
    if (!CanDragRow(row))
        return nullptr;
    auto *element = dynamic_cast<XObject *>(static_cast<XObj *>(GetXChPerson(row)));
    return element ? TPersonCfInfo(m_dragStamp, element->GetKey64()).MakeMimeData() : nullptr;
}

void CIdxCtlNew::OnRowHeaderDoubleClick(long row)
{
    if (m_navigate && GetXChPerson(row))
        m_navigate(row);
}

} // namespace kvx
