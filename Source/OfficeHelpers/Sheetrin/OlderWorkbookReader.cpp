#include "OfficeHelpers/Sheetrin/OlderWorkbookReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>

#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZT_OLDER_WORKBOOK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZT_OLDER_WORKBOOK_SANITIZED 1
#endif
#if defined(ZT_OLDER_WORKBOOK_SANITIZED) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define ZT_OLDER_WORKBOOK_DEATH_CALLBACK 1
#endif

namespace kvx {
namespace {

using EReadResult = CTableWorkbookReader::EReadResult;
using Rows = CTableWorkbookReader::Rows;

constexpr qint64 kOlderMostCells = 8LL * 1024 * 1024;

// The child's answer: the result as one byte, then for a read sheet its row count, and for
// each row its cell count and each cell's UTF-8 length and bytes (counts and lengths as
// 32-bit numbers in the machine's order: both ends are this process).
void olderPut(QByteArray &out, quint32 value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

bool olderTake(const QByteArray &in, qsizetype &at, quint32 &value)
{
    if (at < 0 || in.size() - at < qsizetype(sizeof value))
        return false;
    std::memcpy(&value, in.constData() + at, sizeof value);
    at += qsizetype(sizeof value);
    return true;
}

QByteArray olderEncode(EReadResult result, const Rows &rows)
{
    QByteArray out(1, char(result));
    if (result != EReadResult::Read)
        return out;
    olderPut(out, quint32(rows.size()));
    for (const auto &row : rows) {
        olderPut(out, quint32(row.size()));
        for (const QString &cell : row) {
            const QByteArray text = cell.toUtf8();
            olderPut(out, quint32(text.size()));
            out.append(text);
        }
    }
    return out;
}

/// The answer read back; Damaged for one that does not read whole.
EReadResult olderDecode(const QByteArray &in, Rows &rows)
{
    if (in.isEmpty())
        return EReadResult::Damaged;
    const auto result = EReadResult(static_cast<unsigned char>(in[0]));
    if (result != EReadResult::Read)
        return result == EReadResult::TooLarge ? result : EReadResult::Damaged;
    qsizetype at = 1;
    quint32 count = 0;
    if (!olderTake(in, at, count) || count > quint32(CTableWorkbookReader::kMostRows))
        return EReadResult::Damaged;
    Rows read(count);
    for (auto &row : read) {
        quint32 cells = 0;
        if (!olderTake(in, at, cells) || cells > quint32(CTableWorkbookReader::kMostColumns))
            return EReadResult::Damaged;
        row.resize(cells);
        for (QString &cell : row) {
            quint32 length = 0;
            if (!olderTake(in, at, length) || in.size() - at < qsizetype(length))
                return EReadResult::Damaged;
            cell = QString::fromUtf8(in.constData() + at, qsizetype(length));
            at += qsizetype(length);
        }
    }
    if (at != in.size())
        return EReadResult::Damaged;
    rows = std::move(read);
    return EReadResult::Read;
}

bool olderWriteAll(int fd, const QByteArray &bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + at, std::size_t(bytes.size() - at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
    }
    return true;
}

} // namespace

EReadResult COlderWorkbookReader::readHere(const QString &path, Rows &rows)
{
    const QByteArray name = QFile::encodeName(path);
    const void *handle = nullptr;
    const int opened = freexl_open(name.constData(), &handle);
    // The handle is closed on every way out, also after a failed open.
    struct SClose
    {
        const void *handle;
        ~SClose()
        {
            if (handle)
                freexl_close(handle);
        }
    } close{handle};
    unsigned int sheets = 0;
    if (opened != FREEXL_OK ||
        freexl_get_info(close.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
        freexl_select_active_worksheet(close.handle, 0) != FREEXL_OK)
        return EReadResult::Damaged;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(close.handle, &rowCount, &columnCount) != FREEXL_OK)
        return EReadResult::Damaged;
    if (rowCount > unsigned(CTableWorkbookReader::kMostRows) ||
        columnCount > CTableWorkbookReader::kMostColumns ||
        qint64(rowCount) * columnCount > kOlderMostCells)
        return EReadResult::TooLarge;
    Rows read(rowCount);
    for (unsigned int row = 0; row < rowCount; ++row) {
        read[row].resize(columnCount);
        for (unsigned short column = 0; column < columnCount; ++column) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(close.handle, row, column, &cell) != FREEXL_OK)
                return EReadResult::Damaged;
            QString &text = read[row][column];
            switch (cell.type) {
            case FREEXL_CELL_INT:
                text = QString::number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = CTableWorkbookReader::NumberText(cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
                break;
            default:
                break;
            }
        }
    }
    CTableWorkbookReader::Trim(read);
    rows = std::move(read);
    return EReadResult::Read;
}

EReadResult COlderWorkbookReader::Read(const QString &path, Rows &rows)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return EReadResult::Missing;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return EReadResult::Missing;
    }
    if (child == 0) {
        // The child reads, answers and ends at once: no exit handler of the program runs.
#ifdef ZT_OLDER_WORKBOOK_DEATH_CALLBACK
        // A sanitizer's report in the child ends the child alone (a fuzzer's own death
        // callback, inherited, would take the child's fault for one of its input).
        __sanitizer_set_death_callback(+[] { ::_exit(3); });
#endif
        ::close(channel[0]);
        Rows read;
        const EReadResult result = readHere(path, read);
        const bool sent = olderWriteAll(channel[1], olderEncode(result, read));
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    for (;;) {
        const qint64 left = kMostMilliseconds - clock.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd wait{channel[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buffer[65536];
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // the child closed its end
        answer.append(buffer, qsizetype(got));
        if (answer.size() > CTableWorkbookReader::kMostPartBytes * 2) {
            timedOut = true; // an answer past any sheet's size: stopped as a hang is
            break;
        }
    }
    ::close(channel[0]);
    if (timedOut)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return EReadResult::Damaged;
    return olderDecode(answer, rows);
}

} // namespace kvx
