#pragma once
// ZT4::CShd: a shadow read from a "shadowInfo" element (or the built-in shadow when it has
// none): the style by name, the signed offsets turned into magnitudes and a direction (an
// offset beyond 100 either way, or absent, stands for 1/18 of its sign), the two colours, the
// rest completed from the shadows' default.

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Marquelle/Reader/XmlObject.h"

namespace ZT4 {

class CShd final : public CXml, public kvx::XPropT<kvx::CShadowStyle>
{
public:
    explicit CShd(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

    /// The style a name stands for; 0 for any other text.
    static std::int32_t StyleOfName(const QString &name);

private:
    ~CShd() override = default;
};

} // namespace ZT4
