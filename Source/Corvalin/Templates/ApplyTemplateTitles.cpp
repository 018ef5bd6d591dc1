// The titles of a template's chart taken into a chart the template is applied to.

#include "Corvalin/Templates/ApplyTemplateFile.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {
namespace {

/// The title `index` of `chart`'s main sub-chart; null for none.
XPtr<XObj> applyTemplateTitle(XChart *chart, int index)
{
    XPtr<XChSubChart> main;
    XPtr<XObj> title;
    if (!chart || !chart->GetChartSubChart(&main) || !main || !main->GetTitle(index, &title))
        return {};
    return title;
}

/// The text style of `title` as a new property; null when it has none.
XPtr<XProperty> applyTemplateTitleStyle(XObj *title)
{
    XPtr<XProperty> style;
    CDataUnknown *data = title ? title->AsDataUnknown() : nullptr;
    if (!data || !XCreateProp(&style, xpTextStyle) || !style || !data->GetProp(style.Get(), false))
        return {};
    return style;
}

} // namespace

int CApplyTemplateFile::copySubTitles(XChart *chart)
{
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!project || !m_templateChart)
        return 0;
    int copied = 0;
    // Each title of the template's chart goes into the chart's title of the same place: its
    // text style, then its text; a title the chart shows already is left alone.
    for (int index = 0;; ++index) {
        const XPtr<XObj> from = applyTemplateTitle(m_templateChart.Get(), index);
        if (!from)
            break;
        const XPtr<XObj> to = applyTemplateTitle(chart, index);
        CDataUnknown *source = from->AsDataUnknown();
        CDataUnknown *target = to ? to->AsDataUnknown() : nullptr;
        if (!source || !target)
            continue;
        const XPtr<XProperty> style = applyTemplateTitleStyle(from.Get());
        const XPtr<XProperty> shown = applyTemplateTitleStyle(to.Get());
        bool changed = false;
        if (style && !(shown && shown->GetMembers() == style->GetMembers() && shown->IsEqual(*style))) {
            project->ExecuteCommand(XCommand(to.Get(), style.Get()));
            changed = true;
        }
        XVariant text;
        XVariant present;
        source->GetValue(text);
        target->GetValue(present);
        if (text.GetKind() != xvEmpty && !(text == present)) {
            project->ExecuteCommand(XCommand(to.Get(), text));
            changed = true;
        }
        if (changed)
            ++copied;
    }
    return copied;
}

} // namespace kvx
