#include "Panovex/Printing/PrintLinks.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Printing/LinkDocumentPrinter.h"
#include "Panovex/Printing/PrintLinksDlg.h"
#include "Panovex/Printing/PrintLinksProgressDlg.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtWidgets/QDialog>

#include <algorithm>
#include <set>

namespace kvx::nmPrintLinks {

namespace {

const zt::platform::StringTableRegistration printLinksTexts(
    "Panovex", {{12663, "These linked documents were not printed (only local PDF, PostScript, "
                        "picture and plain text files are):\n%1"}});

/// Whether the definition's values are links (its link flag is set).
bool printLinksIsLinkDef(XChFieldDef *definition)
{
    CFieldDef *own = CFieldDef::Of(definition);
    if (!own)
        return false;
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink);
    return own->GetFieldDefStyle(style) && (style.m_members & CFieldDefStyle::mLink) &&
           (style.m_flags & CFieldDefStyle::flagOf(CFieldDefStyle::mLink)) != 0;
}

/// The project's link field definitions, in the project's order.
std::vector<XPtr<XChFieldDef>> printLinksFieldDefs(XProject *project)
{
    std::vector<XPtr<XChFieldDef>> out;
    XPtr<XIterator> list;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&list);
    for (const XPtr<XObj> &object : listedObjects(list.Get()))
        if (XChFieldDef *fieldDef = object->AsFieldDef(); fieldDef && printLinksIsLinkDef(fieldDef))
            out.emplace_back(fieldDef);
    return out;
}

/// Every chart of the project, hierarchy by hierarchy, each once.
std::vector<CChart *> printLinksChartsOf(XProject &project)
{
    std::vector<CChart *> charts;
    for (const XPtr<XObj> &chart : projectChartsInOrder(project)) {
        CDataUnknown *chartData = chart->AsDataUnknown();
        if (auto *own = chartData ? dynamic_cast<CChart *>(chartData) : nullptr)
            if (std::find(charts.begin(), charts.end(), own) == charts.end())
                charts.push_back(own);
    }
    return charts;
}

/// The links of the chart's drawings, free ones first, then the bound ones.
QStringList printLinksDrawingLinks(const CChart &chart)
{
    QStringList out;
    for (const std::vector<CDataUnknown *> *drawings : {&chart.FreeDrawings(), &chart.BoundDrawings()})
        for (CDataUnknown *data : *drawings)
            if (auto *drawing = data ? dynamic_cast<CDrawing *>(data) : nullptr)
                out << drawing->LinkAddress();
    return out;
}

/// The link text a position's value of `fieldDef` keeps; empty when none.
QString printLinksValueLink(XChPosition *position, XChFieldDef *fieldDef)
{
    CFieldVal *value = box_field_value::ValueOf(position, fieldDef);
    if (!value || !value->IsLinkField())
        return {};
    XPropAuto<CFieldValStyleProp> style(CFieldValStyle::mLink);
    if (!value->GetStyle(style) || !(style.m_members & CFieldValStyle::mLink) ||
        style.m_link.GetKind() != xvText)
        return {};
    return style.m_link.GetText();
}

/// The distinct links met so far, in the order met.
struct SPrintLinksSet
{
    QStringList ordered;
    std::set<QString> seen;
    void add(const QString &text)
    {
        if (!text.isEmpty() && IsPrintableLink(text) && seen.insert(text).second)
            ordered << text;
    }
};

struct SPrintLinksWalk
{
    const std::vector<XPtr<XChFieldDef>> *fieldDefs = nullptr;
    SPrintLinksSet *set = nullptr;
};

void printLinksVisit(XChPosition *position, void *data)
{
    auto &walk = *static_cast<SPrintLinksWalk *>(data);
    if (!position)
        return;
    for (const XPtr<XChFieldDef> &fieldDef : *walk.fieldDefs)
        walk.set->add(printLinksValueLink(position, fieldDef.Get()));
}

} // namespace

bool IsPrintableLink(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const char *scheme : {"http:", "https:", "ftp:", "mailto:"})
        if (text.startsWith(QLatin1String(scheme), Qt::CaseSensitive))
            return false;
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at > 0 && at < text.size() - 1 && text.indexOf(QLatin1Char('@'), at + 1) < 0)
        return false;
    return true;
}

bool HasPrintableLinks(XProject *project)
{
    if (!project)
        return false;
    if (!printLinksFieldDefs(project).empty())
        return true;
    for (CChart *chart : printLinksChartsOf(*project))
        for (const QString &link : printLinksDrawingLinks(*chart))
            if (IsPrintableLink(link))
                return true;
    return false;
}

QStringList CollectLinkTexts(const std::vector<XChSubChart *> &subCharts)
{
    SPrintLinksSet set;
    if (subCharts.empty() || !subCharts.front())
        return set.ordered;
    CDataUnknown *first = subCharts.front()->AsDataUnknown();
    XProject *project = first ? first->GetProject() : nullptr;
    const std::vector<XPtr<XChFieldDef>> fieldDefs = printLinksFieldDefs(project);
    if (!fieldDefs.empty()) {
        SPrintLinksWalk walk{&fieldDefs, &set};
        for (XChSubChart *subChart : subCharts)
            if (CSubChart *own = CSubChart::Of(subChart))
                own->ForEachPosition(&printLinksVisit, &walk, false, false);
    }
    std::vector<CChart *> charts;
    for (XChSubChart *subChart : subCharts) {
        CSubChart *own = CSubChart::Of(subChart);
        CChart *chart = own ? own->OwnerChart() : nullptr;
        if (!chart || std::find(charts.begin(), charts.end(), chart) != charts.end())
            continue;
        charts.push_back(chart);
        for (const QString &link : printLinksDrawingLinks(*chart))
            set.add(link);
    }
    return set.ordered;
}

QStringList CollectPrintLinks(const std::vector<XChSubChart *> &subCharts,
                              const SPrintLinksRun &run)
{
    QStringList links = CollectLinkTexts(subCharts);
    if (links.isEmpty())
        return {};
    CPrintLinksDlg choice(links, run.parent);
    if (zt::platform::prompter().RunModal(&choice) != QDialog::Accepted)
        return {};
    links = choice.Chosen();
    if (links.isEmpty() || !run.printer)
        return links;
    CPrintLinksProgressDlg progress(links, *run.printer, run.pause, run.parent);
    zt::platform::prompter().RunModal(&progress);
    const QStringList skipped = run.printer->Skipped();
    if (!skipped.isEmpty())
        zt::platform::prompter().Message(
            run.parent,
            zt::platform::loadString(QStringLiteral("Panovex"), 12663).arg(skipped.join(u'\n')),
            zt::platform::loadString(QStringLiteral("Panovex"), 11199), zt::platform::MB_OK,
            zt::platform::MB_ICONWARNING);
    return links;
}

} // namespace kvx::nmPrintLinks
