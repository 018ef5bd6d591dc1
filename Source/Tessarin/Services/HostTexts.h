#pragma once

// CHostTexts: the host services' formatted texts (ZIP codes, phone and social security
// numbers, e-mail addresses) and picture references (local files, URLs, paths relative to the
// program's folder; "\" and "/" both separate folders). Static members only; nothing is kept
// between calls.

#include <QtCore/QString>

namespace kvx {

class CHostTexts
{
public:
    /// The kinds of picture reference ParsePicture tells apart.
    enum EImgStgType : int { istNone = 0, istFile = 1, istUrl = 2 };

    /// The text of a field of `kind`: 2 ZIP code (five digits, zeros in front), 3 ZIP+4 code
    /// (nine digits, "-" before the last four), 4 phone number ((123)456-7890, 123-4567; 20
    /// digits or more become "#"), 5 social security number (123-45-6789), 13 e-mail address
    /// (the digits as they stand). A text holding anything but digits, blanks and control
    /// characters, or no digit, stays as it is; any other kind too.
    static QString FormatText(const QString &text, int kind);

    /// The picture reference `reference` into `out`: a file URL as its local path (istFile),
    /// any other URL unchanged (istUrl); else a reference longer than four characters as a
    /// file, one that begins with "./", ".\", "/" or "\" (not two of them) below the program's
    /// folder. istNone when `out` is empty.
    static EImgStgType ParsePicture(const QString &reference, QString &out);

    /// `relative` joined to the folder of the running program, with one separator between.
    static QString ProgramRelativePath(const QString &relative);
    /// The same below a given folder (the program's for ProgramRelativePath).
    static QString JoinFolder(const QString &folder, const QString &relative);
};

} // namespace kvx
