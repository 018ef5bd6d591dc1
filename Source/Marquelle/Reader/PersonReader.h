#pragma once
// ZT4::CPrs: a "person" element read (from the people as the first pass kept them, an
// XmlCompactSection): each field value it holds with the field it names, the
// text look its "valueInfoRef" gives (whose font's code page the text is decoded in) and its
// value by the field's base type: money exactly from its decimal text, numbers as doubles,
// pictures by the file they name (and shown as the photo look they name), any other value as text
// (a link's "text: address" split). The values are applied when the box that names the person is
// made: those of the person's fields to the box's person, the others (formulas, the box's own) to
// the box.

#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XObj.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <cstdint>
#include <vector>

namespace zt::platform {
class XmlCompactSection;
}

namespace kvx {
class CFieldDef;
class CPosition;
class CProject;
}

namespace ZT4 {

class CPht;
class CTxt;
class CUrl;
class CValueRefs;

class CPrs final : public CXml, public kvx::CObj
{
public:
    struct Value
    {
        kvx::CFieldDef *definition = nullptr;
        int base = 0;
        bool ownedByPerson = true;
        QString text;
        QString link;
        bool blank = false; ///< a money or number value the box does not have
        std::int64_t money = 0;
        double amount = 0.0;
        CTxt *look = nullptr;
        CUrl *file = nullptr;
        CPht *photo = nullptr; ///< how a picture value is shown
    };

    /// The numbers of the names a person is read by, in the section it is read from (-1 for a
    /// name it does not hold).
    struct Names
    {
        explicit Names(const zt::platform::XmlCompactSection &people);
        int person, id, fieldValues, fieldTextValue, fieldPhotoValue;
        int fieldDefRef, valueInfoRef, fileInfoRef, amount, blank, filter;
    };

    CPrs()
        : CXml(nullptr)
    {}

    /// Reads the field values of the element `person` of `people` (a value naming no field
    /// read is left out), with what the values' references name asked of `references`.
    void Read(CReadContext &context, CValueRefs &references,
              const zt::platform::XmlCompactSection &people, quint32 person, const Names &names);

    const std::vector<Value> &Values() const { return m_values; }

    /// Sets the values on `box` (its person's fields) through the project's commands.
    void Apply(kvx::CProject &project, kvx::CPosition &box) const;

    /// A money value's decimal text in ten-thousandths; past the money range the smallest
    /// money value; 0 for no number.
    static std::int64_t MoneyOf(const QString &text);

private:
    ~CPrs() override = default;

    std::vector<Value> m_values;
};

} // namespace ZT4
