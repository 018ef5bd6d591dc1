// Feeds arbitrary bytes to the reader of FTP directory listings. Besides the sanitizers, it
// checks what callers rely on: every entry has a name that stands in the listing on one
// line, the directory names are the listing's directories grouped by month, and entries
// written back in the usual form read back the same.

#include "Smorvale/Ftp/FtpListParser.h"

#include <algorithm>
#include <cstdlib>

namespace {

void checkFtpListing(bool condition)
{
    if (!condition)
        std::abort();
}

const char *const kFuzzMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<sm::FtpListEntry> entries = sm::parseFtpListing(input);

    checkFtpListing(entries.size() <= input.count('\n') + 1);
    QList<sm::FtpListEntry> directories;
    for (const sm::FtpListEntry &entry : entries) {
        checkFtpListing(!entry.name.isEmpty());
        checkFtpListing(!entry.name.contains('\n'));
        checkFtpListing(input.contains(entry.name));
        checkFtpListing(entry.month >= 0 && entry.month < 12);
        if (entry.isDirectory)
            directories.append(entry);
    }

    std::stable_sort(
        directories.begin(), directories.end(),
        [](const sm::FtpListEntry &a, const sm::FtpListEntry &b) { return a.month < b.month; });
    const QList<QByteArray> names = sm::parseFtpDirectoryNames(input);
    checkFtpListing(names.size() == directories.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        checkFtpListing(names[i] == directories[i].name);

    QByteArray written;
    for (const sm::FtpListEntry &entry : entries) {
        written += entry.isDirectory ? "drwxr-xr-x" : "-rw-r--r--";
        written += "   2 owner group 4096 ";
        written += kFuzzMonths[entry.month];
        written += " 12 10:30 " + entry.name + "\r\n";
    }
    const QList<sm::FtpListEntry> again = sm::parseFtpListing(written);
    checkFtpListing(again.size() == entries.size());
    for (qsizetype i = 0; i < again.size(); ++i) {
        checkFtpListing(again[i].name == entries[i].name);
        checkFtpListing(again[i].isDirectory == entries[i].isDirectory);
        checkFtpListing(again[i].month == entries[i].month);
    }
    return 0;
}
