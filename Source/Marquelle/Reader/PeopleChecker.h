#pragma once
// ZT4::CPeopleChecker: the people section of a chart document checked as the first pass of the
// read streams it, in place of the schema validator's check of it (the bulk of a large
// document, and the dearest part of the validator's work), accepting exactly what the
// installed schema's people part accepts: "people" holds "person" elements (an "id" each), a person
// at most one "fieldValues", the list text values ("fieldDefRef", "valueInfoRef", "blank" any text,
// "amount" a number, "filter" "A85"; any text) and photo values ("fieldDefRef",
// "fileInfoRef", "valueInfoRef"; no content) in any number and order, white space between the
// elements, no other attribute. An attribute of the schema instance namespace, which may name a
// type or nil, is left to the schema (the verdict is then Undecided).

#include "Platform/Xml/XmlSectionChecker.h"

#include <cstdint>
#include <vector>

namespace ZT4 {

class CPeopleChecker final : public zt::platform::XmlSectionChecker
{
public:
    CPeopleChecker();

    bool startElement(const unsigned char *name, const unsigned char *uri, int attributeCount,
                      const unsigned char **attributes, int line) override;
    bool text(const unsigned char *text, int length, bool cdata, int line) override;
    void endElement() override;

    Verdict verdict() const override;
    QString error() const override { return m_error; }

    /// Whether [begin, end) is a number as the schema's xs:double takes it (white space before
    /// it, and after it unless it is NaN or INF; digits with or without a point and an
    /// exponent whose digits may be missing, as libxml2 reads it).
    static bool IsSchemaDouble(const unsigned char *begin, const unsigned char *end);

private:
    /// What an open element is in the section's grammar.
    enum class EKind : std::uint8_t { people, person, values, textValue, photoValue, refused };

    struct SOpen
    {
        EKind kind;
        bool valuesSeen; ///< a person's value list has been met
    };

    /// Which element `name` in `uri` is inside `parent`; refused when it may not be there.
    EKind ChildKind(const SOpen &parent, const unsigned char *name, const unsigned char *uri);
    void CheckAttributes(EKind kind, const unsigned char *name, int attributeCount,
                         const unsigned char **attributes, int line);
    void Refuse(const char *element, const QString &what, int line);

    std::vector<SOpen> m_open;
    QString m_error;
    bool m_refused = false;
    bool m_undecided = false;
};

} // namespace ZT4
