#pragma once
// ZT4::CTxt: a text look read from a "textInfo" element (or the built-in one when it has
// none): its shadow, size, style words, word wrap, alignment and colour, its font's face name
// and character set, the rest completed from the texts' default. It also carries two values
// for other sections: the name format of person names (taken from the texts' default, which
// reads it from its element's "typeFormat") and the show-label flag.

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Marquelle/Reader/ShadowReader.h"
#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace ZT4 {

class CTxt final : public CXml, public kvx::CPropT<kvx::CTextStyle, 4>
{
public:
    explicit CTxt(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;
    /// The default reads the name format of its element's "typeFormat".
    void ReadAsDefault(CReadContext &context) override;

    CShd *Shadow() const { return m_shadow.Get(); }
    std::int32_t NameFormat() const { return m_nameFormat; }
    bool ShowLabel() const { return m_showLabel != 0; }

    /// The name format a "typeFormat" text stands for (exactly, with letter case); 0 for none.
    static std::int32_t NameFormatOf(const QString &name);

private:
    ~CTxt() override = default;

    kvx::XPtr<CShd> m_shadow;
    std::int32_t m_nameFormat = 0;
    std::uint8_t m_showLabel = 0;
};

} // namespace ZT4
