#pragma once

// The property types of the kinds whose style classes the engine has so far, by kind id.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"

namespace kvx {

using CBoxStyleProp = CPropT<CBoxStyle, xpBoxStyle>;
using CBoxShadowProp = CPropT<CShadowStyle, xpBoxShadow>;
using CLineStyleProp = CPropT<CLineStyle, xpLineStyle>;
using CLineShadowProp = CPropT<CShadowStyle, xpLineShadow>;
using CTextStyleProp = CPropT<CTextStyle, xpTextStyle>;
using CTextShadowProp = CPropT<CShadowStyle, xpTextShadow>;
using CFieldDefStyleProp = CPropT<CFieldDefStyle, xpFieldDefStyle>;
using CLSHorzLineProp = CPropT<CLineStyle, xpLSHorzLine>;
using CLSVertLineProp = CPropT<CLineStyle, xpLSVertLine>;
using CTextStyle2Prop = CPropT<CTextStyle, xpTextStyle2>;
using CReportText1Prop = CPropT<CTextStyle, xpReportText1>;
using CReportText2Prop = CPropT<CTextStyle, xpReportText2>;
using CReportText3Prop = CPropT<CTextStyle, xpReportText3>;
using CReportText4Prop = CPropT<CTextStyle, xpReportText4>;
using CPictureShadowProp = CPropT<CShadowStyle, xpPictureShadow>;
using CProjectShadowProp = CPropT<CShadowStyle, xpProjectShadow>;

} // namespace kvx
