// The project's actions over everything it holds, on real field definitions, shared formats
// and pictures: marks cleared, equal formats merged into one object with every reference
// moved (by the rules of the version the merge is for), font faces replaced, pictures
// embedded once per source, and the wait for web pictures bounded.

#include "AnnotationTestSupport.h"
#include "Common/TestSupport/LocalHttpServer.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/MoneyFmt.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Project/Actions/CacheFmtAction.h"
#include "Corvalin/Project/Actions/EmbedPictureAction.h"
#include "Corvalin/Project/Actions/FontReplacer.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "FieldTestSupport.h"
#include "ImageHelper/ZtImage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

namespace kvx::test::ProjectActionsTest {

using CMoneyStyleProp = CPropT<CMoneyStyle, xpMoneyStyle>;

constexpr std::int32_t textSchema = 0x101;
constexpr std::int32_t moneySchema = 0x203;
constexpr std::int32_t version7241 = 0x700F1;

struct ProjectOfFields
{
    XPtr<CProject> project = AnnotationProject();
    /// Formats nothing refers to yet would be purged at the end of the next step.
    std::vector<XPtr<CDataUnknown>> held;

    CFieldDef *NewField(std::int32_t schema)
    {
        return field_test_support::NewFieldDef(*project, schema);
    }
    /// A shared format of the class for `prototype`, found or made.
    CDataUnknown *Shared(XProperty &prototype, int classId)
    {
        XPtr<CDataUnknown> made = project->GetCached(&prototype, classId);
        held.push_back(made);
        return made.Get();
    }
    /// A second format object of the class holding the same value as `prototype`, as a file
    /// that was written without merging leaves it.
    CDataUnknown *Duplicate(XProperty &prototype, int classId)
    {
        XPtr<CDataUnknown> made;
        project->GetCache()->CreateCachedById(classId, -1, &made);
        XVariant value;
        value.SetObject(&prototype);
        made->SetValue(value);
        EXPECT_TRUE(made->Attach());
        held.push_back(made);
        return made.Get();
    }
    void Refer(CFieldDef &field, int tag, CDataUnknown *format)
    {
        CDoingScope step(project.Get());
        const std::int32_t id = format->GetId();
        field.ExchAttr(tag, &id, 0);
    }
};

XPtr<CTextStyleProp> WrappedText(std::uint8_t wordWrap)
{
    XPtr<CTextStyleProp> style(new CTextStyleProp());
    style->m_members = CTextFmt::Covered;
    style->m_font.lfHeight = -13;
    style->m_font.lfWeight = 400;
    style->m_color = 0x102030;
    style->m_wordWrap = wordWrap;
    return style;
}

XPtr<CTextStyleProp> Face(const char16_t *face)
{
    XPtr<CTextStyleProp> style(new CTextStyleProp());
    style->m_members = CLogFont::Covered;
    const QString text = QString::fromUtf16(face);
    std::copy_n(reinterpret_cast<const char16_t *>(text.utf16()), text.size(),
                style->m_font.lfFaceName);
    return style;
}

TEST(ProjectActions, TextFormatsDifferingOnlyInWordWrapMergeForOlderFilesOnly)
{
    struct Row
    {
        const char *why;
        std::int32_t version;
        bool merged;
    } rows[] = {
        {"files before 7.242 know one word wrap", version7241, true},
        {"the current version tells them apart", currentFileVersion, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ProjectOfFields chart;
        CFieldDef *first = chart.NewField(textSchema);
        CFieldDef *second = chart.NewField(textSchema);
        CDataUnknown *two = chart.Shared(*WrappedText(2), fciTextFmt);
        CDataUnknown *one = chart.Shared(*WrappedText(1), fciTextFmt);
        ASSERT_NE(two, one);
        chart.Refer(*first, CFieldDef::tagTextFormat, two);
        chart.Refer(*second, CFieldDef::tagTextFormat, one);

        chart.project->CacheAllFmt(row.version);

        CDataUnknown *firstNow = first->FormatReference(1);
        CDataUnknown *secondNow = second->FormatReference(1);
        ASSERT_TRUE(firstNow && secondNow);
        EXPECT_EQ(firstNow == secondNow, row.merged);
        if (row.merged)
            EXPECT_EQ(dynamic_cast<CTextFmt *>(firstNow)->m_wordWrap, 1);
        chart.project->ClearHistory(true, true);
    }
}

TEST(ProjectActions, MoneyFormatsMergeOnTheNormalisedLeadingDigitsForOlderFiles)
{
    ProjectOfFields chart;
    CFieldDef *first = chart.NewField(moneySchema);
    CFieldDef *second = chart.NewField(moneySchema);
    XPtr<CMoneyStyleProp> five(new CMoneyStyleProp());
    five->m_members = CMoneyStyle::AllMembers;
    five->m_leadingDigits = 5;
    XPtr<CMoneyStyleProp> unset(new CMoneyStyleProp());
    unset->m_members = CMoneyStyle::AllMembers;
    unset->m_leadingDigits = -1;
    CDataUnknown *withFive = chart.Shared(*five, fciMoneyFmt);
    CDataUnknown *withUnset = chart.Shared(*unset, fciMoneyFmt);
    ASSERT_NE(withFive, withUnset);
    chart.Refer(*first, CFieldDef::tagFormatValue, withFive);
    chart.Refer(*second, CFieldDef::tagFormatValue, withUnset);
    ASSERT_EQ(first->FormatObject(), withFive);

    chart.project->CacheAllFmt(version7241);

    ASSERT_NE(first->FormatObject(), nullptr);
    EXPECT_EQ(first->FormatObject(), second->FormatObject());
    XPtr<CMoneyStyleProp> read(new CMoneyStyleProp());
    read->m_members = CMoneyStyle::AllMembers;
    XVariant value;
    value.SetObject(read.Get());
    ASSERT_TRUE(first->FormatObject()->GetValue(value));
    EXPECT_EQ(read->m_leadingDigits, -1);
    chart.project->ClearHistory(true, true);
}

TEST(ProjectActions, EqualFontsBecomeOneWhateverTheVersion)
{
    for (std::int32_t version : {version7241, currentFileVersion}) {
        ProjectOfFields chart;
        CFieldDef *first = chart.NewField(textSchema);
        CFieldDef *second = chart.NewField(textSchema);
        XPtr<CTextStyleProp> arial = Face(u"Arial");
        CDataUnknown *font = chart.Shared(*arial, fciLogFont);
        CDataUnknown *again = chart.Duplicate(*arial, fciLogFont);
        ASSERT_NE(font, again);
        chart.Refer(*first, CFieldDef::tagFont, font);
        chart.Refer(*second, CFieldDef::tagFont, again);

        chart.project->CacheAllFmt(version);

        EXPECT_EQ(first->FormatReference(0), second->FormatReference(0)) << version;
        chart.project->ClearHistory(true, true);
    }
}

TEST(ProjectActions, MarksAreClearedEverywhereButOnTheProject)
{
    ProjectOfFields chart;
    CFieldDef *field = chart.NewField(textSchema);
    field->SetMark(true);
    chart.project->SetMark(true);
    ASSERT_TRUE(field->IsMarked());

    chart.project->UnmarkAll();

    EXPECT_FALSE(field->IsMarked());
    EXPECT_TRUE(chart.project->IsMarked());
    chart.project->ClearHistory(true, true);
}

// Replaces every face by a given one and counts the rich texts it is shown.
class FixedFaces final : public IFontReplacer
{
public:
    bool ReplaceFaceName(const QString &face, QString &out) override
    {
        faces.push_back(face);
        out = replacement;
        return answer;
    }
    bool ReplaceRichTextFonts(const QString &, QString &) override { return false; }

    QString replacement;
    bool answer = true;
    QStringList faces;
};

TEST(ProjectActions, FontFacesAreReplacedInPlaceAndCutToTheirRoom)
{
    struct Row
    {
        const char *why;
        QString replacement;
        bool answer;
        QString expected;
    } rows[] = {
        {"a web-safe face", QStringLiteral("Verdana"), true, QStringLiteral("Verdana")},
        {"a long face keeps 31 characters", QString(40, QLatin1Char('x')), true,
         QString(31, QLatin1Char('x'))},
        {"a replacer that declines", QStringLiteral("Verdana"), false, QStringLiteral("Gothic")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ProjectOfFields chart;
        CFieldDef *field = chart.NewField(textSchema);
        CDataUnknown *font = chart.Shared(*Face(u"Gothic"), fciLogFont);
        chart.Refer(*field, CFieldDef::tagFont, font);
        FixedFaces replacer;
        replacer.replacement = row.replacement;
        replacer.answer = row.answer;

        kvxutils::ReplaceFontsToWebSafe(chart.project.Get(), &replacer);

        EXPECT_TRUE(replacer.faces.contains(QStringLiteral("Gothic")));
        ASSERT_EQ(field->FormatReference(0), font) << "the same object, changed in place";
        EXPECT_EQ(dynamic_cast<CLogFont *>(font)->m_face, row.expected);
        if (row.answer) {
            EXPECT_EQ(chart.Shared(*Face(u"Gothic"), fciLogFont) == font, false)
                << "the cache files the font under its new face";
        }
        chart.project->ClearHistory(true, true);
    }
}

QByteArray PngBytes()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Box backgrounds showing a picture: the shared background formats refer to its source.
struct PictureBackgrounds : ProjectOfFields
{
    CDataUnknown *Background(kvxpu::IPUPicture *picture, std::uint32_t colour)
    {
        XPtr<CBoxStyleProp> box(new CBoxStyleProp());
        box->m_members = CBoxStyle::mBackground;
        box->m_background.SetType(bkPicture);
        box->m_background.m_color = colour;
        box->m_background.m_picture = XPtr<kvxpu::IPUPicture>(picture);
        return Shared(*box, fciBckFmt);
    }
    static CPictureUrl *PictureOf(CDataUnknown *background)
    {
        XVariant held;
        XPtr<CBoxStyleProp> box(new CBoxStyleProp());
        box->m_members = CBoxStyle::mBackground;
        held.SetObject(box.Get());
        background->GetValue(held);
        auto *picture = box->m_background.m_picture.Get();
        return picture ? dynamic_cast<CPictureUrl *>(picture) : nullptr;
    }
};

TEST(ProjectActions, APictureMetFromTwoBackgroundsIsEmbeddedOnce)
{
    QDir folder(QDir::tempPath());
    const QString name = QStringLiteral("Zentrel-Embed-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(folder.mkpath(name));
    ASSERT_TRUE(folder.cd(name));
    const QString path = folder.filePath(QStringLiteral("staff.png"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PngBytes());
    }
    PictureBackgrounds chart;
    XPtr<kvxpu::IPUPicture> source;
    ASSERT_TRUE(chart.project->GetPictureForFile(&source, path, psFile));
    CDataUnknown *red = chart.Background(source.Get(), 0x0000ff);
    CDataUnknown *green = chart.Background(source.Get(), 0x00ff00);
    ASSERT_NE(red, green);
    const std::size_t sourcesBefore = chart.project->GetCache()->Count(fciPictureUrl);

    EXPECT_EQ(chart.project->EmbedAllPictures({}), EEmbedResult::Complete);

    CPictureUrl *redPicture = PictureBackgrounds::PictureOf(red);
    ASSERT_NE(redPicture, nullptr);
    EXPECT_EQ(redPicture->m_sourceKind, psData) << "held in the chart now";
    EXPECT_EQ(redPicture->m_text, QStringLiteral("staff"));
    EXPECT_EQ(PictureBackgrounds::PictureOf(green), redPicture) << "one embedded source for both";
    EXPECT_EQ(chart.project->GetCache()->Count(fciPictureUrl), sourcesBefore + 1);
    chart.project->ClearHistory(true, true);
    folder.removeRecursively();
}

TEST(ProjectActions, TheWaitForWebPicturesEndsAtItsLimitAndLeavesThemLinks)
{
    zt::test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setRoute("/slow.png", {200, PngBytes(), true});
    server.setRoute("/quick.png", {200, PngBytes(), false});
    {
        PictureBackgrounds chart;
        XPtr<kvxpu::IPUPicture> slow;
        XPtr<kvxpu::IPUPicture> quick;
        ASSERT_TRUE(chart.project->GetPictureForFile(&slow, server.url("/slow.png"), psAddress));
        ASSERT_TRUE(chart.project->GetPictureForFile(&quick, server.url("/quick.png"), psAddress));
        CDataUnknown *late = chart.Background(slow.Get(), 0x0000ff);
        CDataUnknown *early = chart.Background(quick.Get(), 0x00ff00);

        QElapsedTimer timer;
        timer.start();
        CEmbedSettings settings;
        settings.downloadWait = std::chrono::milliseconds(400);
        EXPECT_EQ(chart.project->EmbedAllPictures(settings), EEmbedResult::DownloadsTimedOut);
        EXPECT_LT(timer.elapsed(), 10000) << "the wait ends near its limit";

        EXPECT_EQ(PictureBackgrounds::PictureOf(late), slow.Get())
            << "what did not arrive stays a link";
        ASSERT_NE(PictureBackgrounds::PictureOf(early), nullptr);
        EXPECT_EQ(PictureBackgrounds::PictureOf(early)->m_sourceKind, psData)
            << "what arrived is embedded";
        chart.project->ClearHistory(true, true);
        server.release();
    }
}

} // namespace kvx::test::ProjectActionsTest
