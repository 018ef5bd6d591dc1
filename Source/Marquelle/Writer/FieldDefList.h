#pragma once
// ZT4_WRITE::CFieldDefList: the field definitions a document holds, each written once, as a
// "fieldDef" of the fieldDefs section, in the order of first reference ("FldDef_" and the
// model identifier): its identifier, its type word and, for money and number fields, its
// number format. They are written once every text look is collected, their names in the code page of
// the document's character set (the font character set other than 0 that most text looks
// use, the smallest on a tie), which is the one a reader decodes every field name with.

#include "Marquelle/Writer/RecordList.h"
#include "Marquelle/Writer/TextRecord.h"

#include <QtCore/QString>

#include <cstdint>
#include <set>
#include <vector>

struct _xmlNode;

namespace kvx {
class CFieldDef;
class XObj;
}
namespace ZT4 {
class CBodyWriter;
}

namespace ZT4_WRITE {

class CFieldDefList
{
public:
    /// The reference of a definition: "FldDef_" and its model identifier.
    static QString Reference(std::int32_t identifier);
    /// The type word of a definition: "link" for a link field that holds no pictures,
    /// "amount" for money and numbers (and computed ones), then by the type code.
    static QString TypeWord(std::int32_t typeCode, bool link);
    /// The document's character set among the text looks collected; 0 when none has one.
    static std::int32_t DocumentCharSet(const CRecordList<ChCopTextInfo> &texts);

    /// The reference of a definition, which is written at the place of its first reference;
    /// a money or number field collects its number format now.
    QString Refer(ZT4::CBodyWriter &writer, kvx::CFieldDef &definition);
    /// Writes every definition referred to into `section`, in the order of first reference,
    /// with its name as bytes in `codePage` (Ascii85 text marked "A85"; none for a name
    /// without bytes); false when a step of the document model failed.
    bool WriteAll(ZT4::CBodyWriter &writer, _xmlNode *section, const QString &indent,
                  unsigned codePage) const;

    /// Adds to `out`, in the order of first reference, every definition whose name does not
    /// come back whole from its bytes in `codePage`.
    void CollectUnheld(unsigned codePage, std::vector<kvx::XObj *> &out) const;

    bool Contains(std::int32_t identifier) const { return m_known.count(identifier) != 0; }
    std::size_t Size() const { return m_written.size(); }

private:
    struct Written
    {
        kvx::CFieldDef *definition;
        std::int32_t identifier;
        QString amountReference;
    };
    std::vector<Written> m_written;
    std::set<std::int32_t> m_known;
};

} // namespace ZT4_WRITE
