#include "Tessarin/Boxes/ZTBoxPaintKeep.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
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

const CBoxStyle &CZTBoxPaintKeep::RecordGeometry(const CZTGroupBox *box, std::uint32_t epoch)
{
    if (!m_geometry || epoch == 0 || epoch != m_geometryEpoch) {
        XPropAuto<CBoxStyleProp> style(CBoxStyle::mShape | CBoxStyle::mBorderStyle |
                                       CBoxStyle::mOuterFigure);
        if (XChPosition *position = box->GetRecord())
            if (CDataUnknown *object = position->AsDataUnknown())
                object->GetProp(&style, true);
        m_geometry.emplace(style);
        m_geometryEpoch = epoch;
    }
    return *m_geometry;
}

} // namespace kvx
