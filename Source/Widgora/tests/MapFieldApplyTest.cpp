// The fields "Map Fields" makes on OK, read back from the chart: a copied formula's field and
// constant arguments, its value map and the flags of the field definition.

#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChConstant.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "MapFieldsProjects.h"

#include <memory>

namespace kvx::test::MapFieldApplyTest {

using namespace mapfields;

namespace {

constexpr std::int32_t kMailFlag = CFieldDefStyle::flagOf(CFieldDefStyle::mMailOption);
constexpr std::int32_t kPicture = 0x105;
constexpr std::int32_t k80Flag = CFieldDefStyle::flagOf(CFieldDefStyle::mFlag0080);

class MapFieldApply : public ::testing::Test
{
protected:
    void TearDown() override
    {
        dialog.reset();
        assigner.reset();
        src.reset();
        dst.reset();
    }
    void Open(long mode)
    {
        assigner = std::make_unique<CFieldAssigner>(dst->project.Get(), src->project.Get(), mode);
        assigner->Assign(nullptr, nullptr, 0, false, 0);
        dialog = std::make_unique<CMapFieldDlg>(assigner.get(), nullptr, nullptr, 0, false);
    }
    bool Apply()
    {
        CDoingScope step(dst->own.Get());
        return dialog->ApplyAssigned();
    }
    /// A constant of `project` holding `value`, made as the constants list makes it.
    static XChConstant *Constant(CFieldsProject &project, const char *name, double value)
    {
        XPtr<XChConstant> made;
        if (NewProjectConstant(project.project.Get(), &made, QString::fromUtf8(name)) < 0)
            return nullptr;
        auto *constant = dynamic_cast<CConstant *>(made.Get());
        if (!constant)
            return nullptr;
        CDoingScope step(project.own.Get());
        XVariant number;
        number.SetAmount(value);
        const std::int32_t kind = number.GetKind();
        constant->SetFieldValue(CConstant::tagKind, &kind, 0);
        constant->SetValue(number);
        return made.Get();
    }
    /// `field` computes `function` over `arguments`, with `map` as its value map.
    static bool SetFormula(CFieldsProject &project, CFieldDef *field, std::int32_t function,
                           const std::vector<XVariant> &arguments, XMapsTo6 *map = nullptr)
    {
        XPropAuto<CFormula6Prop> formula(CFormula6::AllMembers);
        formula.m_function = function;
        formula.m_scope = ThreeLetterCode("all");
        std::int32_t key = 0;
        for (const XVariant &value : arguments) {
            CFormulaArg argument;
            argument.key = ++key;
            argument.value = value;
            formula.m_arguments.push_back(argument);
        }
        formula.m_valueMap = XPtr<XMapsTo6>(map);
        CDoingScope step(project.own.Get());
        field->SetProp(&formula);
        return field->IsFormulaField();
    }
    static bool SetFlags(CFieldsProject &project, CFieldDef *field, std::int32_t members,
                         std::int32_t flags)
    {
        XPropAuto<CFieldDefStyleProp> style(members);
        style.m_flags = flags;
        return project.project->ExecuteCommand(
                   XCommand(static_cast<XObj *>(static_cast<XChFieldDef *>(field)), &style)) == 0;
    }
    static XVariant Object(XObj *object)
    {
        XVariant value;
        value.SetObject(object);
        return value;
    }
    static XVariant Field(CFieldDef *field)
    {
        return Object(static_cast<XObj *>(static_cast<XChFieldDef *>(field)));
    }
    static std::vector<CFormulaArg> ArgumentsOf(CFieldDef *field)
    {
        CFormula6 formula(CFormula6::AllMembers);
        return field && field->GetFormula(formula) ? formula.m_arguments
                                                   : std::vector<CFormulaArg>{};
    }

    CFieldDefsApp host;
    std::unique_ptr<CFieldsProject> src = std::make_unique<CFieldsProject>(host);
    std::unique_ptr<CFieldsProject> dst = std::make_unique<CFieldsProject>(host);
    std::unique_ptr<CFieldAssigner> assigner;
    std::unique_ptr<CMapFieldDlg> dialog;
};

} // namespace

TEST_F(MapFieldApply, ACopiedFormulasConstantsComeByNameOrByValue)
{
    const struct
    {
        const char *what;
        bool destinationHasRate;
    } cases[] = {
        {"the chart's constant of the same name", true},
        {"the template's value where the chart has none", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        TearDown();
        src = std::make_unique<CFieldsProject>(host);
        dst = std::make_unique<CFieldsProject>(host);
        ASSERT_TRUE(src->Make({{"Name", kText}, {"Salary", kMoney}, {"Raise", kMoney}}));
        ASSERT_TRUE(dst->Make({{"Name", kText}, {"Salary", kMoney}}));
        XChConstant *rate = Constant(*src, "Rate", 1.5);
        ASSERT_NE(rate, nullptr);
        XChConstant *namesake = row.destinationHasRate ? Constant(*dst, "Rate", 2.0) : nullptr;
        ASSERT_TRUE(SetFormula(*src, src->ByName("Raise"), ThreeLetterCode("sum"),
                               {Field(src->ByName("Salary")), Object(rate)}));
        Open(CFieldAssigner::amTemplate);
        dialog->MapField(-1, src->ByName("Raise"));
        ASSERT_TRUE(Apply());
        CFieldDef *raise = dst->ByName("Raise");
        ASSERT_NE(raise, nullptr);
        ASSERT_TRUE(raise->IsFormulaField());
        const std::vector<CFormulaArg> arguments = ArgumentsOf(raise);
        ASSERT_EQ(arguments.size(), 2u) << "no argument is lost";
        EXPECT_EQ(arguments[0].value.GetObject(),
                  static_cast<XObj *>(static_cast<XChFieldDef *>(dst->ByName("Salary"))));
        if (namesake) {
            EXPECT_EQ(arguments[1].value.GetObject(), static_cast<XObj *>(namesake));
        } else {
            EXPECT_EQ(arguments[1].value.GetObject(), nullptr)
                << "no reference into the template";
            EXPECT_DOUBLE_EQ(arguments[1].value.GetDouble(), 1.5);
        }
        EXPECT_EQ(arguments[1].key, 2);
    }
}

TEST_F(MapFieldApply, AReferenceWithoutADestinationIsDropped)
{
    ASSERT_TRUE(src->Make({{"Name", kText}, {"Base", kText}, {"Loud", kText, "Base"}}));
    ASSERT_TRUE(dst->Make({{"Name", kText}}));
    // Pasting contents: taking the basic field out leaves its formula on its row.
    Open(CFieldAssigner::amContents);
    dialog->MapField(-1, src->ByName("Loud"));
    ASSERT_EQ(rowsOf(*dialog), (std::vector<std::string>{"Name <- Name", "+ <- Base",
                                                         "+ <- Loud"}));
    dialog->UnmapRow(1);
    ASSERT_EQ(rowsOf(*dialog), (std::vector<std::string>{"Name <- Name", "+ <- Loud"}));
    ASSERT_TRUE(Apply());
    EXPECT_EQ(dst->Names(), (std::vector<std::string>{"Name", "Loud"}));
    EXPECT_TRUE(ArgumentsOf(dst->ByName("Loud")).empty());
    EXPECT_EQ(assigner->SrcToDst(src->ByName("Base")->GetId()), -1);
}

TEST_F(MapFieldApply, AValueMapComesTypedByItsKeyField)
{
    ASSERT_TRUE(src->Make({{"Name", kText}, {"Region", kText}, {"Code", kText}}));
    ASSERT_TRUE(dst->Make({{"Name", kText}, {"Region", kText}}));
    XPtr<CMapsTo6> map(new CMapsTo6(src->project.Get()));
    ASSERT_TRUE(map->SetMatchCase(true));
    XVariant north, n, south, s;
    north.SetText(QStringLiteral("North"));
    n.SetText(QStringLiteral("N"));
    south.SetText(QStringLiteral("South"));
    s.SetText(QStringLiteral("S"));
    ASSERT_TRUE(map->SetAt(north, n, false));
    ASSERT_TRUE(map->SetAt(south, s, true));
    ASSERT_TRUE(SetFormula(*src, src->ByName("Code"), CFormula6::mapFunction,
                           {Field(src->ByName("Region"))}, map.Get()));
    Open(CFieldAssigner::amTemplate);
    dialog->MapField(-1, src->ByName("Code"));
    ASSERT_TRUE(Apply());
    CFieldDef *code = dst->ByName("Code");
    ASSERT_NE(code, nullptr);
    const CMapsTo6 *copied = code->ValueMap();
    ASSERT_NE(copied, nullptr) << "the value map comes along";
    EXPECT_NE(copied, map.Get());
    EXPECT_EQ(copied->Project(), static_cast<XProject *>(dst->project.Get()));
    EXPECT_EQ(copied->GetKeySchema(), dst->ByName("Region")->Schema());
    EXPECT_TRUE(copied->IsMatchCase());
    EXPECT_EQ(copied->Count(), 2);
    XVariant value;
    ASSERT_TRUE(copied->GetAt(north, value, false));
    EXPECT_EQ(value.GetText(), QStringLiteral("N"));
    EXPECT_TRUE(copied->IsDefaultKey(south));
    EXPECT_EQ(ArgumentsOf(code).size(), 1u);
}

TEST_F(MapFieldApply, PicturesOfAValueMapComeAsTheChartsOwnPictures)
{
    ASSERT_TRUE(src->Make({{"Name", kText}, {"Region", kText}, {"Badge", kPicture}}));
    ASSERT_TRUE(dst->Make({{"Name", kText}, {"Region", kText}}));
    CProjectPictures &pictures = src->own->Pictures();
    XPtr<kvxpu::IPUPicture> file, held;
    ASSERT_TRUE(pictures.GetPictureForFile(&file, QStringLiteral("/Badges/North.png"), 1));
    QByteArray bytes(3000, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + 1);
    bytes[0] = char(0xFF);
    ASSERT_TRUE(pictures.GetPictureForData(&held, 4, std::uint32_t(bytes.size()),
                                           bytes.constData(), QStringLiteral("south")));
    XPtr<CMapsTo6> map(new CMapsTo6(src->project.Get()));
    ASSERT_TRUE(map->SetValType(kPicture, nullptr, nullptr));
    XVariant north, south;
    north.SetText(QStringLiteral("North"));
    south.SetText(QStringLiteral("South"));
    ASSERT_TRUE(map->SetAt(north, Object(static_cast<XObj *>(file.Get())), false));
    ASSERT_TRUE(map->SetAt(south, Object(static_cast<XObj *>(held.Get())), true));
    ASSERT_TRUE(SetFormula(*src, src->ByName("Badge"), CFormula6::mapFunction,
                           {Field(src->ByName("Region"))}, map.Get()));
    Open(CFieldAssigner::amTemplate);
    dialog->MapField(-1, src->ByName("Badge"));
    ASSERT_TRUE(Apply());
    CFieldDef *badge = dst->ByName("Badge");
    ASSERT_NE(badge, nullptr);
    const CMapsTo6 *copied = badge->ValueMap();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Count(), 2) << "no picture is left behind";
    const struct
    {
        const char *what;
        const XVariant &key;
        kvxpu::IPUPicture *source;
        int kind;
    } cases[] = {
        {"a picture of a file", north, file.Get(), 1},
        {"a picture held in the chart", south, held.Get(), 3},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        XVariant value;
        ASSERT_TRUE(copied->GetAt(row.key, value, false));
        auto *picture = dynamic_cast<kvxpu::IPUPicture *>(value.GetObject());
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture, row.source);
        EXPECT_EQ(XGetProject(value.GetObject()), static_cast<XProject *>(dst->project.Get()));
        EXPECT_EQ(picture->GetSourceKind(), row.kind);
        EXPECT_EQ(picture->GetDataFormat(), row.source->GetDataFormat());
    }
    EXPECT_TRUE(copied->IsDefaultKey(south));
}

TEST_F(MapFieldApply, TheFieldDefinitionsFlagsCome)
{
    ASSERT_TRUE(src->Make({{"Name", kText}, {"Mail", kText}, {"Loud", kText, "Name"}}));
    ASSERT_TRUE(dst->Make({{"Name", kText}, {"Office", kText}}));
    ASSERT_TRUE(SetFlags(*src, src->ByName("Mail"), CFieldDefStyle::mMailOption, kMailFlag));
    ASSERT_TRUE(SetFlags(*src, src->ByName("Loud"),
                         CFieldDefStyle::mMailOption | CFieldDefStyle::mFlag0080,
                         kMailFlag | k80Flag));
    Open(CFieldAssigner::amChartData);
    dialog->AddUnmappedAsNew();
    ASSERT_TRUE(Apply());
    const struct
    {
        const char *name;
        std::int32_t flags;
    } cases[] = {
        {"Mail", kMailFlag}, // a plain field: every member
        {"Loud", k80Flag},   // a formula: the type and the 0x80 flag only
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        CFieldDef *made = dst->ByName(row.name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Flags() & (kMailFlag | k80Flag), row.flags);
        EXPECT_EQ(made->Schema() & 0xFFFF, kText);
    }
    EXPECT_TRUE(dst->ByName("Loud")->IsFormulaField());
    // Every row is written, the chart field without a source as no pair.
    EXPECT_EQ(assigner->DstToSrc(dst->ByName("Office")->GetId()), -1);
    EXPECT_EQ(assigner->SrcToDst(src->ByName("Mail")->GetId()), dst->ByName("Mail")->GetId());
    EXPECT_EQ(assigner->GetAssignedCount(), 3);
}

} // namespace kvx::test::MapFieldApplyTest
