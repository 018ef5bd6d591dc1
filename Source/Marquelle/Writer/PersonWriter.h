#pragma once
// ZT4::CPersonWriter: the "person" element of one written box in the people section: every
// field the chart shows, in the project's order of its field definitions, by the value's base
// type: money and numbers as an "amount" (or "blank" when the box has none), pictures by their
// file and photo records, any other value as its display text ("text: address" for a link) in
// the code page of the value's font, Ascii85 in one CDATA section. Each value names its text
// look (font, shadow, show-label flag of the box's layout) in "valueInfoRef". A value that
// code page cannot hold whole is remembered for the save check. When the body writer streams
// its people, a person goes out as its bytes, the markup the tree's save would write.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

struct _xmlNode;

namespace kvx {
class CFieldDef;
class CPosition;
class XObj;
class XProject;
}
namespace kvxl6 {
class ILSBoxLayout;
}

namespace ZT4 {

class CBodyWriter;
class PersonWriterMarkup;

class CPersonWriter
{
public:
    /// Numbers past this magnitude are written as 1e16.
    static constexpr double largestAmount = 1e15;
    static constexpr double clampedAmount = 1e16;

    CPersonWriter(CBodyWriter &writer, kvx::XProject *project);

    /// Writes the person of `box` with the number `number` into `people`; false when a step of
    /// the document model fails.
    bool Write(_xmlNode *people, kvx::CPosition &box, int number, const QString &indent,
               kvxl6::ILSBoxLayout *layout);

    /// The field values met whose text their code page could not hold whole.
    const std::vector<kvx::XObj *> &Unheld() const { return m_unheld; }

    /// The "amount" text of a money value and of a number.
    static QString MoneyText(std::int64_t tenThousandths);
    static QString NumberText(double value);

private:
    /// What one value of a person writes: its element's attributes and content.
    struct Value
    {
        bool photo = false;
        QString reference; ///< fieldDefRef
        QString look;      ///< valueInfoRef (a photo's only with its picture)
        QString file;      ///< fileInfoRef of a photo
        QString amount;
        bool blank = false;
        QByteArray encoded; ///< the text's bytes in Ascii85
    };

    /// The person of the values gathered, into the tree; false when a step failed.
    bool writeTree(_xmlNode *people, const QString &id, const QString &indent);
    /// The same person as the bytes the tree's save writes; false when one of its texts needs
    /// more than plain markup (the identifiers, amounts and Ascii85 texts it writes never do).
    bool writeBytes(QByteArray &bytes, const QString &id, const QString &indent) const;
    bool writeMarkup(PersonWriterMarkup &out, const QString &id, qsizetype indent) const;

    /// The text look a field shows in the boxes that take it from one design of one chart.
    struct DesignLook
    {
        const void *chart;
        const void *design;
        QString look; ///< valueInfoRef
        std::int32_t fontCharSet;
    };

    /// A field of the project as every person writes it.
    struct Field
    {
        kvx::CFieldDef *definition;
        int base;
        bool link;
        QString reference; ///< once the field was referred to
        std::vector<DesignLook> designLooks;
    };

    CBodyWriter &m_writer;
    std::vector<Field> m_fields;
    std::vector<kvx::XObj *> m_unheld;
    std::vector<Value> m_values;
};

} // namespace ZT4
