#pragma once
// CPredefinedFieldsReader: reads the catalogue of ready-made fields ("predefinedfields.xml"):
// every child element of the document element is one field, in file order: its name is the
// element's text, its value type and category the words of its "Type" and "Category"
// attributes, its hyperlink mark the "Link" attribute ("true" in any case, blanks aside). The
// two words make the field's schema (a money category makes a money field, a picture type a
// picture category, ...). A file that cannot be read gives no fields and one message naming
// the file; an entry that cannot be read ends the list after the entries before it.

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {

class CPredefinedFieldsReader
{
public:
    /// One field of the catalogue.
    struct CPredefinedField
    {
        QString name;
        std::int32_t schema = 0x0101;
        bool hyperlink = false;
    };

    /// Reads `path`; a failure is kept as Error().
    explicit CPredefinedFieldsReader(const QString &path);
    /// Reads catalogue bytes (the tests' and the fuzzer's road); `path` names them in errors.
    CPredefinedFieldsReader(const QByteArray &bytes, const QString &path);

    /// Whether the document and its element were read.
    bool IsValid() const { return m_valid; }
    /// The number of entries; -1 when the file was not read.
    int Count() const { return m_valid ? int(m_fields.size()) + (m_brokenAt >= 0 ? 1 : 0) : -1; }
    /// The entry at `index`; false when it cannot be read.
    bool GetField(int index, CPredefinedField &field) const;
    /// The message of the failure ("...\r\nError=FFFFFFFF"); empty when the file was read.
    const QString &Error() const { return m_error; }
    /// The message of the entry that ended the list; empty when none did.
    const QString &EntryError() const { return m_brokenText; }

    /// The type number (1 text, 4 number, 5 picture, 6 date) of a "Type" word.
    static int TypeOfWord(const QString &word);
    /// The category number (1 general ... 13 e-mail) of a "Category" word.
    static int CategoryOfWord(const QString &word);
    /// The schema of a type and a category: a money or percentage category makes a money
    /// field, a person's name a name field, a picture type the picture category, a date type
    /// the date category, a number type the number category (and that category a number).
    static std::int32_t SchemaOf(int type, int category);
    /// Whether a "Link" value marks a hyperlink.
    static bool IsLinkWord(const QString &value);

private:
    void read(const QByteArray &bytes);
    void fail(const QString &text, std::uint32_t code);

    QString m_path;
    std::vector<CPredefinedField> m_fields;
    int m_brokenAt = -1;
    QString m_brokenText;
    QString m_error;
    bool m_valid = false;
};

} // namespace kvx
