#pragma once
// ZT4::CPersonWriter: the "person" element of one written box in the people section: every
// field the chart shows, in the project's order of its field definitions, by the value's base
// type: money and numbers as an "amount" (or "blank" when the box has none), pictures by their
// file and photo records, any other value as its display text ("text: address" for a link) in
// the code page of the value's font, Ascii85 in one CDATA section. Each value names its text
// look (font, shadow, show-label flag of the box's layout) in "valueInfoRef". A value that
// code page cannot hold whole is remembered for the save check.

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
    /// A field of the project as every person writes it.
    struct Field
    {
        kvx::CFieldDef *definition;
        int base;
        bool link;
    };

    CBodyWriter &m_writer;
    std::vector<Field> m_fields;
    std::vector<kvx::XObj *> m_unheld;
};

} // namespace ZT4
