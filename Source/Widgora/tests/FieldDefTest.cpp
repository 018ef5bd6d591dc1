// The field-definition edit copy over a project with one field of every schema: the type
// questions for every schema with and without the formula bit, names with line breaks, the
// value-map choice, applying properties, and the value-map rows a copy shares.

#include "FieldDefsProject.h"

#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnMapRow.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"
#include "Corvalin/Model/DataUnknown.h"

#include <algorithm>

#include <memory>

namespace kvx::test {
namespace {

using EState = CCmnFieldDef::EState;

class FieldDef : public FieldDefsProject
{
};

TEST_F(FieldDef, TypeQuestionsOfEverySchemaWithAndWithoutTheFormulaBit)
{
    struct Row
    {
        std::int32_t schema;
        int type;
        int valueType;
        bool canbeLink;
        bool email;
        bool needFormat;        ///< plain
        bool needFormatFormula; ///< computed, not a value map
    } rows[] = {
        {0x101, 1, 3, true, false, false, false},   {0x201, 1, 3, true, false, false, false},
        {0x301, 1, 3, true, false, false, false},   {0x401, 1, 3, true, false, false, false},
        {0x501, 1, 3, true, false, false, false},   {0x601, 1, 3, true, false, false, false},
        {0x702, 2, 3, true, false, true, false},    {0x806, 6, 8, false, false, true, true},
        {0x904, 4, 7, false, false, true, true},    {0xA03, 3, 6, false, false, true, true},
        {0x20B03, 3, 6, false, false, true, true},  {0xC05, 5, 1, true, false, false, false},
        {0xD01, 1, 3, true, true, true, true},
    };
    ASSERT_EQ(std::size(rows), kEverySchema.size());
    MakeEverySchema();
    for (const bool computed : {false, true}) {
        CCmnFieldDefList list(project.Get());
        ASSERT_EQ(list.Items().size(), std::size(rows));
        for (std::size_t at = 0; at < std::size(rows); ++at) {
            const Row &row = rows[at];
            CCmnFieldDef &copy = *list.Items()[at];
            SCOPED_TRACE(QStringLiteral("schema %1%2")
                             .arg(row.schema, 0, 16)
                             .arg(computed ? " computed" : "")
                             .toStdString());
            if (computed)
                copy.SetFormula({ThreeLetterCode("cnt"), ThreeLetterCode("all"), {}});
            EXPECT_EQ(copy.getSchema(), row.schema | (computed ? 0x10000 : 0));
            EXPECT_EQ(copy.GetFieldType(nullptr), row.type);
            EXPECT_EQ(copy.GetValueType(), row.valueType);
            EXPECT_EQ(copy.canbeLink(), row.canbeLink);
            EXPECT_FALSE(copy.isLink());
            bool primary = true;
            EXPECT_EQ(copy.isEmail(&primary), row.email);
            if (row.email) {
                EXPECT_FALSE(primary);
            }
            EXPECT_EQ(copy.needFormat(), computed ? row.needFormatFormula : row.needFormat);
            EXPECT_FALSE(copy.isMap());
            std::vector<long> ids;
            EXPECT_EQ(copy.isFormula(&ids), computed);
            EXPECT_EQ(copy.needFormula(), computed);
            EXPECT_EQ(copy.isEnabledPerson(), !computed);
            EXPECT_FALSE(copy.isSmart());
            EXPECT_EQ(copy.GetState(), computed ? EState::Changed : EState::Unchanged);
            // The formats of the money, number and date schemas come with the field.
            XProperty *format = nullptr;
            copy.GetFieldType(&format);
            XPtr<XProperty> held;
            held.Attach(format);
            const bool formatted = row.type == 3 || row.type == 4 || row.type == 6;
            EXPECT_EQ(held != nullptr, formatted);
            if (held) {
                EXPECT_EQ(held->GetPropId(),
                          row.type == 3 ? xpMoneyStyle : row.type == 4 ? xpAmountStyle
                                                                       : xpDateTimeStyle);
            }
            // The remembered schemas of the text and the number families.
            const int category = (row.schema >> 8) & 0xff;
            EXPECT_EQ(copy.getTextSchema(),
                      (category <= 7 || category == 13) ? row.schema : 0x101);
            EXPECT_EQ(copy.getNumberSchema(), category >= 9 && category <= 11 ? row.schema : 0x904);
        }
    }
}

TEST_F(FieldDef, ANameWithALineBreakGetsABlankAndTheCopyIsChanged)
{
    struct Row
    {
        QString stored;
        QString edited;
        EState state;
    } rows[] = {
        {QStringLiteral("Cost\r\ncentre"), QStringLiteral("Cost centre"), EState::Changed},
        {QStringLiteral("A\r\nB\r\nC"), QStringLiteral("A B C"), EState::Changed},
        {QStringLiteral("Cost\ncentre"), QStringLiteral("Cost\ncentre"), EState::Unchanged},
        {QStringLiteral("Cost centre"), QStringLiteral("Cost centre"), EState::Unchanged},
    };
    for (const Row &row : rows)
        MakeField(row.stored, 0x101);
    CCmnFieldDefList list(project.Get());
    ASSERT_EQ(list.Items().size(), std::size(rows));
    for (std::size_t at = 0; at < std::size(rows); ++at) {
        EXPECT_EQ(list.Items()[at]->GetName(), rows[at].edited);
        EXPECT_EQ(list.Items()[at]->GetState(), rows[at].state);
        XVariant name;
        list.Items()[at]->getName(name);
        EXPECT_EQ(name.GetText(), rows[at].edited);
    }
}

TEST_F(FieldDef, AComputedEmailFieldIsAnEmailField)
{
    MakeField(QStringLiteral("Mail"), 0xD01);
    CCmnFieldDefList list(project.Get());
    CCmnFieldDef &added = list.AddNew(QStringLiteral("Mail copy"), 0x10D01);
    bool primary = true;
    EXPECT_TRUE(added.isEmail(&primary));
    EXPECT_FALSE(primary);
    EXPECT_TRUE(added.isFormula(nullptr)) << "a new computed field counts";
    std::vector<long> ids;
    ASSERT_TRUE(added.isFormula(&ids));
    EXPECT_EQ(ids, (std::vector<long>{-1, -1, -1}));
}

TEST_F(FieldDef, ValueMapFieldsAndTheChoiceOfOne)
{
    CFieldDef *name = MakeField(QStringLiteral("Name"), 0x702);
    CFieldDef *text = MakeField(QStringLiteral("Code"), 0x101);
    CFieldDef *mapped = MakeField(QStringLiteral("Mapped name"), 0x702);
    ASSERT_TRUE(MakeValueMap(mapped, text, {{QStringLiteral("a"), Text(QStringLiteral("Anne"))}}));
    CCmnFieldDefList list(project.Get());
    CCmnFieldDef *mapCopy = list.Find(mapped->GetId());
    ASSERT_NE(mapCopy, nullptr);
    EXPECT_TRUE(mapCopy->isMap());
    EXPECT_TRUE(mapCopy->needFormat()) << "a mapped person's name";
    EXPECT_FALSE(mapCopy->needFormula());
    EXPECT_EQ(mapCopy->getMappedFD(), list.Find(text->GetId())) << "the key field is found";
    EXPECT_EQ(mapCopy->getMappedId(), -1);
    EXPECT_TRUE(mapCopy->canbeMap());
    CCmnFieldDef *nameCopy = list.Find(name->GetId());
    nameCopy->SetFormula({ThreeLetterCode("cnt"), ThreeLetterCode("all"), {}});
    EXPECT_FALSE(nameCopy->needFormat()) << "a computed person's name that maps nothing";
    EXPECT_FALSE(list.Find(text->GetId())->needFormat());

    // A list of the field itself and date fields offers no key field.
    struct Row
    {
        std::vector<std::int32_t> others;
        std::int32_t own;
        bool canbeMap;
    } rows[] = {
        {{}, 0x101, false},
        {{0x806, 0x806}, 0x101, false},
        {{0x806, 0x904}, 0x101, true},
        {{0x101}, 0x806, false},
    };
    for (const Row &row : rows) {
        SetUp();
        for (const std::int32_t schema : row.others)
            MakeField(QStringLiteral("Other"), schema);
        CFieldDef *own = MakeField(QStringLiteral("Own"), row.own);
        CCmnFieldDefList fields(project.Get());
        EXPECT_EQ(fields.Find(own->GetId())->canbeMap(), row.canbeMap) << row.others.size();
        fields.Find(own->GetId())->SetState(EState::Deleted);
        EXPECT_FALSE(fields.Find(own->GetId())->canbeMap());
        TearDown();
    }
}

TEST_F(FieldDef, ApplyingAPropertyToDeletedNewAndExistingCopies)
{
    MakeField(QStringLiteral("Existing"), 0x101);
    CCmnFieldDefList list(project.Get());
    CCmnFieldDef &existing = *list.Items().front();
    CCmnFieldDef &added = list.AddNew(QStringLiteral("Added"), 0x101);
    CCmnFieldDef &deleted = list.AddNew(QStringLiteral("Deleted"), 0x101);
    deleted.SetState(EState::Deleted);
    struct Row
    {
        CCmnFieldDef *copy;
        bool takes;
        EState state;
    } rows[] = {
        {&existing, true, EState::Changed},
        {&added, true, EState::New},
        {&deleted, false, EState::Deleted},
    };
    for (const Row &row : rows) {
        XPropAuto<CFieldDefStyleProp> link(CFieldDefStyle::mLink);
        link.m_flags = 0x8;
        row.copy->setPropItem(CFieldDefStyle::mLink, &link);
        EXPECT_EQ(row.copy->isLink(), row.takes) << row.copy->GetName().toStdString();
        EXPECT_EQ(row.copy->GetState(), row.state);
    }
    // A formula given to a copy takes its operand lines and the range of a manager.
    XPtr<CCmnPropFormulaFmt> formula(new CCmnPropFormulaFmt);
    formula->m_members = CFormula6::mFunction | CCmnPropFormulaFmt::mEditValues;
    formula->m_function = ThreeLetterCode("cnt");
    formula->copyList({existing.getID(), -1, -1});
    added.setPropItem(0, formula.Get());
    ASSERT_NE(added.FormulaProp(), nullptr);
    EXPECT_EQ(added.FormulaProp()->lineFdIds(), (std::vector<long>{existing.getID(), -1, -1}));
    EXPECT_EQ(added.FormulaProp()->m_scope, ThreeLetterCode("mgr"));
    EXPECT_EQ(formula->GetMembers(), CCmnPropFormulaFmt::mEditValues);
    // Owner other than a formula's: the formula is cleared.
    XPropAuto<CFieldDefStyleProp> plain(CFieldDefStyle::mOwner);
    plain.m_owner = CCmnFieldDef::kPlainOwner;
    added.setPropItem(CFieldDefStyle::mOwner, &plain);
    EXPECT_EQ(added.FormulaProp()->m_function, 0);
    EXPECT_EQ(added.FormulaProp()->lineFdIds(), (std::vector<long>{-1, -1, -1}));
}

/// Takes the kinds it is offered, in order.
class OfferedKinds final : public IXPropSink
{
public:
    bool analyze(XProperty *property) override
    {
        kinds.push_back(property->GetPropId());
        return true;
    }
    std::vector<EXProperty> kinds;
};

/// Selects the kinds it lists; refuses the ones it is told to.
class KindSelector final : public CObj, public IXPropSelector
{
public:
    int getPropIds(const EXProperty *&ids) override
    {
        ids = listed.data();
        return int(listed.size());
    }
    bool preAnalyze(XProperty *property) override
    {
        return property->GetPropId() != refused;
    }
    std::vector<EXProperty> listed;
    EXProperty refused = xpNone;
};

TEST_F(FieldDef, ThePropertiesAreOfferedStyleFirstThroughTheSelector)
{
    MakeField(QStringLiteral("Budget"), 0xA03);
    CCmnFieldDefList list(project.Get());
    CCmnFieldDef &copy = *list.Items().front();
    OfferedKinds all;
    copy.parseProps(&all, nullptr);
    ASSERT_FALSE(all.kinds.empty());
    EXPECT_EQ(all.kinds.front(), xpFieldDefStyle);
    EXPECT_NE(std::find(all.kinds.begin(), all.kinds.end(), xpMoneyStyle), all.kinds.end());
    struct Row
    {
        std::vector<EXProperty> listed;
        EXProperty refused;
        std::vector<EXProperty> offered;
    } rows[] = {
        {{xpMoneyStyle}, xpNone, {xpMoneyStyle}},
        {{xpFieldDefStyle, xpMoneyStyle}, xpMoneyStyle, {xpFieldDefStyle}},
        {{xpPictureStyle}, xpNone, {}},
    };
    for (const Row &row : rows) {
        XPtr<KindSelector> selector(new KindSelector);
        selector->listed = row.listed;
        selector->refused = row.refused;
        OfferedKinds offered;
        copy.parseProps(&offered, selector.Get());
        EXPECT_EQ(offered.kinds, row.offered);
    }
}

TEST_F(FieldDef, ACopySharesItsValueMapRowsAndTheLastHolderLetsThemGo)
{
    CFieldDef *key = MakeField(QStringLiteral("Code"), 0x101);
    CFieldDef *mapped = MakeField(QStringLiteral("Grade"), 0x904);
    ASSERT_TRUE(MakeValueMap(mapped, key,
                             {{QStringLiteral("a"), Number(1)}, {QStringLiteral("b"), Number(2)}}));
    CCmnFieldDefList list(project.Get());
    CCmnFieldDef *source = list.Find(mapped->GetId());
    ASSERT_EQ(source->GetMappedList().size(), 2u);
    std::weak_ptr<CCmnFieldDef::CMapRow> first = source->GetMappedList().front();
    auto copy = std::make_unique<CCmnFieldDef>(*source);
    EXPECT_EQ(copy->GetMappedList().front().get(), source->GetMappedList().front().get());
    source->doClearMap();
    EXPECT_TRUE(source->GetMappedList().empty());
    ASSERT_FALSE(first.expired()) << "the copy still holds the rows";
    EXPECT_EQ(copy->GetMappedList().front()->getKey(false), QStringLiteral("a"));
    copy.reset();
    EXPECT_TRUE(first.expired()) << "the last holder let them go";
}

} // namespace
} // namespace kvx::test
