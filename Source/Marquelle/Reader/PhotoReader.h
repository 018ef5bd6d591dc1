#pragma once
// ZT4::CPht: how a photo is shown, read from a "photoInfo" element (or the built-in one when
// it has none: centred, the aspect ratio kept, 20 by 25 points): the stretch bit, the
// alignment and an absolute size when both of its numbers are other than 0, the rest
// completed from the photos' default.

#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/XmlObject.h"

namespace ZT4 {

class CPht final : public CXml, public kvx::CPictureStyleProp
{
public:
    explicit CPht(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

private:
    ~CPht() override = default;
};

} // namespace ZT4
