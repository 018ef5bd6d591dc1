#include "Marquelle/Reader/TitlesReader.h"

#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Marquelle/Reader/ChartReader.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/TitleTags.h"
#include "Marquelle/Writer/ProjectModeScope.h"
#include "Platform/Xml/XmlDocument.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QtCore/QByteArray>

namespace ZT4 {

namespace {

const char *const titlesReaderPaths[] = {
    "/ztml:chart/ztml:titles/ztml:leftHeader",   "/ztml:chart/ztml:titles/ztml:centerHeader",
    "/ztml:chart/ztml:titles/ztml:rightHeader",  "/ztml:chart/ztml:titles/ztml:leftFooter",
    "/ztml:chart/ztml:titles/ztml:centerFooter", "/ztml:chart/ztml:titles/ztml:rightFooter",
};

} // namespace

CTitlesReader::CTitlesReader(CReadContext &context, kvx::XChSubChart &subChart)
    : m_context(context)
    , m_subChart(subChart)
{}

QString CTitlesReader::NormalisedLineEnds(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

std::vector<CTitlesReader::Tag> CTitlesReader::TakeTags(QString &text)
{
    std::vector<Tag> tags;
    qsizetype at = 0;
    while (at < text.size()) {
        bool taken = false;
        for (const auto &[tag, code] : titleTags) {
            const QString name = QString::fromUtf16(tag);
            if (QStringView(text).mid(at).startsWith(name)) {
                text.remove(at, name.size());
                tags.emplace_back(int(at), code);
                taken = true;
                break;
            }
        }
        if (!taken)
            ++at;
    }
    return tags;
}

void CTitlesReader::ApplyTitle(kvx::XChSubTitle *title, CTxt *text, const QString &value,
                               double width)
{
    kvx::CProject *project = m_context.Project();
    if (!project || !title)
        return;
    if (!text) {
        // No look named and none by default: the built-in one, so that no title is dropped.
        if (!m_builtIn) {
            m_builtIn = kvx::XPtr<CTxt>(new CTxt(nullptr));
            m_builtIn->Read(m_context);
        }
        text = m_builtIn.Get();
    }
    kvx::XPropAuto<kvx::CSubTitleStyleProp> size(kvx::CSubTitleStyle::mWidth);
    size.m_width = width;
    project->ExecuteCommand(kvx::XCommand::ForValue(title, &size));
    project->ExecuteCommand(kvx::XCommand::ForValue(title, text));
    if (CShd *shadow = text->Shadow()) {
        kvx::XPropAuto<kvx::CTextShadowProp> textShadow;
        textShadow.CopyFrom(*shadow);
        project->ExecuteCommand(kvx::XCommand::ForValue(title, &textShadow));
    }

    QString plain = NormalisedLineEnds(value);
    const QString withTags = plain;
    const std::vector<Tag> tags = TakeTags(plain);
    kvx::XIFHolder *holder = project->GetHolder();
    kvx::XRichText *builder = holder ? holder->getRichText() : nullptr;
    if (!builder) {
        // Without a builder the tags stay in the text as they were written.
        project->ExecuteCommand(kvx::XCommand::ForText(title, withTags));
        return;
    }
    kvx::XPropAuto<kvx::CTextStyleProp> built(kvx::CTextStyle::AllMembers);
    title->GetTextStyle(built);
    builder->SetTextW(plain, built);
    for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag)
        builder->InsertTag(tag->first, tag->second);
    QString rich;
    builder->GetRichTextAndRelease(built, rich);
    // The rich text holds the paragraphs' alignment across, not the place between top and
    // bottom: that stays the look's.
    if (text->m_members & kvx::CTextStyle::mAlignment)
        built.m_alignment =
            std::uint8_t((built.m_alignment & ~kvx::CTextStyle::alignVertMask) |
                         (text->m_alignment & kvx::CTextStyle::alignVertMask));
    project->ExecuteCommand(kvx::XCommand::ForValue(title, &built));
    project->ExecuteCommand(kvx::XCommand::ForText(title, rich));
}

void CTitlesReader::ApplyChartTitle(const CSub &chart)
{
    kvx::CProject *project = m_context.Project();
    if (!project)
        return;
    kvx::XPtr<kvx::XObj> object;
    if (auto *own = m_subChart.GetTitle(0, &object)
                        ? dynamic_cast<kvx::XChSubTitle *>(object.Get())
                        : nullptr) {
        ProjectModeScope design(&m_subChart, 2);
        ApplyTitle(own, chart.TitleText(), chart.Title(), 0.0);
    }
    QString name = chart.Title();
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    name = name.trimmed();
    if (name.isEmpty())
        return;
    // A name the sub-chart refuses is dropped alone: inside the read's step the failure would
    // refuse every command after it.
    if (kvx::IsCommandError(project->ExecuteCommand(kvx::XCommand::ForText(&m_subChart, name))))
        project->SetResult(kvx::prOk, true);
}

void CTitlesReader::ReadTitles()
{
    kvx::CProject *project = m_context.Project();
    if (!project)
        return;
    double header = 0.0;
    double footer = 0.0;
    m_context.ReadReal(nullptr, "/ztml:chart/ztml:titles/@headerWidth", header);
    m_context.ReadReal(nullptr, "/ztml:chart/ztml:titles/@footerWidth", footer);
    const double widths[] = {header, 0.0, header, footer, 0.0, footer};
    ProjectModeScope design(&m_subChart, 2);
    for (int number = 1; number <= 6; ++number) {
        _xmlNode *element = m_context.Document().selectFirst(titlesReaderPaths[number - 1]);
        QString reference;
        if (element)
            m_context.ReadAttrText(element, "@valueInfoRef", reference);
        CTxt *text = m_context.Texts().Find(reference, true);
        QString value;
        if (element)
            m_context.ReadText(element, value, text ? CharsetToCodePage(text->m_font.lfCharSet) : 0);
        kvx::XPtr<kvx::XObj> object;
        auto *title = m_subChart.GetTitle(number, &object)
                          ? dynamic_cast<kvx::XChSubTitle *>(object.Get())
                          : nullptr;
        if (title)
            ApplyTitle(title, text, value, widths[number - 1]);
    }
    applyDefaultChart(*project);
}

void CTitlesReader::applyDefaultChart(kvx::CProject &project)
{
    CSub *chart = m_context.Charts().GetDefault();
    if (!chart)
        return;
    project.ExecuteCommand(kvx::XCommand::ForValue(&m_subChart, chart));
    if (CBox *box = chart->Box()) {
        project.ExecuteCommand(kvx::XCommand::ForValue(&m_subChart, box));
        if (CShd *shadow = box->Shadow()) {
            kvx::XPropAuto<kvx::CBoxShadowProp> boxShadow;
            boxShadow.CopyFrom(*shadow);
            project.ExecuteCommand(kvx::XCommand::ForValue(&m_subChart, &boxShadow));
        }
    }
}

} // namespace ZT4
