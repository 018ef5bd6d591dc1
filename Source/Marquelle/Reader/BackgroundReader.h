#pragma once
// ZT4::CBck: a box fill read from a "backgroundInfo" element (or the built-in white fill when
// it has none): its kind, alignment, colours and gradient words, and the model picture of its
// texture or picture file. A texture whose file gives no picture becomes no fill; a picture
// fill without one becomes its colour (or no fill for the colour "none"). Only the fill of
// the box style is given; box styles complete themselves from it.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/XmlObject.h"

namespace ZT4 {

class CBck final : public CXml, public kvx::CPropT<kvx::CBoxStyle, 0>
{
public:
    explicit CBck(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

private:
    ~CBck() override = default;
    void readPicture(CReadContext &context, const char *reference);
};

} // namespace ZT4
