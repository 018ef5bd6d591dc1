#pragma once
// CTableTemplate: a table export's choices kept in a table template file (".ztt"), an ini file
// of the sections "metadata" (format, number of fields, header row, reporting relationship,
// scope, manager field), "labels" (the fields in order) and "keyorders" (the sort keys). Our
// files are UTF-8 ("CF_UTF8"); files of the code page ("CF_TEXT") and UTF-8 files without a
// byte-order mark read as well. Every template read is written again as a file that reads the
// same: a value is put in quotes where the ini layer would take blanks or a pair of quotes
// around it away, and a file whose values hold a line break, which an ini line cannot, says
// "escaped=1" in its metadata and escapes "\", a carriage return and a line feed in every
// value ("\\", "\r", "\n"); a file without that key reads its values as they stand. A value
// holds at most 1023 characters.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace kvx {

class CTableTemplate
{
public:
    /// The reporting relationship: none, based on a field, generated position ids.
    enum EReporting : int { reportingOff = 0, reportingBasedOn = 1, reportingPositionIds = 2 };

    QStringList labels;
    bool headers = false;
    int reporting = reportingOff;
    int apply = 0;
    QString manager;
    /// The sort keys the file gives (each only after the keys before it), with their
    /// directions; a key the file does not give is none.
    std::optional<QString> keys[3];
    bool ascending[3] = {true, true, true};

    /// Writes the file anew (a former file of that name goes); false when it cannot be written.
    bool Write(const QString &path) const;
    /// Reads the file; false when it cannot be read (the template is then empty).
    bool Read(const QString &path);
};

} // namespace kvx
