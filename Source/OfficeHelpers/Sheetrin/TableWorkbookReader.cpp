#include "OfficeHelpers/Sheetrin/TableWorkbookReader.h"

#include "OfficeHelpers/Sheetrin/OlderWorkbookReader.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryFile>
#include <QtCore/QXmlStreamReader>

#include <zip.h>

#include <cmath>

namespace kvx {
namespace {

using EReadResult = CTableWorkbookReader::EReadResult;
using Rows = CTableWorkbookReader::Rows;

/// The most cells a sheet may hold in memory, written or standing between written ones.
constexpr qint64 kWorkbookMostCells = 8LL * 1024 * 1024;
const QString kRelationshipsNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");


/// The rows being read: cells placed by their row and column, counted against the limits.
class CWorkbookRowsBuilder
{
public:
    bool Place(qint64 row, qint64 column, const QString &text)
    {
        if (row < 0 || column < 0 || row >= CTableWorkbookReader::kMostRows ||
            column >= CTableWorkbookReader::kMostColumns)
            return false;
        if (text.isEmpty())
            return true;
        if (std::size_t(row) >= m_rows.size()) {
            m_cells += row + 1 - qint64(m_rows.size());
            if (m_cells > kWorkbookMostCells)
                return false;
            m_rows.resize(std::size_t(row) + 1);
        }
        auto &cells = m_rows[std::size_t(row)];
        if (std::size_t(column) >= cells.size()) {
            m_cells += column + 1 - qint64(cells.size());
            if (m_cells > kWorkbookMostCells)
                return false;
            cells.resize(std::size_t(column) + 1);
        }
        cells[std::size_t(column)] = text;
        return true;
    }
    Rows Take() { return std::move(m_rows); }

private:
    Rows m_rows;
    qint64 m_cells = 0;
};

/// A cell reference such as "B12" as a column and a row from 0; false when it is none.
bool workbookCellRef(QStringView ref, qint64 &column, qint64 &row)
{
    qsizetype at = 0;
    qint64 letters = 0;
    while (at < ref.size() && ref[at] >= u'A' && ref[at] <= u'Z' && at < 4) {
        letters = letters * 26 + (ref[at].unicode() - u'A' + 1);
        ++at;
    }
    if (at == 0 || at == ref.size())
        return false;
    bool ok = false;
    const qint64 number = ref.mid(at).toLongLong(&ok);
    if (!ok || number < 1 || !ref[at].isDigit())
        return false;
    column = letters - 1;
    row = number - 1;
    return true;
}

class CZipArchive
{
public:
    explicit CZipArchive(const QByteArray &bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()),
                                                        0, &error);
        if (source) {
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (!m_zip)
                zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    ~CZipArchive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    CZipArchive(const CZipArchive &) = delete;
    CZipArchive &operator=(const CZipArchive &) = delete;

    bool IsOpen() const { return m_zip != nullptr; }
    bool Has(const QString &name) const
    {
        return m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
    }
    /// The part `name` unpacked; Read, or why not.
    EReadResult Part(const QString &name, QByteArray &out) const
    {
        const QByteArray utf8 = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(m_zip, utf8.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return EReadResult::Damaged;
        if (stat.size > zip_uint64_t(CTableWorkbookReader::kMostPartBytes))
            return EReadResult::TooLarge;
        zip_file_t *file = zip_fopen(m_zip, utf8.constData(), 0);
        if (!file)
            return EReadResult::Damaged;
        out.resize(qsizetype(stat.size));
        qint64 got = 0;
        while (got < qint64(stat.size)) {
            const zip_int64_t read = zip_fread(file, out.data() + got, zip_uint64_t(stat.size - got));
            if (read <= 0)
                break;
            got += read;
        }
        zip_fclose(file);
        return got == qint64(stat.size) ? EReadResult::Read : EReadResult::Damaged;
    }

private:
    zip_t *m_zip = nullptr;
};

/// The texts of the shared-string table, phonetic runs left out.
bool workbookSharedStrings(const QByteArray &xml, std::vector<QString> &strings)
{
    QXmlStreamReader reader(xml);
    QString current;
    bool inItem = false;
    int phonetic = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = reader.name();
            if (name == u"si") {
                inItem = true;
                current.clear();
            } else if (name == u"rPh") {
                ++phonetic;
            } else if (name == u"t" && inItem && phonetic == 0) {
                current += reader.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const auto name = reader.name();
            if (name == u"si" && inItem) {
                strings.push_back(current);
                inItem = false;
                if (qint64(strings.size()) > kWorkbookMostCells)
                    return false;
            } else if (name == u"rPh" && phonetic > 0) {
                --phonetic;
            }
        }
    }
    return !reader.hasError();
}

/// The part name of the workbook's first sheet, through its relationships.
QString workbookFirstSheet(const CZipArchive &zip)
{
    const QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray workbook, relations;
    if (zip.Part(QStringLiteral("xl/workbook.xml"), workbook) != EReadResult::Read ||
        zip.Part(QStringLiteral("xl/_rels/workbook.xml.rels"), relations) != EReadResult::Read)
        return fallback;
    QString id;
    QXmlStreamReader sheets(workbook);
    while (!sheets.atEnd() && id.isEmpty())
        if (sheets.readNext() == QXmlStreamReader::StartElement && sheets.name() == u"sheet") {
            id = sheets.attributes().value(kRelationshipsNs, QStringLiteral("id")).toString();
            for (const QXmlStreamAttribute &attribute : sheets.attributes())
                if (id.isEmpty() && attribute.name() == u"id")
                    id = attribute.value().toString();
        }
    if (id.isEmpty())
        return fallback;
    QXmlStreamReader links(relations);
    while (!links.atEnd())
        if (links.readNext() == QXmlStreamReader::StartElement && links.name() == u"Relationship" &&
            links.attributes().value(QStringLiteral("Id")) == id) {
            QString target = links.attributes().value(QStringLiteral("Target")).toString();
            if (target.startsWith(QLatin1Char('/')))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    return fallback;
}

EReadResult workbookSheet(const QByteArray &xml, const std::vector<QString> &strings,
                          CWorkbookRowsBuilder &rows)
{
    QXmlStreamReader reader(xml);
    qint64 row = -1;
    qint64 column = -1;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"row") {
            bool ok = false;
            const qint64 number = reader.attributes().value(QStringLiteral("r")).toLongLong(&ok);
            row = ok ? number - 1 : row + 1;
            column = -1;
            continue;
        }
        if (reader.name() != u"c")
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString type = attributes.value(QStringLiteral("t")).toString();
        qint64 refColumn = 0, refRow = 0;
        if (workbookCellRef(attributes.value(QStringLiteral("r")), refColumn, refRow)) {
            column = refColumn;
            row = refRow;
        } else {
            ++column;
        }
        if (row < 0)
            row = 0;
        QString value, inlineText;
        bool hasInline = false;
        while (!reader.atEnd()) {
            const auto token = reader.readNext();
            if (token == QXmlStreamReader::EndElement && reader.name() == u"c")
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == u"v") {
                value = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (reader.name() == u"t") {
                hasInline = true;
                inlineText += reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (reader.name() == u"rPh") {
                reader.skipCurrentElement();
            }
        }
        QString text;
        if (type == u"s") {
            bool ok = false;
            const qint64 index = value.trimmed().toLongLong(&ok);
            if (!ok || index < 0 || index >= qint64(strings.size()))
                return EReadResult::Damaged;
            text = strings[std::size_t(index)];
        } else if (type == u"inlineStr" || hasInline) {
            text = inlineText;
        } else if (type == u"b") {
            text = value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == u"str" || type == u"e") {
            text = value;
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            text = ok ? CTableWorkbookReader::NumberText(number) : value;
        }
        if (!rows.Place(row, column, text))
            return EReadResult::TooLarge;
    }
    return reader.hasError() ? EReadResult::Damaged : EReadResult::Read;
}


bool workbookIsZip(const QByteArray &bytes)
{
    return bytes.startsWith("PK\x03\x04");
}

bool workbookIsCompound(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

} // namespace

QString CTableWorkbookReader::NumberText(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void CTableWorkbookReader::Trim(Rows &rows)
{
    for (auto &row : rows)
        while (!row.empty() && row.back().isEmpty())
            row.pop_back();
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
}

EReadResult CTableWorkbookReader::readXlsx(const QByteArray &bytes, Rows &rows)
{
    const CZipArchive zip(bytes);
    if (!zip.IsOpen())
        return EReadResult::Damaged;
    std::vector<QString> strings;
    if (zip.Has(QStringLiteral("xl/sharedStrings.xml"))) {
        QByteArray shared;
        if (const EReadResult got = zip.Part(QStringLiteral("xl/sharedStrings.xml"), shared);
            got != EReadResult::Read)
            return got;
        if (!workbookSharedStrings(shared, strings))
            return EReadResult::Damaged;
    }
    QByteArray sheet;
    if (const EReadResult got = zip.Part(workbookFirstSheet(zip), sheet); got != EReadResult::Read)
        return got;
    CWorkbookRowsBuilder builder;
    if (const EReadResult got = workbookSheet(sheet, strings, builder); got != EReadResult::Read)
        return got;
    Rows read = builder.Take();
    Trim(read);
    rows = std::move(read);
    return EReadResult::Read;
}

EReadResult CTableWorkbookReader::Read(const QString &path, Rows &rows, QString *error)
{
    QFile file(path);
    EReadResult result = EReadResult::Missing;
    if (file.open(QIODevice::ReadOnly)) {
        if (file.size() > kMostPartBytes) {
            result = EReadResult::TooLarge;
        } else {
            const QByteArray head = file.peek(8);
            if (workbookIsCompound(head)) {
                file.close();
                result = COlderWorkbookReader::Read(path, rows);
            } else if (workbookIsZip(head)) {
                result = readXlsx(file.readAll(), rows);
            } else {
                result = EReadResult::NotAWorkbook;
            }
        }
    }
    if (error)
        *error = Describe(result);
    return result;
}

EReadResult CTableWorkbookReader::ReadBytes(const QByteArray &bytes, Rows &rows, QString *error)
{
    EReadResult result = EReadResult::NotAWorkbook;
    if (bytes.size() > kMostPartBytes) {
        result = EReadResult::TooLarge;
    } else if (workbookIsZip(bytes)) {
        result = readXlsx(bytes, rows);
    } else if (workbookIsCompound(bytes)) {
        // The older workbooks are read from a file.
        QTemporaryFile file;
        result = EReadResult::Missing;
        if (file.open() && file.write(bytes) == bytes.size() && file.flush()) {
            file.close();
            result = COlderWorkbookReader::Read(file.fileName(), rows);
        }
    }
    if (error)
        *error = Describe(result);
    return result;
}

QString CTableWorkbookReader::Describe(EReadResult result)
{
    switch (result) {
    case EReadResult::Read:
        return {};
    case EReadResult::Missing:
        return QStringLiteral("The workbook could not be opened.");
    case EReadResult::NotAWorkbook:
        return QStringLiteral("The file is not a workbook.");
    case EReadResult::Damaged:
        return QStringLiteral("The workbook is damaged and could not be read.");
    case EReadResult::TooLarge:
        return QStringLiteral("The workbook's first sheet is too large to be read.");
    }
    return {};
}

} // namespace kvx
