#pragma once

// Person names as typed or imported, one free text: first, middle and last name and suffix in
// this order, or the last name, a comma and the other parts, with particles such as "van" or
// "de la" kept with the last name. DecodeZtxName splits such a text into its four parts;
// ZtxFormatName rewrites it in one of the 62 name formats that name fields, reports, sorting
// and the host's FormatName and CompareNames use.

#include <QString>

namespace formatname {

/// The first and the last of the name formats.
inline constexpr long firstNameFormat = 1;
inline constexpr long lastNameFormat = 62;
/// The format by which names are compared.
inline constexpr long comparedNameFormat = 15;

/// Splits `name` into its parts (any may come out empty): one word is the last name, two are
/// first and last name, three first, middle and last name, and the words after the third
/// make the suffix. A particle joins the word after it ("van Beethoven", "de los Santos",
/// "St.John"); a comma after the first part puts the parts after it in front of it
/// ("Smith, John Paul" is John, Paul, Smith).
void DecodeZtxName(const QString &name, QString &first, QString &middle, QString &last,
                   QString &suffix);

/// Rewrites `name` in the name format `format` (1 to 62): every word capitalised (a word in
/// capitals is put in lower case after its first letter, a word with a lower-case letter after
/// its first keeps the rest), split, and put together from its parts, initials and the last
/// name in capitals as the format says. An empty name or any other code leaves it unchanged.
void ZtxFormatName(QString &name, long format);

} // namespace formatname
