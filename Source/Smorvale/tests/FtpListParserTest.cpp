#include "Smorvale/Ftp/FtpListParser.h"
#include "Smorvale/Ftp/SslFtp.h"

#include <gtest/gtest.h>

using sm::parseFtpDirectoryNames;

namespace {

struct FtpListRow
{
    const char *listing;
    QList<QByteArray> names;
    const char *why;
};

const FtpListRow kFtpListRows[] = {
    {"drwxr-xr-x   2 owner group 4096 Jan 12 10:30 My Folder\r\n",
     {"My Folder"},
     "a name with an inner space"},
    {"-rw-r--r--   1 owner group  512 Jan 12 10:30 notes.txt\r\n", {}, "a file yields nothing"},
    {"lrwxrwxrwx   1 owner group    9 Jan 12 10:30 link -> there\r\n", {}, "a link yields nothing"},
    {"drwxr-xr-x   2 owner group 4096 Feb  3 10:30 Marketing\r\n",
     {"Marketing"},
     "a month inside the name is not the date, and the entry comes once"},
    {"drwxr-xr-x   2 Mar   Decem 4096 Jun  3  2019 Archive\r\n",
     {"Archive"},
     "an owner spelt like a month, and a year in place of the time"},
    {"drwxr-xr-x   2 owner group 4096 May  1 08:00 last",
     {"last"},
     "a last line without a line end"},
    {"drwxr-xr-x 2 o g 1 Jan 1 10:30 a\ndrwxr-xr-x 2 o g 1 Jan 1 10:30 b\n",
     {"a", "b"},
     "lines ending in a bare line feed"},
    {"drwxr-xr-x 2 o g 1 Oct 9 10:30 late\r\ndrwxr-xr-x 2 o g 1 Feb 9 10:30 early\r\n"
     "drwxr-xr-x 2 o g 1 Oct 1 10:30 later\r\n",
     {"early", "late", "later"},
     "grouped by month in calendar order, stable within one"},
    {"total 12\r\ndrwxr-xr-x 2 o g 1 Jan 1 10:30 \r\ndrwxr-xr-x 2 o g Jan\r\n",
     {},
     "a summary line, an empty name and a cut line"},
    {"drwxr-xr-x 2 o g 1 Jan 99 10:30 x\r\ndrwxr-xr-x 2 o g 1 Jan 9 10:3 y\r\n",
     {},
     "no valid day, no valid time"},
    {"", {}, "an empty listing"},
};

} // namespace

TEST(FtpListParser, ReadsDirectoryNamesFromTheDateOn)
{
    for (const FtpListRow &row : kFtpListRows)
        EXPECT_EQ(parseFtpDirectoryNames(row.listing), row.names) << row.why;
}

TEST(FtpListParser, ClientAppendsToTheGivenList)
{
    QList<QByteArray> names{"kept"};
    EXPECT_TRUE(sm::CSslFtp::ParseListResponse("drwxr-xr-x 2 o g 1 Jan 1 10:30 new\r\n", names));
    EXPECT_EQ(names, (QList<QByteArray>{"kept", "new"}));
}

TEST(FtpListParser, ListingKeepsFilesAndOrder)
{
    const QList<sm::FtpListEntry> entries = sm::parseFtpListing(
        "drwxr-xr-x 2 o g 1 Oct 9 10:30 dir\r\n-rw-r--r-- 1 o g 7 Feb 9 10:30 a file\r\n");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].name, "dir");
    EXPECT_TRUE(entries[0].isDirectory);
    EXPECT_EQ(entries[0].month, 9);
    EXPECT_EQ(entries[1].name, "a file");
    EXPECT_FALSE(entries[1].isDirectory);
}
