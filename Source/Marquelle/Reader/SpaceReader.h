#pragma once
// ZT4::CSpc: the spacing around a box read from a "spaceInfo" element (or the built-in one
// when it has none: 11/72 inch above, below, beside and between groups, 7/72 inch between
// rows, a least box of 0.625 by 0.125 inch): the five spacings that are 0 or more, the rest
// completed from the spaces' default, the least box size and the widest the box may grow
// (none where neither the element nor the default names it).

#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/XmlObject.h"

namespace ZT4 {

class CSpc final : public CXml, public kvx::CSpacingStyleProp
{
public:
    explicit CSpc(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

    double MinWidth() const { return m_minWidth; }
    double MinHeight() const { return m_minHeight; }
    /// The widest the box may grow; negative when the document does not say.
    double MaxWidth() const { return m_maxWidth; }

private:
    ~CSpc() override = default;

    double m_minWidth = 0.0;
    double m_minHeight = 0.0;
    double m_maxWidth = -1.0;
};

} // namespace ZT4
