#pragma once
// ZT4::CFld: a field definition read from a "fieldDef" element into the project: made under
// the element's "uid" (a fresh identifier without one), named with the element's text in the
// code page of the document's character set, typed by its "type" word (a field named "title"
// in any letter case that is no name field becomes a title field), and given the value format
// its "valueInfoRef" names: the money or number format of an amount (an amount whose format
// is money becomes a money field), the look of a photo, or a text look with its shadow and,
// for a name field, its name format. The formula an amount format carries is kept as bytes:
// the field-definition table applies it once every definition exists.

#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>

namespace kvx {
class CFieldDef;
}

namespace ZT4 {

class CFld final : public CXml, public kvx::CFieldDefStyleProp
{
public:
    /// The notice of a field without a name.
    static constexpr int namelessCode = 16;
    static const QString &NamelessText();

    explicit CFld(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

    /// The definition made in the project; none before Read or when the project refused it.
    kvx::CFieldDef *Definition() const { return m_definition.Get(); }
    /// Whether the definition was read as a name field.
    bool IsNameField() const;
    /// The formula bytes of the field's amount format; empty when it has none.
    const QByteArray &FormulaBytes() const { return m_formula; }

private:
    ~CFld() override = default;

    kvx::XPtr<kvx::CFieldDef> m_definition;
    QByteArray m_formula;
};

} // namespace ZT4
