#pragma once
// A generated organisation whose document shows its first chart, in a project whose host has
// the titles' rich-text builder; its titles edited as a user edits them, in the design mode;
// and a project with such a host to read into.

#include "FieldRichText.h"
#include "HolderDoubles.h"
#include "OrganisationSupport.h"

#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Marquelle/Writer/TitlesWriter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

namespace ZTML::test {

/// A project whose host hands out the field builder (and `backing`, when given).
struct HostedProject
{
    FieldRichText rich;
    kvx::test::HolderDouble holder;
    kvx::XPtr<kvx::CProject> project;

    explicit HostedProject(kvx::XBacking *backing = nullptr)
    {
        holder.richText = &rich;
        holder.backing = backing;
        project = kvx::CProject::MakeProject(&holder);
        project->Attach();
    }
    ~HostedProject()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }

    kvx::XChSubTitle *Title(int number)
    {
        kvx::XChSubChart *subChart = ZT4::CTitlesWriter::MainSubChart(project.Get());
        kvx::XPtr<kvx::XObj> object;
        if (!subChart || !subChart->GetTitle(number, &object))
            return nullptr;
        return dynamic_cast<kvx::XChSubTitle *>(object.Get()); // the sub-chart holds it
    }
    /// The title's rich text as the design shows it.
    QString RichText(int number)
    {
        kvx::XChSubTitle *title = Title(number);
        if (!title)
            return QStringLiteral("<no title>");
        kvx::sub_chart_support::CDocumentModeScope design(title->AsDataUnknown(), 2);
        kvx::XVariant text;
        title->GetRichText(text, false);
        return text.GetKind() == kvx::xvText ? text.GetText() : QString();
    }
    kvx::CTextStyle Look(int number)
    {
        kvx::CTextStyle style(kvx::CTextStyle::AllMembers);
        if (kvx::XChSubTitle *title = Title(number)) {
            kvx::sub_chart_support::CDocumentModeScope design(title->AsDataUnknown(), 2);
            title->GetTextStyle(style);
        }
        return style;
    }
    double Width(int number)
    {
        kvx::CSubTitleStyle style(kvx::CSubTitleStyle::AllMembers);
        if (kvx::XChSubTitle *title = Title(number)) {
            kvx::sub_chart_support::CDocumentModeScope design(title->AsDataUnknown(), 2);
            title->GetSubTitleStyle(style);
        }
        return style.m_width;
    }
};

/// A generated organisation in a hosted project, its document showing its first chart.
struct TitledChart : HostedProject
{
    std::unique_ptr<COrgGenerator> generator;
    bool built = false;

    explicit TitledChart(int boxes = 6, kvx::XBacking *backing = nullptr)
        : HostedProject(backing)
    {
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        kvx::CPosition *root = COrgGenerator::RootOf(generator->Charts().front());
        kvx::XPtr<kvx::XObj> holderObject;
        if (!root || !root->GetSubChart(&holderObject) || !holderObject)
            return;
        project->ExchAttr(-68, holderObject->AsDataUnknown(), kvx::ciSubChart);
        ZTX::DownLevelDelete(*project, {kvx::XPtr<kvx::XObj>(static_cast<kvx::XObj *>(
                                           static_cast<kvx::XDataUnknown *>(generator->Charts().back())))});
        project->ClearHistory(true, true);
        built = Title(1) != nullptr;
    }
    ~TitledChart() { generator.reset(); }

    /// The user's edit of a title in the design: its rich text.
    int SetText(int number, const QString &text)
    {
        kvx::sub_chart_support::CDocumentModeScope design(Title(number)->AsDataUnknown(), 2);
        return project->ExecuteCommand(kvx::XCommand::ForText(Title(number), text));
    }
    /// The user's edit of a title's font in the design.
    int SetFont(int number, const QString &face, std::uint8_t charSet)
    {
        kvx::sub_chart_support::CDocumentModeScope design(Title(number)->AsDataUnknown(), 2);
        kvx::XPropAuto<kvx::CTextStyleProp> look(kvx::CTextStyle::mFaceName |
                                                 kvx::CTextStyle::mCharSet);
        look.SetFaceName(face);
        look.m_font.lfCharSet = charSet;
        return project->ExecuteCommand(kvx::XCommand::ForValue(Title(number), &look));
    }
};

} // namespace ZTML::test
