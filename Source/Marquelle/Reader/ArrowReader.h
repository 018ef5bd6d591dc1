#pragma once
// ZT4::CArw: an arrow head read from an "arrowInfo" element: a head (kind 1) of the height,
// length and offset it gives, a number absent or not parsed 0; without an element, no head
// (kind 0). Line readers copy it into their ends.

#include "Corvalin/Styles/LineStyle.h"
#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XObj.h"

namespace ZT4 {

class CArw final : public CXml, public kvx::CObj
{
public:
    explicit CArw(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

    const kvx::CArrowSpec &Arrow() const { return m_arrow; }

private:
    ~CArw() override = default;

    kvx::CArrowSpec m_arrow;
};

} // namespace ZT4
