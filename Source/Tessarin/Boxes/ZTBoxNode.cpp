// A box node's state: its rare state made at its first use. The list of record boxes of a box
// without any is the box's (ZTBox.cpp); a change of what its measuring left is told to its
// chart's measuring order beside the measuring (ZTBoxMeasureAsTraced.cpp).

#include "Tessarin/Boxes/ZTBoxNode.h"

namespace kvx {

CZTBoxNode::~CZTBoxNode() = default;

SZTBoxRareState &CZTBoxNode::rare()
{
    if (!m_rare) {
        m_rare = std::make_unique<SZTBoxRareState>();
        m_subclassBytes[0] |= rareMade;
    }
    return *m_rare;
}

} // namespace kvx
