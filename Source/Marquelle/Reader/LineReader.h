#pragma once
// ZT4::CLin: a line look read from a "lineInfo" element (or the built-in line when it has
// none: solid, black, 1/144 inch, no heads): its shadow, direction, pen style, width, colour
// and arrow heads, the rest completed from the lines' default. A pen style word outside the
// format's words leaves the pen style to the default.

#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/ShadowReader.h"
#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace ZT4 {

class CLin final : public CXml, public kvx::CPropT<kvx::CLineStyle, 2>
{
public:
    explicit CLin(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

    CShd *Shadow() const { return m_shadow.Get(); }

    /// The pen style of a word of the format; false for any other text.
    static bool PenStyleOfName(const QString &name, std::int32_t &penStyle);

private:
    ~CLin() override = default;

    kvx::XPtr<CShd> m_shadow;
};

} // namespace ZT4
