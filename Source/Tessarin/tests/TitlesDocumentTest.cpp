// The chart's title, headers and footers saved as an XML chart document and opened again, both
// through the engine's registry with the XML serializer loaded by its path as the program loads
// it, in projects whose host builds rich text with the chart library's builder: every automatic
// field the format has a tag for is written as that tag and comes back as the same field, any
// other field is written as the value it shows, and every title keeps its alignment.

#include "ChartTestSupport.h"
#include "Corvalin/Boundary/Ascii85.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "HolderDoubles.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/AutoText/HFTargetList.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/Outputs/ZTHostHolder.h"
#include "Tessarin/RichText/RichTextImpl.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::TitlesDocumentTest {

/// The XML chart format's code for the registry.
constexpr int chartDocumentCode = 4;

/// The program's host as the projects see it: the chart library's host services, its rich
/// text among them.
struct ProgramHost
{
    CZTHostHolder services;
    ChartAppDouble app;

    ProgramHost()
    {
        app.locale = services.getLocaleInfo();
        app.richText = services.getRichText();
        app.backing = services.getBacking();
        app.userInfo = services.getUserInfo();
    }
};

/// A field inserted at a character position of a title's text.
struct Field
{
    int position;
    int tag;
};

/// A title as the user edits it: its text, the fields put in, its alignment.
struct TitleEdit
{
    int type;
    const char *text;
    std::vector<Field> fields;
    std::uint8_t alignment;
    /// The text the document holds for it; "%1" stands for the sub-chart's name.
    const char *written;
};

/// The titles, every field the format has a tag for among them, none left aligned.
const std::vector<TitleEdit> &edits()
{
    static const std::vector<TitleEdit> rows = {
        {sttTitle, "Chart of ", {{9, attToday}}, CTextStyle::alignRight, "Chart of &[Today]"},
        {sttLeftHeader,
         "Page  of ",
         {{5, attPageNumber}, {9, attPages}},
         CTextStyle::alignRight,
         "Page &[PageNumber] of &[Pages]"},
        {sttCenterHeader,
         " - ",
         {{0, attCreated}, {3, attModified}},
         CTextStyle::alignRight,
         "&[Created] - &[Modified]"},
        {sttRightHeader,
         " <>",
         {{0, attAuthor}, {2, attEMail}},
         CTextStyle::alignCenter,
         "&[Author] <&[E-Mail]>"},
        {sttLeftFooter,
         "\n",
         {{0, attPath}, {1, attFile}},
         CTextStyle::alignCenter,
         "&[Path]\r\n&[File]"},
        {sttCenterFooter, "at ", {{3, attTime}}, CTextStyle::alignRight, "at &[Current Time]"},
        {sttRightFooter,
         " pages in ",
         {{0, attPages}, {10, attSubchart}},
         CTextStyle::alignCenter,
         "&[Pages] pages in %1"},
    };
    return rows;
}

/// The element that holds a title in the document.
const char *elementOf(int type)
{
    static const char *const names[] = {"title",      "leftHeader",   "centerHeader", "rightHeader",
                                        "leftFooter", "centerFooter", "rightFooter"};
    return names[type];
}

/// A generated organisation whose document shows its first chart, in a project of the
/// program's host.
struct HostedChart
{
    ProgramHost host;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    bool built = false;

    HostedChart()
    {
        project = CProject::MakeProject(&host.app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 8);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        CPosition *root = COrgGenerator::RootOf(generator->Charts().front());
        XPtr<XObj> holder;
        if (!root || !root->GetSubChart(&holder) || !holder)
            return;
        project->ExchAttr(-68, holder->AsDataUnknown(), ciSubChart);
        ZTX::DownLevelDelete(*project, {XPtr<XObj>(static_cast<XObj *>(static_cast<XDataUnknown *>(
                                           generator->Charts().back())))});
        subChart = XPtr<XChSubChart>(dynamic_cast<XChSubChart *>(holder.Get()));
        project->ClearHistory(true, true);
        built = subChart != nullptr;
    }
    ~HostedChart()
    {
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }

    /// The user's edit of a title in the chart's design: its alignment, then the rich text the
    /// title editor hands over, its fields put in where the user put them.
    bool Edit(const TitleEdit &edit)
    {
        CSubTitle *title = TitleOf(subChart.Get(), edit.type);
        if (!title)
            return false;
        sub_chart_support::CDocumentModeScope design(title, sub_chart_support::designMode);
        XPropAuto<CTextStyleProp> aligned(CTextStyle::mAlignment);
        aligned.m_alignment = std::uint8_t(edit.alignment | CTextStyle::alignMiddle);
        if (project->ExecuteCommand(XCommand::ForValue(title, &aligned)) != 0)
            return false;
        CRichTextImpl rich;
        rich.SetTextW(QString::fromUtf8(edit.text), aligned);
        rich.SetTextStyle(aligned);
        for (auto field = edit.fields.rbegin(); field != edit.fields.rend(); ++field)
            rich.InsertTag(field->position, field->tag);
        QString rtf;
        XPropAuto<CTextStyleProp> built(CTextStyle::AllMembers);
        rich.GetRichTextAndRelease(built, rtf);
        return project->ExecuteCommand(
                   XCommand::ForText(static_cast<XDataUnknown *>(title), rtf)) == 0;
    }

    static CSubTitle *TitleOf(XChSubChart *chart, int type)
    {
        XPtr<CSubTitle> title;
        auto *sub = CSubChart::Of(chart);
        if (sub)
            sub->GetSubTitle(type, &title);
        return title.Get(); // the sub-chart holds it
    }
};

/// What a title holds in the chart's design: its text with its fields as the builder keeps
/// them (no values put in) and its horizontal alignment.
struct Held
{
    QString text;
    int alignment = -1;
};

Held heldBy(XChSubChart *chart, int type)
{
    Held held;
    CSubTitle *title = HostedChart::TitleOf(chart, type);
    if (!title)
        return held;
    sub_chart_support::CDocumentModeScope design(title, sub_chart_support::designMode);
    XVariant text;
    title->GetPlainText(text, false);
    held.text = text.GetText();
    CTextStyle style(CTextStyle::AllMembers);
    if (title->GetTextStyle(style) && (style.m_members & CTextStyle::mAlignment))
        held.alignment = style.m_alignment & CTextStyle::alignHorzMask;
    return held;
}

/// The decoded texts of the document's elements named `name` (code page 1252).
std::vector<QString> textsOf(const QByteArray &document, const char *name)
{
    std::vector<QString> texts;
    const QString pattern =
        QStringLiteral("<ztml:%1 [^>]*filter=\"A85\"[^>]*><!\\[CDATA\\[(.*?)\\]\\]></ztml:%1>");
    const QRegularExpression element(pattern.arg(QLatin1String(name)),
                                     QRegularExpression::DotMatchesEverythingOption);
    for (auto it = element.globalMatch(QString::fromLatin1(document)); it.hasNext();) {
        QByteArray encoded = it.next().captured(1).toLatin1();
        encoded.replace("] ] ", "]]");
        QByteArray bytes(int(nsPID::Ascii85Decode(encoded.constData(), 0, nullptr)), '\0');
        nsPID::Ascii85Decode(encoded.constData(), long(bytes.size()),
                             reinterpret_cast<std::uint8_t *>(bytes.data()));
        texts.push_back(QString::fromLatin1(bytes));
    }
    return texts;
}

TEST(TitlesDocument, FieldsAreWrittenAsTagsAndTitlesComeBackWithTheirFieldsAndAlignment)
{
    CSerializer::Instance().LoadModuleLibrary(ZT_MARQUELLE_PLUGIN);
    HostedChart chart;
    ASSERT_TRUE(chart.built);
    std::vector<Held> before;
    for (const TitleEdit &edit : edits()) {
        ASSERT_TRUE(chart.Edit(edit)) << edit.type;
        before.push_back(heldBy(chart.subChart.Get(), edit.type));
        ASSERT_EQ(before.back().alignment, edit.alignment) << edit.type;
        ASSERT_TRUE(before.back().text.contains(QChar(0x0001))) << "fields in " << edit.type;
    }
    QString subChartName;
    CHFTargetList::Module().GetTag(attSubchart)->GetTagValue(subChartName, 0, chart.subChart.Get());
    ASSERT_FALSE(subChartName.isEmpty());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("titles.ztml"));
    ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(chart.project.Get()),
                               path.toStdWString().c_str(), chartDocumentCode, true),
              0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray document = file.readAll();
    for (const TitleEdit &edit : edits()) {
        SCOPED_TRACE(elementOf(edit.type));
        const QString written =
            QString::fromLatin1(edit.written).replace(QLatin1String("%1"), subChartName);
        const std::vector<QString> texts = textsOf(document, elementOf(edit.type));
        std::string found;
        for (const QString &text : texts)
            found += " \"" + text.toStdString() + "\"";
        EXPECT_NE(std::find(texts.begin(), texts.end(), written), texts.end())
            << "written:" << found;
    }

    ProgramHost host;
    XProject *opened = nullptr;
    ASSERT_EQ(XOpenProjectFile(&opened, &host.app, path.toStdWString().c_str(), -1, -1), 0);
    XPtr<CProject> back;
    back.Attach(opened ? dynamic_cast<CProject *>(opened->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(back);
    auto *readSubChart = dynamic_cast<XChSubChart *>(back->Document().OwnSubChart());
    ASSERT_NE(readSubChart, nullptr);
    for (std::size_t at = 0; at < edits().size(); ++at) {
        const TitleEdit &edit = edits()[at];
        SCOPED_TRACE(elementOf(edit.type));
        const Held after = heldBy(readSubChart, edit.type);
        EXPECT_EQ(after.alignment, edit.alignment);
        // The sub-chart's name, which the format has no tag for, comes back as the value it
        // showed.
        QString expected = before[at].text;
        expected.replace(CHFTargetList::Module().GetTag(attSubchart)->TagText(), subChartName);
        EXPECT_EQ(after.text.toStdString(), expected.toStdString());
    }
    back->ClearHistory(true, true);
}

} // namespace kvx::test::TitlesDocumentTest
