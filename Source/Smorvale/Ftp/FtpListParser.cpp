#include "FtpListParser.h"

#include <algorithm>
#include <array>

namespace sm {

namespace {

struct FtpListField
{
    qsizetype begin;
    qsizetype end;
};

constexpr std::array<const char *, 12> kFtpListMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Fields before the date: permissions, links, owner and size at least (group is optional).
constexpr int kFtpListFieldsBeforeDate = 3;

bool ftpListAllDigits(QByteArrayView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int ftpListMonthIndex(QByteArrayView field)
{
    for (int i = 0; i < int(kFtpListMonths.size()); ++i) {
        if (field == QByteArrayView(kFtpListMonths[i]))
            return i;
    }
    return -1;
}

bool ftpListIsDay(QByteArrayView field)
{
    if (field.size() > 2 || !ftpListAllDigits(field))
        return false;
    const int day = field.toInt();
    return day >= 1 && day <= 31;
}

// "10:30" (this year) or "2019" (an older date).
bool ftpListIsTimeOrYear(QByteArrayView field)
{
    const qsizetype colon = field.indexOf(':');
    if (colon < 0)
        return field.size() == 4 && ftpListAllDigits(field);
    return colon >= 1 && colon <= 2 && field.size() - colon == 3 &&
           ftpListAllDigits(field.first(colon)) && ftpListAllDigits(field.sliced(colon + 1));
}

// The fields of a line, split at runs of spaces, up to the count needed to find the date.
QList<FtpListField> ftpListFields(QByteArrayView line, qsizetype maxFields)
{
    QList<FtpListField> fields;
    qsizetype pos = 0;
    while (pos < line.size() && fields.size() < maxFields) {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        if (pos == line.size())
            break;
        const qsizetype begin = pos;
        while (pos < line.size() && line[pos] != ' ')
            ++pos;
        fields.append({begin, pos});
    }
    return fields;
}

// The entry of a file or directory line; false for any other line.
bool ftpListLineEntry(QByteArrayView line, FtpListEntry &entry)
{
    if (line.isEmpty() || (line.front() != 'd' && line.front() != '-'))
        return false;
    // Enough fields for the longest usual form (nine) plus a few owners with odd shapes.
    const QList<FtpListField> fields = ftpListFields(line, 12);
    auto field = [&](qsizetype i) {
        return line.sliced(fields[i].begin, fields[i].end - fields[i].begin);
    };
    for (qsizetype i = kFtpListFieldsBeforeDate; i + 2 < fields.size(); ++i) {
        const int month = ftpListMonthIndex(field(i));
        if (month < 0 || !ftpListIsDay(field(i + 1)) || !ftpListIsTimeOrYear(field(i + 2)))
            continue;
        // The name starts after the one space that follows the time or year.
        const qsizetype nameBegin = fields[i + 2].end + 1;
        if (nameBegin >= line.size())
            return false;
        entry.name = line.sliced(nameBegin).toByteArray();
        entry.isDirectory = line.front() == 'd';
        entry.month = month;
        return true;
    }
    return false;
}

} // namespace

QList<FtpListEntry> parseFtpListing(QByteArrayView listing)
{
    QList<FtpListEntry> entries;
    qsizetype start = 0;
    while (start < listing.size()) {
        qsizetype end = listing.indexOf('\n', start);
        const qsizetype next = end < 0 ? listing.size() : end + 1;
        if (end < 0)
            end = listing.size();
        QByteArrayView line = listing.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        FtpListEntry entry;
        if (ftpListLineEntry(line, entry))
            entries.append(std::move(entry));
        start = next;
    }
    return entries;
}

QList<QByteArray> parseFtpDirectoryNames(QByteArrayView listing)
{
    QList<FtpListEntry> entries = parseFtpListing(listing);
    entries.removeIf([](const FtpListEntry &entry) { return !entry.isDirectory; });
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const FtpListEntry &a, const FtpListEntry &b) { return a.month < b.month; });
    QList<QByteArray> names;
    names.reserve(entries.size());
    for (FtpListEntry &entry : entries)
        names.append(std::move(entry.name));
    return names;
}

} // namespace sm
