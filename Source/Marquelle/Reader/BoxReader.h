#pragma once
// ZT4::CBox: a box outline read from a "boxInfo" element (or the built-in one when it has
// none: a single solid black border around a rectangle): its shadow, shape, border, border
// colour and pen, and its fill from the background it names or from a plain colour, the rest
// completed from the boxes' default. A border or pen word outside the format's words leaves
// that value to the default.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/ShadowReader.h"
#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace ZT4 {

class CBox final : public CXml, public kvx::CPropT<kvx::CBoxStyle, 0>
{
public:
    explicit CBox(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

    CShd *Shadow() const { return m_shadow.Get(); }

    /// The shape a word stands for: 1 for any text outside the format's words.
    static std::int32_t ShapeOfName(const QString &name);
    /// The border kind of a word of the format; false for any other text.
    static bool BorderOfName(const QString &name, std::int32_t &border);

private:
    ~CBox() override = default;

    kvx::XPtr<CShd> m_shadow;
};

} // namespace ZT4
