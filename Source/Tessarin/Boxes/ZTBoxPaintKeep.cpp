#include "Tessarin/Boxes/ZTBoxPaintKeep.h"

#include "Tessarin/Elements/ZTGroupBox.h"

namespace kvx {

const CZTBoxStyle &CZTBoxPaintKeep::Style(const CZTGroupBox *box, std::uint32_t epoch)
{
    if (!m_style || epoch == 0 || epoch != m_epoch) {
        m_style.emplace(box, false);
        m_epoch = epoch;
    }
    return *m_style;
}

} // namespace kvx
