#pragma once
// Reading the directory names out of a Unix-style "LIST" text, as FTP servers send it:
//   drwxr-xr-x   2 owner    group        4096 Jan 12 10:30 My Folder
// The date is found as three whole fields (month, day, time or year) after the first few
// fields, so that a month abbreviation inside a name ("Marketing") or an owner is never
// taken for the date. Names may hold spaces. Lines of links and other kinds yield nothing.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QList>

namespace sm {

struct FtpListEntry
{
    QByteArray name;
    bool isDirectory = false;
    int month = 0; ///< 0 for January
};

/// The files and directories of a listing, in listing order. Lines may end in "\r\n" or
/// "\n"; the last one needs no line end.
QList<FtpListEntry> parseFtpListing(QByteArrayView listing);

/// The names of the directories in a listing, grouped by the month of their date in
/// calendar order, in listing order within a month.
QList<QByteArray> parseFtpDirectoryNames(QByteArrayView listing);

} // namespace sm
