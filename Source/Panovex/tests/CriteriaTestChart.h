#pragma once
// A generated organisation (boxes that show their fields) whose project is given, through the
// engine's own edits, the fields the criteria tests name (text, number, money, date and a
// formula field), chart constants of each kind, and groups and reports holding criteria.

#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/fuzz/FuzzProject.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/Parsing/ExprParser.h"
#include "TestChartApp.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kvx::test {

class CCriteriaTestChart
{
public:
    explicit CCriteriaTestChart(int boxes = 8)
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        built = generator->Build() == COrgGenerator::EBuild::Built;
        CDoingScope step(project.Get());
        for (const auto &[name, schema] : std::map<QString, std::int32_t>{
                 {QStringLiteral("Name"), 257},
                 {QStringLiteral("Salary"), 2308},
                 {QStringLiteral("Pay"), 259},
                 {QStringLiteral("Hired"), 2054},
                 {QStringLiteral("Unused"), 2308}}) {
            XPtr<XChFieldDef> made;
            project->NewFieldDef(&made, -1);
            auto *own = dynamic_cast<CFieldDef *>(made.Get());
            if (!own)
                continue;
            own->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
            Rename(own, name);
            fields[name] = made;
        }
    }
    ~CCriteriaTestChart()
    {
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CCriteriaTestChart(const CCriteriaTestChart &) = delete;
    CCriteriaTestChart &operator=(const CCriteriaTestChart &) = delete;

    static void Rename(CDataUnknown *object, const QString &name)
    {
        XVariant text;
        text.SetText(name);
        object->SetValue(text);
    }

    /// The field definition that `name` stands for in criteria (the first of that name: the
    /// generated organisation has fields of its own), as the object expressions refer to.
    XObj *FieldObject(const QString &name)
    {
        CExprParser parser(false, nullptr, false, true);
        XPtr<CExpression> read =
            parser.ReadExpression(QStringLiteral("[%1] IS EMPTY").arg(name), project.Get());
        auto *test = read ? dynamic_cast<expression::CExprIsHiddenNode *>(read->Root()) : nullptr;
        return test ? test->GetFieldDef() : nullptr;
    }

    /// A formula field summing over the chart; `option` is its flag byte, `function` its
    /// function's code.
    XChFieldDef *AddFormulaField(const QString &name, std::uint8_t option,
                                 std::int32_t function = ThreeLetterCode("sum"),
                                 XChFieldDef *argument = nullptr)
    {
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        auto *own = dynamic_cast<CFieldDef *>(made.Get());
        if (!own)
            return nullptr;
        CDoingScope step(project.Get());
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mOption3);
        formula.m_function = function;
        formula.m_scope = ThreeLetterCode("all");
        formula.m_option3 = option;
        if (argument) {
            CFormulaArg used;
            used.key = 1;
            used.value.SetObject(argument);
            formula.m_arguments.push_back(used);
        }
        own->SetProp(&formula);
        Rename(own, name);
        fields[name] = made;
        return made.Get();
    }

    /// A constant of `type` (3 text, 7 number, 8 date, 183 percentage) holding `value`.
    XChConstant *AddConstant(const QString &name, int type, const XVariant &value)
    {
        CDoingScope step(project.Get());
        XPtr<XChConstant> made;
        if (NewProjectConstant(project.Get(), &made, name) == -1 || !made)
            return nullptr;
        auto *own = dynamic_cast<CConstant *>(made.Get());
        XPropAuto<CConstantStyleProp> kind(CConstantStyle::maskKind);
        kind.m_kindWord = type;
        own->SetProp(&kind);
        if (!value.IsEmpty())
            own->SetValue(value);
        return made.Get();
    }

    /// Writes `value` into the field of the person of `box` as the engine's command does.
    bool SetValue(CPosition *box, XObj *field, const XVariant &value)
    {
        XPtr<XChPerson> person;
        if (!box || !box->Record() || !box->Record()->GetPerson(&person) || !person)
            return false;
        CPerson *own = person->AsDataUnknown() ? person->AsDataUnknown()->AsPerson() : nullptr;
        auto *definition = dynamic_cast<XChFieldDef *>(field);
        XPtr<XObj> held;
        if (!own || !definition || !own->GetFieldValue(int(definition->GetId()), &held) || !held)
            return false;
        return project->ExecuteCommand(XCommand(held.Get(), value)) == 0;
    }

    /// The criteria text read over the project (loose names, relative level allowed).
    XPtr<CExpression> Read(const QString &text)
    {
        CExprParser parser(false, nullptr, false, true);
        XPtr<CExpression> read = parser.ReadExpression(text, project.Get());
        EXPECT_TRUE(read) << text.toStdString() << ": " << parser.GetLastError().toStdString();
        return read;
    }

    /// A group named `name` whose criteria is `criteria` (read as text).
    XChCriteria *AddGroup(const QString &name, const QString &criteria)
    {
        XPtr<XChCriteria> made;
        if (project->NewCriteria(&made, -1) == -1)
            return nullptr;
        auto *own = dynamic_cast<CCriteria *>(made.Get());
        const QByteArray bytes = Read(criteria) ? Read(criteria)->ToBytes() : QByteArray();
        CDoingScope step(project.Get());
        Rename(own, name);
        own->SetFieldValue(CCriteria::tagExpression, bytes.constData(),
                           static_cast<int>(bytes.size()));
        return made.Get();
    }

    /// A report named `name` filtering by `criteria`.
    XChReport *AddReport(const QString &name, const QString &criteria)
    {
        XPtr<XChReport> made;
        if (project->NewReport(&made) == -1)
            return nullptr;
        auto *own = dynamic_cast<CReport *>(made.Get());
        const QByteArray bytes = Read(criteria) ? Read(criteria)->ToBytes() : QByteArray();
        CDoingScope step(project.Get());
        Rename(own, name);
        own->SetFieldValue(CReport::tagFilter, bytes.constData(), static_cast<int>(bytes.size()));
        return made.Get();
    }

    CTestChartApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    std::map<QString, XPtr<XChFieldDef>> fields;
    bool built = false;
};

} // namespace kvx::test
