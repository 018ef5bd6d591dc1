#include "Marquelle/Writer/TitlesWriter.h"

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Marquelle/Writer/ProjectModeScope.h"
#include "Marquelle/Writer/TitleTexts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"

namespace ZT4 {

namespace {

const char *const titlesWriterNames[] = {"leftHeader", "centerHeader", "rightHeader",
                                         "leftFooter", "centerFooter", "rightFooter"};

} // namespace

CTitlesWriter::CTitlesWriter(CBodyWriter &writer, kvx::XProject *project)
    : m_writer(writer)
    , m_project(project)
{}

const char *CTitlesWriter::ElementName(int number)
{
    return number >= 1 && number <= 6 ? titlesWriterNames[number - 1] : nullptr;
}

kvx::XChSubChart *CTitlesWriter::MainSubChart(kvx::XProject *project)
{
    kvx::CProject *own = kvx::ProjectObject(project);
    if (!own)
        return nullptr;
    kvx::XPtr<kvx::XIterator> scenarios;
    own->GetScenarios(&scenarios);
    kvx::XPtr<kvx::XChScenario> scenario;
    if (!scenarios || !NextAs(scenarios.Get(), scenario) || !scenario)
        return nullptr;
    kvx::XPtr<kvx::XIterator> charts;
    scenario->GetCharts(&charts);
    kvx::XPtr<kvx::XChart> chart;
    if (!charts || !NextAs(charts.Get(), chart) || !chart)
        return nullptr;
    kvx::XPtr<kvx::XChSubChart> main;
    if (!chart->GetChartSubChart(&main) || !main)
        return nullptr;
    // The chart keeps its main sub-chart alive.
    return main.Get();
}

bool CTitlesWriter::Write(_xmlNode *titles)
{
    if (!titles)
        return false;
    // A project without a chart (an empty one) has no titles to write.
    kvx::XChSubChart *subChart = MainSubChart(m_project);
    if (!subChart)
        return true;
    bool written = false;
    for (int number = 1; number <= 6; ++number) {
        kvx::XPtr<kvx::XObj> object;
        auto *title = subChart->GetTitle(number, &object)
                          ? dynamic_cast<kvx::XChSubTitle *>(object.Get())
                          : nullptr;
        if (!title)
            continue;
        // The look goes with the text: both are the design's, which a read sets again.
        kvx::CTextStyle text(kvx::CTextStyle::AllMembers);
        kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
        {
            ProjectModeScope design(title, titleSaveMode);
            if (!title->GetTextStyle(text) || !title->GetShadowStyle(shadow))
                continue;
        }
        // The look is collected whether the title has a text or not.
        const ZT4_WRITE::ChCopTextInfo &info = m_writer.CollectTextInfo(text, shadow, false);
        const QString reference = info.Identifier();
        const QByteArray bytes =
            GetSaveTextBytes(title, true, CharsetToCodePage(info.FontCharSet()));
        if (bytes.isEmpty())
            continue;
        _xmlNode *element = m_writer.CreateElement(ElementName(number));
        if (!m_writer.AppendIndented(titles, element, m_indent) ||
            !m_writer.SetAttribute(element, "valueInfoRef", reference) ||
            !m_writer.AppendCData(element, ZTML::CValueForms::EncodeA85(bytes)) ||
            !m_writer.SetAttribute(element, "filter", QStringLiteral("A85")))
            return false;
        written = true;
    }
    return !written || m_writer.AppendIndent(titles, QString());
}

} // namespace ZT4
