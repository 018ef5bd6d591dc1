// Hyperlinks in drawn pages: the link records a contents page and a box with a link field
// leave in a metafile, read back through the link factory (types, targets, areas, texts);
// the link objects on records of every shape; which fields are link fields and what their
// addresses are.

#include "BookPagesFixture.h"
#include "BoxSizingSupport.h"
#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfLinkComment.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Drawing/EmfCanvas.h"
#include "Tessarin/Pages/ZTContent.h"
#include "Tessarin/Services/FieldLink.h"
#include "Tessarin/Services/HLinkFactory.h"
#include "Tessarin/Services/IXHLink.h"
#include "Tessarin/Services/XHLinkUtils.h"
#include "Tessarin/Services/XInnerLink.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::HyperlinksTest {

using boxsizing::boxesOf;
using Shape = COrgGenerator::EShape;

struct CLinkDestroy
{
    void operator()(IXHLink *link) const { link->Destroy(); }
};
using LinkPtr = std::unique_ptr<IXHLink, CLinkDestroy>;

struct CFactoryDestroy
{
    void operator()(IHLinkFactory *factory) const { factory->Destroy(); }
};
using FactoryPtr = std::unique_ptr<IHLinkFactory, CFactoryDestroy>;

/// The links of every comment of a finished metafile, as the PDF writer reads them.
std::vector<LinkPtr> linksOf(const QByteArray &metafile)
{
    std::vector<LinkPtr> out;
    const zt::emf::EmfReadResult read = zt::emf::EmfReader::read(metafile);
    EXPECT_TRUE(read.ok());
    FactoryPtr factory(g_fnCreateIHLinkFactory());
    EXPECT_NE(factory, nullptr);
    if (!factory)
        return out;
    for (const zt::emf::EmfRecord &r : read.records) {
        if (r.iType != zt::emf::EMR_GDICOMMENT)
            continue;
        zt::emf::EmfInStream in(r.data);
        const uint32_t size = in.u32();
        const QByteArrayView bytes = in.bytes(qsizetype(size));
        if (!in.ok())
            continue;
        if (IXHLink *link = factory->CreateLink(
                std::size_t(bytes.size()), reinterpret_cast<const std::uint8_t *>(bytes.data())))
            out.emplace_back(link);
    }
    return out;
}

LinkPtr fromBytes(const QByteArray &bytes)
{
    FactoryPtr factory(g_fnCreateIHLinkFactory());
    return LinkPtr(factory->CreateLink(std::size_t(bytes.size()),
                                       reinterpret_cast<const std::uint8_t *>(bytes.data())));
}

// ---- a contents page ----------------------------------------------------------------------

TEST(Hyperlinks, AContentsPageInAMetafileLinksEachEntryToThePageItLists)
{
    CBookPubData data;
    data.lines = {{1, QStringLiteral("Finance"), 1, {-42, 7}},
                  {4, QStringLiteral("Front page"), 1, {}},
                  {5, QStringLiteral("This list"), 1, {}},
                  {6, QStringLiteral("Names"), 1, {}}};
    CBookView view;
    view.subChartPages = {{-42, 5}, {7, 6}};
    view.typePages = {{4, 1}, {5, 2}, {6, 9}};
    CZTContent contents{CDataInterfaceHolder(&data)};

    // The same page on a recording canvas gives the rectangles the entries were drawn in.
    zt::gfx::RecordingCanvas recording;
    drawPage(recording, contents, view, true);
    const std::vector<SDrawn> drawn = drawnTexts(recording);

    EmfCanvas canvas(96, 96, 8.5 * 96, 11 * 96);
    CViewInfo info;
    info.m_printing = true;
    info.m_dcMetafile = true;
    info.SetBookView(&view);
    contents.InitGraphics(canvas, nullptr, &info);
    contents.Render(&canvas, &info);
    const std::vector<LinkPtr> links = linksOf(canvas.finish());

    const struct
    {
        const char *entry;
        int target;
        const char *text;
        const char *identifier;
    } rows[] = {{"Finance", hltSubChart, "sbi::-42", "-42"},
                {"Front page", hltCover, "tit::", ""},
                {"This list", hltContents, "cnt::", ""},
                {"Names", hltIndex, "idx::", ""}};
    ASSERT_EQ(links.size(), std::size(rows));
    for (std::size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(rows[i].entry);
        IXHLink &link = *links[i];
        EXPECT_EQ(link.GetType(), 1);
        EXPECT_EQ(link.GetText(), QString::fromLatin1(rows[i].text));
        QString identifier = QStringLiteral("kept");
        EXPECT_EQ(link.GetTarget(identifier), rows[i].target);
        if (rows[i].target == hltSubChart) {
            EXPECT_EQ(identifier, QString::fromLatin1(rows[i].identifier));
        }
        // The area covers the line the entry's text was drawn on (the line's own rectangle, so
        // its sides meet the text's within the units' rounding).
        const SDrawn *text = findDrawn(drawn, QString::fromLatin1(rows[i].entry));
        ASSERT_NE(text, nullptr);
        const CDRect &area = link.GetRect();
        const double middle = (text->rect.top + text->rect.bottom) / 2;
        EXPECT_LT(area.top, middle);
        EXPECT_GT(area.bottom, middle);
        EXPECT_LE(area.left, text->rect.left + 1e-6);
        EXPECT_GE(area.right + 1e-6, text->rect.right);
    }

    // A screen records no links.
    zt::gfx::RecordingCanvas screen;
    drawPage(screen, contents, view, false);
    for (const QString &line : screen.log())
        EXPECT_FALSE(line.startsWith(QStringLiteral("comment"))) << line.toStdString();
}

// ---- a box with a link field ----------------------------------------------------------------

class LinkFieldBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sized.ready);
        ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoWidth | poAutoHeight); }));
        surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        department = sized.org.generator->Fields().Fields()[COrgFields::departmentField];
        // The surname becomes a hyperlink field, as the field definitions dialog marks it.
        XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
        flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
        ASSERT_EQ(sized.org.project->ExecuteCommand(XCommand(static_cast<XObj *>(surname), &flag)),
                  0);
        boxsizing::layOutWithContent(chart);
        for (CZTBox *each : boxesOf(chart))
            if (!box && each->GetPositionKind() == zpkBox && findFields(each))
                box = each;
        ASSERT_NE(box, nullptr) << "a box showing both fields";
    }

    bool findFields(CZTBox *of)
    {
        surnameField = departmentField = nullptr;
        CZTBoxLayoutInfo *info = of->GetBoxLayoutInfo();
        if (!info)
            return false;
        for (CZTBoxElement *element : info->GetElementList()) {
            auto *field = element && element->GetType() == zteField
                              ? static_cast<CZTField *>(element)
                              : nullptr;
            if (!field || field->GetTextSize().cx <= 0 || field->GetTextSize().cy <= 0)
                continue;
            if (field->GetID() == long(surname->GetId()))
                surnameField = field;
            else if (field->GetID() == long(department->GetId()))
                departmentField = field;
        }
        return surnameField && departmentField;
    }

    /// Stores `link` as the link of the box's value of `definition`, as the link dialog does.
    void setLink(CFieldDef *definition, const XVariant &link)
    {
        CFieldVal *value = box_field_value::ValueOf(box->GetRecord(), definition);
        ASSERT_NE(value, nullptr);
        XPropAuto<CFieldValStyleProp> target(CFieldValStyle::mLink);
        target.m_link = link;
        ASSERT_EQ(sized.org.project->ExecuteCommand(
                      XCommand::ForValue(static_cast<XObj *>(value), &target)),
                  0);
    }

    std::vector<LinkPtr> render(bool metafile)
    {
        EmfCanvas canvas(96, 96, 2000, 2000);
        CViewInfo view;
        view.m_dcMetafile = metafile;
        view.m_printing = !metafile;
        view.m_renderChildren = false;
        box->Render(&canvas, &view);
        return linksOf(canvas.finish());
    }

    boxsizing::CSizedOrganisation sized{12, Shape::Organisation, 4};
    CTessarin chart{sized.org.subChart.Get()};
    CFieldDef *surname = nullptr;
    CFieldDef *department = nullptr;
    CZTBox *box = nullptr;
    CZTField *surnameField = nullptr;
    CZTField *departmentField = nullptr;
};

TEST_F(LinkFieldBox, ALinkFieldRecordsItsAddressOverTheFieldInMetafilesOnly)
{
    XVariant address;
    address.SetText(QStringLiteral("https://example.org/people/7"));
    setLink(surname, address);
    setLink(department, address);
    ASSERT_TRUE(box->IsLinkFields());

    const std::vector<LinkPtr> links = render(true);
    ASSERT_EQ(links.size(), 1u) << "the department field is no link field";
    IXHLink &link = *links.front();
    EXPECT_EQ(link.GetType(), 0);
    EXPECT_EQ(link.GetText(), QStringLiteral("https://example.org/people/7"));
    QString untouched = QStringLiteral("kept");
    EXPECT_EQ(link.GetTarget(untouched), hltOuter);
    EXPECT_EQ(untouched, QStringLiteral("kept"));
    zt::gfx::RecordingCanvas reference;
    const CDRect expected = chart.GetPFDRect(&reference, box->GetFieldRect(surnameField));
    EXPECT_NEAR(link.GetRect().left, expected.left, 1e-4);
    EXPECT_NEAR(link.GetRect().top, expected.top, 1e-4);
    EXPECT_NEAR(link.GetRect().right, expected.right, 1e-4);
    EXPECT_NEAR(link.GetRect().bottom, expected.bottom, 1e-4);

    EXPECT_TRUE(render(false).empty()) << "only metafiles record links";
}

TEST_F(LinkFieldBox, OnlyALinkFieldHasAnAddressAndAnEmptyOneRecordsNoLink)
{
    XChField *linked = surnameField->GetXField();
    XChField *plain = departmentField->GetXField();
    EXPECT_TRUE(IsLinkField(linked));
    EXPECT_FALSE(IsLinkField(plain));
    EXPECT_FALSE(IsLinkField(nullptr));
    QString text = QStringLiteral("stale");
    EXPECT_FALSE(GetFieldLink(nullptr, text));
    EXPECT_TRUE(text.isEmpty());

    XVariant address;
    address.SetText(QStringLiteral("mailto:office@example.org"));
    setLink(surname, address);
    setLink(department, address);
    EXPECT_TRUE(GetFieldLink(linked, text));
    EXPECT_EQ(text, QStringLiteral("mailto:office@example.org"));
    EXPECT_FALSE(GetFieldLink(plain, text)) << "a text link on a field that is no link field";
    EXPECT_TRUE(text.isEmpty());

    // The engine keeps a link that is no text as none: no address, nothing recorded.
    XVariant number;
    number.SetInt(12);
    setLink(surname, number);
    text = QStringLiteral("stale");
    EXPECT_FALSE(GetFieldLink(linked, text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(render(true).empty());
}

// ---- the link objects --------------------------------------------------------------------------

TEST(Hyperlinks, TheFactoryWritesEachKindOfLinkAndReadsItBack)
{
    FactoryPtr factory(g_fnCreateIHLinkFactory());
    ASSERT_NE(factory, nullptr);
    zt::gfx::RecordingCanvas canvas;
    const CDRect area(0.5, 1.25, 2.0, 1.5);
    factory->AddSubChartLink(&canvas, -9007199254740993LL, area);
    factory->AddSubChartLink(&canvas, 12, area);
    factory->AddTitleLink(&canvas, area);
    factory->AddContentsLink(&canvas, area);
    factory->AddIndexLink(&canvas, area);
    factory->AddFieldLink(&canvas, nullptr, area); // no field, no link
    factory->AddSubChartLink(nullptr, 1, area);    // no canvas, nothing
    std::vector<QString> texts;
    for (const QString &line : canvas.log()) {
        if (!line.startsWith(QStringLiteral("comment \"")))
            continue;
        const LinkPtr link = fromBytes(line.mid(9, line.size() - 10).toLatin1());
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetType(), 1);
        EXPECT_EQ(link->GetRect(), area);
        texts.push_back(link->GetText());
    }
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("sbi::-9007199254740993"),
                                           QStringLiteral("sbi::12"), QStringLiteral("tit::"),
                                           QStringLiteral("cnt::"), QStringLiteral("idx::")}));
}

TEST(Hyperlinks, RecordsThatHoldNoLinkGiveNone)
{
    const QByteArray good =
        zt::emf::EmfLinkComment::encode({zt::emf::EmfLink::Outer, 1, 2, 3, 4, QStringLiteral("https://x.test")});
    QByteArray typeTwo = good;
    typeTwo[4] = 2;
    QByteArray wrongMark = good;
    wrongMark[0] = 0x58;
    EXPECT_EQ(fromBytes(good.first(8)), nullptr) << "mark and type only";
    EXPECT_EQ(fromBytes(typeTwo), nullptr);
    EXPECT_EQ(fromBytes(wrongMark), nullptr);
    EXPECT_EQ(fromBytes(QByteArray()), nullptr);
    FactoryPtr factory(g_fnCreateIHLinkFactory());
    EXPECT_EQ(factory->CreateLink(100, nullptr), nullptr);

    // Nine bytes: a link of its type whose area and text stay empty.
    const LinkPtr nine = fromBytes(good.first(9));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->GetType(), 0);
    EXPECT_EQ(nine->GetRect(), CDRect());
    EXPECT_TRUE(nine->GetText().isEmpty());
    const LinkPtr whole = fromBytes(good);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetRect(), CDRect(1, 2, 3, 4));
    EXPECT_EQ(whole->GetText(), QStringLiteral("https://x.test"));
}

TEST(Hyperlinks, LoadKeepsTheLinkOnAWrongMarkAndWhatWasReadOnARecordCutShort)
{
    const QByteArray good =
        zt::emf::EmfLinkComment::encode({zt::emf::EmfLink::Inner, 1, 2, 3, 4, QStringLiteral("cnt::")});
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(good.data());
    CXInnerLink link(QStringLiteral("tit::"), CDRect(9, 9, 9, 9));
    QByteArray wrongMark = good;
    wrongMark[3] = 1;
    EXPECT_FALSE(link.Load(std::size_t(wrongMark.size()),
                           reinterpret_cast<const std::uint8_t *>(wrongMark.data())));
    EXPECT_EQ(link.GetText(), QStringLiteral("tit::"));
    EXPECT_EQ(link.GetRect(), CDRect(9, 9, 9, 9));
    // Cut inside the text: the area was read, the text was not.
    EXPECT_FALSE(link.Load(std::size_t(good.size() - 1), bytes));
    EXPECT_EQ(link.GetRect(), CDRect(1, 2, 3, 4));
    EXPECT_EQ(link.GetText(), QStringLiteral("tit::"));
    EXPECT_TRUE(link.Load(std::size_t(good.size()), bytes));
    EXPECT_EQ(link.GetText(), QStringLiteral("cnt::"));

    // Saved, a one-character text takes 46 bytes; a clone is of the same class.
    zt::gfx::RecordingCanvas canvas;
    link.SetText(QStringLiteral("x"));
    link.Save(&canvas);
    bool seen = false;
    for (const QString &line : canvas.log())
        if (line.startsWith(QStringLiteral("comment \""))) {
            EXPECT_EQ(line.size() - 10, 46);
            seen = true;
        }
    EXPECT_TRUE(seen);
    const LinkPtr copy(link.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), 1);
    EXPECT_EQ(copy->GetText(), QStringLiteral("x"));
    EXPECT_EQ(copy->GetRect(), CDRect(1, 2, 3, 4));
    const LinkPtr outer(CXHLink(QStringLiteral("y"), CDRect()).Clone());
    EXPECT_EQ(outer->GetType(), 0);
}

TEST(Hyperlinks, AnInnerLinksTextNamesItsTarget)
{
    const struct
    {
        const char *text;
        int target;
        const char *out; ///< what `text` holds afterwards ("kept" when untouched)
    } rows[] = {
        {"sbi::12", hltSubChart, "12"},
        {"sbi::-7", hltSubChart, "-7"},
        {"SBI::12", hltInnerNone, "kept"},
        {"", hltInnerNone, ""},
        {"tit::", hltCover, "kept"},
        {"cnt::", hltContents, "kept"},
        {"idx::", hltIndex, "kept"},
        {"idx", hltInnerNone, "kept"},
        // The texts of metafiles written before.
        {"subchart:1001", hltSubChart, "1001"},
        {"cover", hltCover, "kept"},
        {"contents", hltContents, "kept"},
        {"index", hltIndex, "kept"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        CXInnerLink link(QString::fromLatin1(row.text), CDRect());
        QString out = QStringLiteral("kept");
        EXPECT_EQ(link.GetTarget(out), row.target);
        EXPECT_EQ(out, QString::fromLatin1(row.out));
    }
}

} // namespace kvx::test::HyperlinksTest
