// What an open hands the objects is stored records, and the objects' setters take them as read:
// a formula field's type, owner and function, a value map given a new value type, a smart
// field with its rule set. A project made by the user's edits is saved by the save entry to the
// current chart and viewer files and to those of 5.1.5 (whose formulas keep the version 5
// form), opened by the open entry and compared with what was saved: whole for the current
// files, formula by formula for the older ones, which the save gives only the formulas they
// can hold.

#include "ChartFileFixture.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Actions/ProjectActions.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "OrgGenerator.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kvx::test::OpenStoredRecordsTest {

using namespace chart_file;

struct Route
{
    const char *name;
    int code;
    const char *extension;
    bool current; ///< compared whole; the older files formula by formula
};

void PrintTo(const Route &route, std::ostream *out)
{
    *out << route.name;
}

const Route routes[] = {{"ChartFile", ftCurrentChart, "ztx", true},
                        {"ViewerFile", ftCurrentViewer, "qyv", true},
                        {"ChartFile515", 5, "ztx", false},
                        {"ViewerFile515", 7, "qyv", false}};

/// What a formula field computes, as far as a version 5 file can say it: its owner, type,
/// function, scope, the fields its arguments and its expression read, and its range.
std::string FormulaOf(const CFieldDef &field)
{
    std::ostringstream out;
    out << "owner " << field.Owner() << " schema " << std::hex << (field.Schema() & 0xffffff)
        << " function " << field.FormulaFunction() << " scope " << field.FormulaScope() << std::dec
        << " arguments";
    for (const CFormulaArg &argument : field.FormulaArguments()) {
        XObj *held = argument.value.GetKind() == xvObject ? argument.value.GetObject() : nullptr;
        XChFieldDef *read = held ? held->AsFieldDef() : nullptr;
        out << ' ' << (read ? static_cast<int>(read->GetId()) : -1);
    }
    std::vector<XChFieldDef *> read;
    field.GetBasicFieldDefs(read, true, false, false);
    out << " expression reads";
    for (XChFieldDef *each : read)
        out << ' ' << (each ? static_cast<int>(each->GetId()) : -1);
    XPropAuto<CFormula6Prop> range(CFormula6::mRange);
    if (const_cast<CFieldDef &>(field).GetProp(&range, false))
        out << " range " << range.m_lower << ' ' << range.m_upper;
    return out.str();
}

class OpenStoredRecords : public ::testing::TestWithParam<Route>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
        project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
        ASSERT_TRUE(project);
        generator = std::make_unique<COrgGenerator>(*project, 40);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    }
    void TearDown() override
    {
        generator.reset();
        for (XPtr<CProject> *held : {&reopened, &project})
            if (*held)
                (*held)->ClearHistory(true, true);
    }

    CFieldDef *Field(int index) const
    {
        return generator->Fields().Fields().at(static_cast<std::size_t>(index));
    }
    static XVariant Held(CFieldDef *field)
    {
        XVariant value;
        value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(field)));
        return value;
    }
    CFieldDef *NewField()
    {
        XPtr<XChFieldDef> made;
        {
            CDoingScope step(project.Get());
            project->NewFieldDef(&made, -1);
        }
        fields.push_back(dynamic_cast<CFieldDef *>(made.Get()));
        return fields.back();
    }
    void Give(CFieldDef &field, XProperty &property)
    {
        CDoingScope step(project.Get());
        field.SetProp(&property);
    }
    void GiveFunction(CFieldDef &field, const char (&function)[4], const char (&scope)[4],
                      CFieldDef &read)
    {
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mRange);
        formula.m_function = ThreeLetterCode(function);
        formula.m_scope = ThreeLetterCode(scope);
        CFormulaArg argument;
        argument.value = Held(&read);
        formula.m_arguments = {argument};
        formula.m_lower = -500;
        formula.m_upper = 5000;
        Give(field, formula);
    }
    void GiveExpression(CFieldDef &field, CFieldDef &read)
    {
        XPropAuto<CFormula6Prop> reading(CFormula6::mExpression);
        reading.m_hasExpression = 1;
        reading.m_expression = XPtr<CExpression>(new CExpression(
            new expression::CExprValueNode(static_cast<XChFieldDef *>(&read)), nullptr));
        Give(field, reading);
    }
    void GiveSchema(CFieldDef &field, std::int32_t schema)
    {
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
        style.m_schema = schema;
        Give(field, style);
    }

    /// Formulas a version 5 file holds (a total over the subordinates; a count over the
    /// managers with an expression), one it does not (an expression alone), a value map of the
    /// department given a number type afterwards, and a smart field whose rule for a new
    /// criteria is on with a value of its own.
    void MakeFields()
    {
        CFieldDef *grade = Field(9);
        CFieldDef *department = Field(COrgFields::departmentField);
        GiveFunction(*NewField(), "sum", "sub", *grade);
        CFieldDef *counted = NewField();
        GiveFunction(*counted, "cnt", "mgr", *grade);
        GiveExpression(*counted, *grade);
        CFieldDef *reader = NewField();
        {
            CDoingScope step(project.Get());
            const std::int16_t owner = CFieldDef::formulaOwner;
            reader->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
        }
        GiveExpression(*reader, *grade);

        CFieldDef *mapped = NewField();
        GiveFunction(*mapped, "map", "slf", *department);
        XPropAuto<CFormula6Prop> entries(CFormula6::mValueMap);
        ASSERT_TRUE(mapped->GetProp(&entries, false));
        auto *map = dynamic_cast<CMapsTo6 *>(entries.m_valueMap.Get());
        ASSERT_NE(map, nullptr);
        for (const auto &[key, value] : {std::pair{"Sales", "12"}, std::pair{"Finance", "7.5"}}) {
            XVariant keyText, valueText;
            keyText.SetText(QString::fromLatin1(key));
            valueText.SetText(QString::fromLatin1(value));
            ASSERT_TRUE(map->SetAt(keyText, valueText, false));
        }
        entries.SetMembers(CFormula6::mValueMap);
        Give(*mapped, entries);
        GiveSchema(*mapped, 0x904);
        ASSERT_TRUE(mapped->ValueMap());
        ASSERT_EQ(mapped->ValueMap()->GetValSchema(), 0x904) << "the map took the new type";

        CFieldDef *smart = NewField();
        GiveSchema(*smart, 0x101 | CFieldDef::smartSchemaBit);
        XPtr<XChCriteria> criteria;
        ASSERT_EQ(project->NewCriteria(&criteria, 1), 1);
        XPtr<XChClamping> rules;
        ASSERT_TRUE(smart->GetSmartRule(&rules));
        XPtr<CClampingItem> rule;
        ASSERT_TRUE(CClamping::Of(rules.Get())->GetItem(1, &rule) && rule);
        XPtr<XChBoxDesign> design;
        auto *look =
            rule->GetBoxDesign(&design) ? dynamic_cast<CBoxDesign *>(design.Get()) : nullptr;
        XPtr<CDesignList> list;
        ASSERT_TRUE(look && look->CDesignMap::FindList(-1, &list));
        XPtr<CDesignItem> entry;
        ASSERT_TRUE(list->FindItem(xpFieldValStyle, &entry) && entry);
        XPropAuto<CFieldValStyleProp> value(CFieldValStyle::mMode | CFieldValStyle::mSecondValue);
        value.m_mode = 2;
        value.m_secondValue.SetText(QStringLiteral("computed"));
        {
            CDoingScope step(project.Get());
            const std::int32_t mask = value.GetMembers();
            entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
            entry->SetProp(&value);
        }
        CDoingScope step(project.Get());
        XVariant on;
        on.SetBool(true);
        rule->SetValue(on);
    }

    XPtr<CProject> SavedAndOpened(const Route &route)
    {
        const std::wstring path =
            folder.filePath(QStringLiteral("saved.%1").arg(QString::fromLatin1(route.extension)))
                .toStdWString();
        EXPECT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()), path.c_str(),
                                   route.code, false),
                  0);
        XProject *read = nullptr;
        EXPECT_EQ(XOpenProjectFile(&read, &host.app, path.c_str(), 0, -1), 0);
        XPtr<CProject> opened;
        opened.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
        return opened;
    }

    Host host;
    QTemporaryDir folder;
    XPtr<CProject> project;
    XPtr<CProject> reopened;
    std::unique_ptr<COrgGenerator> generator;
    std::vector<CFieldDef *> fields; ///< the fields the case made, in turn
};

TEST_P(OpenStoredRecords, TheOpenedProjectHoldsWhatWasSaved)
{
    const Route &route = GetParam();
    MakeFields();
    if (HasFatalFailure())
        return;
    object_stream::NameChartsAndSubCharts(*project);
    {
        // The open merges equal formats; the source is given the same merge.
        const bool outermost = project->BeginBatch() == 0;
        if (outermost)
            CacheAllFmt(*project, currentVersionCode);
        project->EndBatch();
    }
    reopened = SavedAndOpened(route);
    ASSERT_TRUE(reopened);
    // A file of 5.1.5 gets the formulas it holds (the chart file's save made the others plain
    // fields of the project too): each comes back as it was saved. Its form has no value map
    // (a map is written as a reference to the field it reads) and no smart fields.
    int formulas = 0;
    for (CFieldDef *field : fields) {
        CFieldDef *read = reopened->Fields().FieldDefById(field->CDataTNamed::GetId());
        ASSERT_NE(read, nullptr);
        const bool said = route.current || (field->FormulaFunction() != CFormula6::mapFunction &&
                                            !(field->Schema() & CFieldDef::smartSchemaBit));
        if (!said)
            continue;
        EXPECT_EQ(FormulaOf(*read), FormulaOf(*field)) << "field " << field->CDataTNamed::GetId();
        formulas += field->IsFormulaField() ? 1 : 0;
    }
    EXPECT_GE(formulas, route.current ? 4 : 1) << "formulas saved";
    if (!route.current)
        return;
    const CComparerDrops drops = CComparerDrops::SaveAndOpenDates();
    for (const std::string &difference :
         CProjectComparer::Differences(*project, *reopened, drops, 10))
        ADD_FAILURE() << difference;
}

INSTANTIATE_TEST_SUITE_P(Routes, OpenStoredRecords, ::testing::ValuesIn(routes),
                         [](const ::testing::TestParamInfo<Route> &info) {
                             return std::string(info.param.name);
                         });

} // namespace kvx::test::OpenStoredRecordsTest
