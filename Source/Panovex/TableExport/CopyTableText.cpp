// CCopyTableInfo's table text: the header row, a row per box, the cells of each field as the
// table writes them, the reporting columns, and the marks a file of separated values quotes.

#include "Panovex/TableExport/CopyTableInfo.h"

#include "Panovex/TableExport/CopyTableFields.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Locale/Locale.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Services/Comparer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration copyTableTextTexts("Panovex",
                                                               {{12168, "ReportsTo"},
                                                                {12313, "Export Data"}});

enum ECopyTableFieldType : int {
    copyTableMoney = 3,
    copyTableAmount = 4,
    copyTablePicture = 5,
    copyTableDate = 6,
};

/// The row being built: its cells go straight into the table's text, joined by tabs, a cell
/// that a file of separated values must quote between two marks; the records of its cells
/// when asked for.
class CTableRow
{
public:
    CTableRow(QString &out, QChar separator, std::list<CAdvExportExcelInfo> *records,
              std::int32_t row)
        : m_out(out)
        , m_separator(separator)
        , m_records(records)
        , m_row(row)
    {}
    int Add(const QString &cell, std::int32_t kind)
    {
        const int column = m_cells++;
        if (column > 0)
            m_out += QLatin1Char('\t');
        const bool quoted = std::any_of(cell.cbegin(), cell.cend(), [this](QChar c) {
            return c == m_separator || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
                   c == QLatin1Char('\r');
        });
        if (quoted) {
            m_out += QChar(CCopyTableInfo::kCellMark);
            m_out += cell;
            m_out += QChar(CCopyTableInfo::kCellMark);
        } else {
            m_out += cell;
        }
        if (m_records)
            m_records->push_back({m_row, column, kind});
        return column;
    }
    /// The row's line end, when it has a cell.
    void End()
    {
        if (m_cells > 0)
            m_out += QStringLiteral("\r\n");
    }

private:
    QString &m_out;
    int m_cells = 0;
    QChar m_separator;
    std::list<CAdvExportExcelInfo> *m_records;
    std::int32_t m_row;
};

/// Line ends and tabs as single blanks; the cell mark never comes from a value.
QString copyTableFlat(QString text)
{
    const auto needsFlattening = [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') ||
               c == QChar(CCopyTableInfo::kCellMark);
    };
    if (std::none_of(text.cbegin(), text.cend(), needsFlattening))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.remove(QChar(CCopyTableInfo::kCellMark));
    return text;
}

const XLocaleInfo *copyTableLocaleOf(XObj *object)
{
    CProjectServices *project = ProjectOf(object);
    XIFHolder *host = project ? project->Document().Holder() : nullptr;
    return host ? host->getLocaleInfo() : nullptr;
}

bool copyTableIsReserved(const QStringList &reserved, const QString &name, Qt::CaseSensitivity cs)
{
    return std::any_of(reserved.begin(), reserved.end(),
                       [&](const QString &r) { return r.compare(name, cs) == 0; });
}

/// The texts of the dates and amounts one table writes, each distinct value formatted once:
/// the host's date form is read afresh for every date it formats, and a table repeats its
/// dates and amounts. A value is known by its bits (0 and -0, or two not-a-numbers, are not
/// taken for one another).
class CCopyTableValueTexts
{
public:
    explicit CCopyTableValueTexts(const XLocaleInfo &locale)
        : m_locale(locale)
    {}
    const QString &DateText(double date)
    {
        const auto [at, made] = m_dates.try_emplace(std::bit_cast<std::uint64_t>(date));
        if (made)
            m_locale.FormatDate(at->second, date, QString(), false);
        return at->second;
    }
    const QString &AmountText(double amount)
    {
        const auto [at, made] = m_amounts.try_emplace(std::bit_cast<std::uint64_t>(amount));
        if (made)
            m_locale.FormatAmount(at->second, amount, nullptr);
        return at->second;
    }
    const XLocaleInfo &Locale() const { return m_locale; }

private:
    const XLocaleInfo &m_locale;
    std::unordered_map<std::uint64_t, QString> m_dates;
    std::unordered_map<std::uint64_t, QString> m_amounts;
};

/// The cell text of a box's field, its dates and amounts through `texts` when it is given (for
/// the host of the field's project).
QString copyTableCellText(XChField *field, CCopyTableValueTexts *texts);

} // namespace

QString CCopyTableInfo::ReportsToName()
{
    return zt::platform::loadString(QStringLiteral("Panovex"), 12168);
}

QChar CCopyTableInfo::ListSeparator()
{
    QString decimal;
    zt::platform::getLocaleInfo(zt::platform::LOCALE_USER_DEFAULT, zt::platform::LOCALE_SDECIMAL,
                                decimal);
    return decimal == QStringLiteral(",") ? QLatin1Char(';') : QLatin1Char(',');
}

QString CCopyTableInfo::FieldCellText(XChField *field)
{
    return copyTableCellText(field, nullptr);
}

namespace {

/// The cell text of a field's value (held by the caller) of `definition`, whose type is
/// `type`; empty without a value.
QString copyTableValueText(XChFieldVal *value, CFieldDef *definition, int type,
                           CCopyTableValueTexts *texts)
{
    if (!value)
        return {};
    XObj *field = static_cast<XObj *>(value);
    CDataUnknown *data = field->AsDataUnknown();
    XVariant stored;
    const bool hasValue = data && data->GetValue(stored) && stored.GetKind() != xvEmpty;
    QString cell;
    switch (type) {
    case copyTableMoney: {
        const XLocaleInfo *locale = copyTableLocaleOf(field);
        CFieldDef *own = definition;
        CMoneyStyle style(CMoneyStyle::AllMembers);
        if (locale && hasValue && stored.GetKind() == xvMoney && own && own->GetMoneyStyle(style))
            locale->FormatMoneyForExport(cell, stored.GetMoney(), &style);
        break;
    }
    case copyTableAmount: {
        if (!hasValue || stored.GetKind() != xvAmount)
            break;
        const XLocaleInfo *locale = copyTableLocaleOf(field);
        if (texts && locale == &texts->Locale())
            cell = texts->AmountText(stored.GetDouble());
        else if (locale)
            locale->FormatAmount(cell, stored.GetDouble(), nullptr);
        break;
    }
    case copyTableDate: {
        if (!hasValue || stored.GetKind() != xvDate || stored.GetDouble() == 0.0)
            break;
        const XLocaleInfo *locale = copyTableLocaleOf(field);
        if (texts && locale == &texts->Locale())
            cell = texts->DateText(stored.GetDouble());
        else if (locale)
            locale->FormatDate(cell, stored.GetDouble(), QString(), false);
        break;
    }
    case copyTablePicture:
        CComparer::GetValueText(cell, value, type);
        break;
    default:
        CComparer::GetValueText(cell, value, type);
        break;
    }
    cell = copyTableFlat(cell);
    // A link field's address follows its text unless it is the text itself.
    auto *own = data ? dynamic_cast<CFieldVal *>(data) : nullptr;
    const QString *link = own && own->IsLinkField() ? own->Link() : nullptr;
    if (link && !link->isEmpty() && *link != cell) {
        const QString address = copyTableFlat(*link);
        cell = cell.isEmpty() ? address : cell + QLatin1Char(':') + address;
    }
    return cell;
}

QString copyTableCellText(XChField *field, CCopyTableValueTexts *texts)
{
    if (!field)
        return {};
    XPtr<XChFieldVal> value;
    if (!field->GetFieldVal(&value) || !value)
        return {};
    XPtr<XChFieldDef> definition;
    CFieldDef *own = field->GetFieldDef(&definition) ? CFieldDef::Of(definition.Get()) : nullptr;
    return copyTableValueText(value.Get(), own, field->GetType(), texts);
}

} // namespace

void CCopyTableInfo::CopyTable(QString &text, CXPositionList *positions,
                               std::list<CAdvExportExcelInfo> *columns) const
{
    if (columns)
        columns->clear();
    if (!positions || positions->IsEmpty())
        return;
    const QChar separator = ListSeparator();
    const bool reporting = !m_basedOn.isEmpty();
    const bool numbered = reporting && m_reportingKind == reportsToRowNumbers;
    const bool reportsTo = reporting && m_reportingKind == reportsToValue;
    // The reporting columns' names leave the fields of those names out (with a header only,
    // where the names would clash).
    QStringList reserved;
    if (m_headers && numbered)
        reserved = {PositionIdName(), ReportsToIdName()};
    else if (m_headers && reportsTo)
        reserved = {ReportsToName()};
    QStringList exported;
    for (const QString &name : m_fields)
        if (!name.isEmpty() && !copyTableIsReserved(reserved, name, Qt::CaseInsensitive))
            exported << name;

    if (m_headers) {
        CTableRow header(text, separator, columns, 0);
        if (numbered) {
            header.Add(PositionIdName(), 1);
            header.Add(ReportsToIdName(), 1);
        }
        for (const QString &name : exported)
            header.Add(name, 1);
        if (reportsTo)
            header.Add(ReportsToName(), 1);
        header.End();
    }

    // The 1-based place of each box in the list, for the generated row numbers.
    std::unordered_map<XChPosition *, int> places;
    if (numbered) {
        int place = 0;
        for (XChPosition *position : *positions) {
            ++place;
            if (position)
                places.emplace(position, place);
        }
    }
    // Each exported name's field definitions, looked up once for every box.
    XChPosition *anyBox = nullptr;
    for (XChPosition *position : *positions)
        if ((anyBox = position) != nullptr)
            break;
    std::vector<CCopyTableFields> exportedFields;
    exportedFields.reserve(std::size_t(exported.size()));
    for (const QString &name : exported)
        exportedFields.emplace_back(anyBox, name);
    const XLocaleInfo *locale = copyTableLocaleOf(anyBox);
    std::optional<CCopyTableValueTexts> texts;
    if (locale)
        texts.emplace(*locale);
    std::list<CAdvExportExcelInfo> firstRow;
    int entry = 0;
    for (XChPosition *position : *positions) {
        ++entry;
        if (!position)
            continue;
        CTableRow row(text, separator, entry == 1 && columns ? &firstRow : nullptr, -1);
        if (numbered) {
            row.Add(QString::number(entry), 0);
            QString managerText;
            XChPosition *manager = nullptr;
            const bool found = GetManagerString(managerText, position, &manager);
            if (found && manager) {
                const auto at = places.find(manager);
                row.Add(at == places.end() ? QStringLiteral("-1") : QString::number(at->second), 0);
                manager->Release();
            } else {
                row.Add(copyTableFlat(managerText), 0);
            }
        }
        CPosition *box = CPosition::Of(position);
        for (const CCopyTableFields &fields : exportedFields) {
            CFieldDef *definition = nullptr;
            if (!fields.FieldOf(box, definition)) {
                row.Add(QString(), 0); // the column keeps its place
                continue;
            }
            const int type = definition ? int(definition->Schema() & 0xff) : 0;
            XPtr<XChFieldVal> value(
                definition ? box_field_value::ValueOf(position, definition) : nullptr);
            row.Add(copyTableValueText(value.Get(), definition, type, texts ? &*texts : nullptr),
                    type);
        }
        if (reportsTo) {
            QString managerText;
            GetManagerString(managerText, position);
            row.Add(copyTableFlat(managerText), 1);
        }
        // Every box has its row, also one whose cells are all empty.
        row.End();
    }
    if (columns)
        columns->splice(columns->end(), firstRow);
}

void CCopyTableInfo::PrepareExportBuffer(QString &text, ETARGET_TYPE target)
{
    if (target == TARGET_FILE)
        return;
    if (target != TARGET_CSV) {
        text.remove(QChar(kCellMark));
        return;
    }
    // Between two marks: one quoted cell, its quotes doubled.
    QString out;
    out.reserve(text.size());
    bool inside = false;
    for (QChar c : text) {
        if (c == QChar(kCellMark)) {
            out += QLatin1Char('"');
            inside = !inside;
        } else if (inside && c == QLatin1Char('"')) {
            out += QStringLiteral("\"\"");
        } else {
            out += c;
        }
    }
    text = out;
}

} // namespace kvx
