#pragma once
// Stands for the satellite resource libraries, LoadString over a module's string
// table and the localisation library's "LoadResExtDLL". Each library of the system
// registers its English texts by id under its own name; a lookup asks for (library,
// id). Other languages come from Qt translation files (<library>_<lang>.qm in
// share/zentrel/translations/): a translation is looked up with the library name as
// context and the English text as source, so translators work from the English text.
// When no translation file is loaded, or it lacks a text, the English text answers.
// Safe to use from any thread.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <cstdint>
#include <initializer_list>
#include <span>

namespace zt::platform {

/// One text of a library's table: its id and its English text (UTF-8).
struct StringEntry
{
    uint32_t id;
    const char *text;
};

/// Adds (or replaces) texts of a library's table. An empty library name or an entry
/// without text is ignored.
void registerStrings(const QString &library, std::span<const StringEntry> entries);
void registerStrings(const QString &library, std::initializer_list<StringEntry> entries);

/// Registers a library's table at load time: a static object in the library.
struct StringTableRegistration
{
    StringTableRegistration(const char *library, std::initializer_list<StringEntry> entries);
};

/// The ids to which two load-time registrations of one library gave different texts (the
/// later text replaced the earlier, which one depends on the load order), each as
/// 'library id: "first" / "second"'; empty when there are none.
QStringList stringTableClashes();

/// True when the library's table holds the id.
bool hasString(const QString &library, uint32_t id);

/// LoadString: the text of (library, id) in the loaded language, else in English;
/// empty when the table has no such id.
QString loadString(const QString &library, uint32_t id);

/// The English text of (library, id), whatever language is loaded; empty when unknown.
QString englishString(const QString &library, uint32_t id);

/// share/zentrel/translations/ (with a trailing "/").
QString translationsFolder();

/// A library name or language code usable in a translation file name: letters,
/// digits, "_" and "-" only, 1 to 64 characters. Anything else could reach out of
/// the translations folder, so it is refused.
bool isSafeTranslationName(QStringView name);

/// Loads <folder>/<library>_<langCode>.qm for the library, replacing any translation
/// loaded before. English ("en", or an empty code) needs no file: the translation is
/// dropped and the result is true. False, with the earlier state kept, when a name is
/// unsafe or the file is missing or not a translation file.
bool loadTranslations(const QString &library, const QString &langCode,
                      const QString &folder = translationsFolder());

/// The same for the language the user interface runs in (the localisation file's).
bool loadTranslationsForCurrentLanguage(const QString &library);

/// Drops the library's translation: its texts answer in English again.
void unloadTranslations(const QString &library);

/// The language of the library's loaded translation; empty when it answers in English.
QString translationLanguage(const QString &library);

} // namespace zt::platform
