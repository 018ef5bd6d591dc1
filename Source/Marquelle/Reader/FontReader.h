#pragma once
// ZT4::CFnt: a font read from a "fontInfo" element (or the built-in Arial in the ansi set when
// it has none): the face name, cut to 31 characters, and the character set by name, the rest
// completed from the fonts' default.

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Marquelle/Reader/XmlObject.h"

namespace ZT4 {

class CFnt final : public CXml, public kvx::CPropT<kvx::CTextStyle, 4>
{
public:
    explicit CFnt(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

private:
    ~CFnt() override = default;
};

} // namespace ZT4
