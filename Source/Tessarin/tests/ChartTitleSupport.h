#pragma once

// A sub-chart's title, and its headers' and footers' parts, set as the user's edits of them
// set them.

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/FreeObjects/ZTTitle.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

namespace kvx::test::ChartTitleSupport {

/// Gives `subChart` the title `text`, as the title's own edit does (a step of `project`), in
/// the sub-chart's own document mode and its design's.
inline void setTitle(XChProject *project, XChSubChart *subChart, const QString &text)
{
    auto *sub = dynamic_cast<CSubChart *>(subChart);
    XPtr<CSubTitle> title;
    ASSERT_TRUE(sub && sub->GetSubTitle(sttTitle, &title));
    for (int mode : {1, sub_chart_support::designMode}) {
        sub_chart_support::CDocumentModeScope scope(title.Get(), mode);
        XVariant value;
        value.SetText(text);
        CDoingScope step(project);
        title->SetValue(value);
    }
}

/// Gives the part `type` of `subChart`'s header or footer the width `width` (inches), as the
/// part's own edit does (a step of `project`), in both modes.
inline void setPartWidth(XChProject *project, XChSubChart *subChart, int type, double width)
{
    auto *sub = dynamic_cast<CSubChart *>(subChart);
    XPtr<CSubTitle> part;
    ASSERT_TRUE(sub && sub->GetSubTitle(type, &part));
    for (int mode : {1, sub_chart_support::designMode}) {
        sub_chart_support::CDocumentModeScope scope(part.Get(), mode);
        XPropAuto<CSubTitleStyleProp> style(CSubTitleStyle::mWidth);
        style.m_width = width;
        CDoingScope step(project);
        part->SetProp(&style);
    }
}

} // namespace kvx::test::ChartTitleSupport
