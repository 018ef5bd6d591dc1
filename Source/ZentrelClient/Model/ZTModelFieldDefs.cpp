// The chart model's field definitions and formulas: an edited field list written back as one
// step "Define Fields", and the recalculation of formulas (automatic or on request). New
// fields go into every box of the shown chart when the user agrees (ZTModelFieldBoxes.cpp).
//
// The write-back's order: deleted fields go (the last first), new fields are made and every
// formula of the list that reads a new field's temporary id is pointed at its real id, every
// changed field takes its name, the type changes run with the formulas that read them, and
// then the list is swept from its first copy until it is empty: a copy whose formula reads a
// field whose copy is still in the list (its own included) waits for a later sweep; any other
// copy has its formula bound to the real fields and written, then its other properties. A
// sweep that writes no copy would start again with the same copies forever: the formulas left
// read each other in a cycle, and the whole list is refused.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Panovex/ChartView/XObjList.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldDefs/ChangeTypeColl.h"
#include "ZentrelClient/Model/TypeWordChanges.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"
#include "Widgora/Misc/ReCalcFormulas.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Texts/DocumentCommandTexts.h"
#include "ZentrelClient/Texts/FieldBoxesTexts.h"

#include <algorithm>
#include <set>

namespace kvx {
namespace {

namespace dt = nmDocumentText;
using EState = CCmnFieldDef::EState;

/// The hint of a field change: the boxes are laid out anew.
constexpr int kFieldChangeHint = 6;
/// The hint after which the views rebuild their boxes.
constexpr int kRebuildBoxesHint = 2;
/// The hint of a project setting: the views repaint.
constexpr int kProjectSettingHint = 8;

XObj *fieldObj(XChFieldDef *field)
{
    return static_cast<XObj *>(field);
}

/// The number, money or date format a copy holds, when its decimals, grouping, negative form,
/// currency symbol or date pattern say otherwise than the field's: that property (those members
/// only) into `out`; false when the field already shows it.
bool formatToWrite(CCmnFieldDef &copy, CFieldDef &live, XPtr<XProperty> &out)
{
    if (auto *amount = dynamic_cast<CAmountStyleProp *>(copy.Props().Find(xpAmountStyle))) {
        constexpr std::int32_t members =
            CAmountStyle::mDecimals | CAmountStyle::mGrouping | CAmountStyle::mNegativeFormat;
        XPropAuto<CAmountStyleProp> held(members);
        live.GetAmountStyle(held);
        if ((amount->m_members & members) == 0 ||
            (held.m_decimals == amount->m_decimals && held.m_grouping == amount->m_grouping &&
             held.m_negativeFormat == amount->m_negativeFormat))
            return false;
        XPtr<CAmountStyleProp> made(new CAmountStyleProp);
        made->m_members = members;
        made->m_decimals = amount->m_decimals;
        made->m_grouping = amount->m_grouping;
        made->m_negativeFormat = amount->m_negativeFormat;
        out = XPtr<XProperty>(made.Get());
        return true;
    }
    if (auto *money = dynamic_cast<CMoneyStyleProp *>(copy.Props().Find(xpMoneyStyle))) {
        constexpr std::int32_t members = CMoneyStyle::mDecimals | CMoneyStyle::mGrouping |
                                         CMoneyStyle::mNegativeFormat |
                                         CMoneyStyle::mCurrencySymbol;
        XPropAuto<CMoneyStyleProp> held(members);
        live.GetMoneyStyle(held);
        if ((money->m_members & members) == 0 ||
            (held.m_decimals == money->m_decimals && held.m_grouping == money->m_grouping &&
             held.m_negativeFormat == money->m_negativeFormat &&
             held.m_currencySymbol == money->m_currencySymbol))
            return false;
        XPtr<CMoneyStyleProp> made(new CMoneyStyleProp);
        made->m_members = members;
        made->m_decimals = money->m_decimals;
        made->m_grouping = money->m_grouping;
        made->m_negativeFormat = money->m_negativeFormat;
        made->m_currencySymbol = money->m_currencySymbol;
        out = XPtr<XProperty>(made.Get());
        return true;
    }
    if (auto *date = dynamic_cast<CDateTimeStyleProp *>(copy.Props().Find(xpDateTimeStyle))) {
        XPropAuto<CDateTimeStyleProp> held(CDateTimeStyle::mFormat);
        live.GetDateTimeStyle(held);
        if ((date->m_members & CDateTimeStyle::mFormat) == 0 || date->m_format.GetKind() != xvText ||
            (held.m_format.GetKind() == xvText && held.m_format.GetText() == date->m_format.GetText()))
            return false;
        XPtr<CDateTimeStyleProp> made(new CDateTimeStyleProp);
        made->m_members = CDateTimeStyle::mFormat;
        made->m_format.SetText(date->m_format.GetText());
        out = XPtr<XProperty>(made.Get());
        return true;
    }
    return false;
}

void fieldDefsTell(const QString &text)
{
    zt::platform::prompter().Message(nullptr, text, QString(), zt::platform::MB_OK,
                                     zt::platform::MB_ICONWARNING);
}

/// Every scenario of `project`.
std::vector<XPtr<XChScenario>> fieldDefsScenarios(XProject *project)
{
    std::vector<XPtr<XChScenario>> scenarios;
    auto *chartProject = project ? dynamic_cast<XChProject *>(project) : nullptr;
    XPtr<XIterator> list;
    if (chartProject)
        chartProject->GetScenarios(&list);
    if (!list)
        return scenarios;
    list->xiRestart();
    for (XObj *item = nullptr; list->xiGetNext(&item);) {
        XPtr<XObj> held;
        held.Attach(item);
        if (auto *scenario = dynamic_cast<XChScenario *>(item))
            scenarios.emplace_back(scenario);
    }
    return scenarios;
}

/// The project's field of that id; null for none.
XChFieldDef *fieldDefsField(XProject *project, long id)
{
    XChFieldDef *field = nullptr;
    if (!project || id < 0 || !project->GetFieldDef(id, &field) || !field)
        return nullptr;
    field->Release(); // the project keeps it
    return field;
}

/// The criteria and options of `copy`'s formula property into `bound` (what the formula sheet
/// edits beside the function): the criteria's edit copies of fields become the project's
/// fields of their ids. False when a criterion reads a field the project does not have.
bool fieldDefsSheetOptions(const CCmnFieldDef &copy, XProject *project, CFormula6 &bound)
{
    CCmnPropFormulaFmt *edited = copy.FormulaProp();
    if (!edited)
        return true;
    constexpr std::int32_t options = CFormula6::mOption1 | CFormula6::mOption2 |
                                     CFormula6::mOption4 | CFormula6::mOption5 |
                                     CFormula6::mRange | CFormula6::mExtra;
    // Bit mOption3 doubles as the edit values' mark: the option itself is copied whenever
    // the sheet wrote the formula.
    const std::int32_t given = edited->GetMembers() & (options | CFormula6::mExpression);
    bound.CopyMemberValues(*edited, given | CFormula6::mOption3);
    bound.m_members |= given | CFormula6::mOption3;
    if (!(given & CFormula6::mExpression))
        return true;
    bound.m_expression = nullptr;
    bound.m_hasExpression = 0;
    if (!edited->m_expression || !edited->m_hasExpression)
        return true;
    // The copy's criteria read the chart's fields from now on (a copy of a tree drops the
    // edit copies it names).
    bool resolved = true;
    edited->m_expression->ForEach(
        [&](expression::IExprNodePtr &slot, unsigned long) {
            auto *node = dynamic_cast<expression::CExprFieldRefNode *>(slot.Get());
            auto *named = node ? dynamic_cast<CCmnFieldDef *>(node->GetFieldDef()) : nullptr;
            if (!named)
                return;
            XChFieldDef *field = fieldDefsField(project, named->getID());
            if (!field)
                resolved = false;
            else
                node->SetFieldDef(fieldObj(field));
        },
        0);
    bound.m_expression = edited->m_expression->Copy();
    bound.m_hasExpression = 1;
    return resolved;
}

/// Refuses a list with a copy without a name or two copies of one name (deleted ones aside).
EFieldDefsResult fieldDefsCheckNames(const CCmnFieldDefList &list)
{
    std::set<QString> names;
    for (const auto &copy : list.Items()) {
        if (copy->GetState() == EState::Deleted)
            continue;
        const QString name = copy->GetName().trimmed();
        if (name.isEmpty()) {
            fieldDefsTell(documentText(dt::kFieldNameEmpty));
            return EFieldDefsResult::EmptyName;
        }
        if (!names.insert(name).second) {
            fieldDefsTell(documentText(dt::kFieldNameTaken).arg(name));
            return EFieldDefsResult::NameTaken;
        }
    }
    return EFieldDefsResult::Applied;
}

/// The chart the document shows: its current view's, else the project's first.
XChart *fieldDefsShownChart(CZTModel &model)
{
    CZentrelDocBase *document = model.GetDocument();
    CZTView *view = document ? document->GetCurrentView() : nullptr;
    if (XChart *chart = view ? view->GetXChart() : nullptr)
        return chart;
    auto *project = dynamic_cast<XChProject *>(model.GetProject());
    XPtr<XIterator> scenarios;
    if (project)
        project->GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    if (!scenarios || !scenarios->Next(scenario))
        return nullptr;
    XPtr<XIterator> charts;
    if (auto *typed = dynamic_cast<XChScenario *>(scenario.Get()))
        typed->GetCharts(&charts);
    XPtr<XObj> chart;
    while (charts && charts->Next(chart)) {
        if (auto *each = dynamic_cast<XChart *>(chart.Get()))
            return each; // the project keeps it
    }
    return nullptr;
}

} // namespace

EFieldDefsResult CZTModel::ApplyFieldDefinitions(CCmnFieldDefList &list, bool mayAddToBoxes)
{
    XProject *project = GetProject();
    XChProject *stepProject = StepProject();
    if (!project || !stepProject || !IsChangeable(m_pProject))
        return EFieldDefsResult::NoProject;
    if (const EFieldDefsResult names = fieldDefsCheckNames(list);
        names != EFieldDefsResult::Applied)
        return names;
    // The new fields go into every box of the shown chart when the user agrees.
    XChart *boxesChart = nullptr;
    if (mayAddToBoxes &&
        std::any_of(list.Items().begin(), list.Items().end(),
                    [](const auto &copy) { return copy->GetState() == EState::New; }) &&
        zt::platform::prompter().Message(
            nullptr, nmFieldBoxesText::fieldBoxesString(nmFieldBoxesText::kAddToAllBoxes),
            QString(), zt::platform::MB_YESNO, zt::platform::MB_ICONQUESTION) ==
            zt::platform::IDYES)
        boxesChart = fieldDefsShownChart(*this);
    bool addedToBoxes = false;
    CZTTransaction step(this, documentText(dt::kDefineFieldsStep));
    auto failed = [&step] {
        step.Cancel();
        return EFieldDefsResult::Failed;
    };
    nmChangeFldType::CTypeWordChanges types(project);
    for (const auto &copy : list.Items())
        types.Collect(*copy);
    // The items showing fields are noted now, against the looks the fields have before the step.
    nmChangeFldType::CChangeTypeColl looks;
    looks.InitChngTypeCol(project);

    // Deleted fields go, the last first; unchanged and deleted copies leave the list.
    std::vector<CCmnFieldDef *> remaining;
    bool deleted = false;
    for (auto it = list.Items().rbegin(); it != list.Items().rend(); ++it) {
        CCmnFieldDef &copy = **it;
        if (copy.GetState() == EState::Deleted && copy.GetField()) {
            nmZTUI::View::CXObjList targets;
            targets.AddTail(fieldObj(copy.GetField()));
            CZTCommand remove(static_cast<XIterator *>(&targets), nullptr, kFieldChangeHint);
            remove.m_kind = ckDelete;
            if (IsFailureCode(ExecuteCommand(remove)))
                return failed();
            deleted = true;
        }
        if (copy.GetState() == EState::Changed || copy.GetState() == EState::New)
            remaining.insert(remaining.begin(), &copy);
    }

    // New fields are made; the formulas that read them are pointed at their real ids; every
    // field of the list takes its name.
    for (CCmnFieldDef *copy : remaining) {
        if (copy->GetState() == EState::New) {
            XPtr<XChFieldDef> made;
            const int id = stepProject->NewFieldDef(&made, -1);
            if (id < 0 || !made)
                return failed();
            const long temporary = copy->getID();
            for (const auto &other : list.Items())
                other->RepointUses(temporary, id);
            copy->SetField(made.Get());
            copy->SetId(id);
            copy->SetState(EState::Changed);
            if (boxesChart)
                addedToBoxes = AddFieldToBoxes(made.Get(), boxesChart) || addedToBoxes;
        }
        XVariant name;
        name.SetText(copy->GetName().trimmed());
        if (IsFailureCode(ExecuteCommand(
                CZTCommand(&name, fieldObj(copy->GetField()), nullptr, kFieldChangeHint))))
            return failed();
    }
    if (!types.Apply(*this, kFieldChangeHint))
        return failed();

    // The sweeps: a copy is written once no field it reads waits in the list.
    while (!remaining.empty()) {
        bool wrote = false;
        for (auto it = remaining.begin(); it != remaining.end();) {
            CCmnFieldDef &copy = **it;
            std::vector<long> reads;
            if (copy.isFormula(&reads) &&
                std::any_of(reads.begin(), reads.end(), [&remaining](long id) {
                    return std::any_of(remaining.begin(), remaining.end(),
                                       [id](CCmnFieldDef *c) { return c->getID() == id; });
                })) {
                ++it;
                continue;
            }
            auto *live = dynamic_cast<CFieldDef *>(copy.GetField());
            // Sets the field's flag `member` to `wanted` when the field says otherwise.
            const auto writeFlag = [&](std::int32_t member, bool wanted) {
                const std::int32_t bit = CFieldDefStyle::flagOf(member);
                XPropAuto<CFieldDefStyleProp> held(member);
                const bool was = live->GetFieldDefStyle(held) && (held.m_flags & bit);
                if (was == wanted)
                    return true;
                XPropAuto<CFieldDefStyleProp> flag(member);
                flag.m_flags = wanted ? bit : 0;
                return !IsFailureCode(
                    ExecuteCommand(CZTCommand(static_cast<XObj *>(&flag), fieldObj(copy.GetField()),
                                              nullptr, kFieldChangeHint)));
            };
            // A formula made a plain field: its owner first, so that it takes its type.
            if (live && live->IsFormulaField() && copy.getOwner() != CCmnFieldDef::kFormulaOwner) {
                XPropAuto<CFieldDefStyleProp> plain(CFieldDefStyle::mOwner | CFieldDefStyle::mSchema);
                plain.m_owner = copy.getOwner();
                plain.m_schema = copy.getSchema();
                if (IsFailureCode(ExecuteCommand(CZTCommand(static_cast<XObj *>(&plain),
                                                            fieldObj(copy.GetField()), nullptr,
                                                            kFieldChangeHint))))
                    return failed();
            }
            // A type the field has already is not set again: setting a type walks every box.
            const std::int32_t typeBits = ~CCmnFieldDef::kFormulaBit;
            if ((copy.GetField()->TypeWord() & typeBits) != (copy.getSchema() & typeBits)) {
                XPropAuto<CFieldDefStyleProp> typed(CFieldDefStyle::mSchema);
                typed.m_schema = copy.getSchema() & typeBits;
                CXPropList properties;
                properties.AddTail(&typed);
                if (IsFailureCode(ExecuteCommand(CZTCommand(
                        &properties, fieldObj(copy.GetField()), nullptr, kFieldChangeHint))))
                    return failed();
            }
            // The hyperlink flag, the primary e-mail mark and the duplicate-key mark, each when
            // the copy says otherwise than the field (a field made a formula stops being the key).
            if (live && copy.canbeLink() && !writeFlag(CFieldDefStyle::mLink, copy.isLink()))
                return failed();
            bool primary = false;
            copy.isEmail(&primary);
            if (live && !writeFlag(CFieldDefStyle::mMailOption, primary))
                return failed();
            const auto *own =
                dynamic_cast<const CFieldDefStyleProp *>(copy.Props().Find(xpFieldDefStyle));
            constexpr std::int32_t keyBit = CFieldDefStyle::flagOf(CFieldDefStyle::mDesignated);
            if (live && own &&
                !writeFlag(CFieldDefStyle::mDesignated, (own->m_flags & keyBit) != 0))
                return failed();
            // The number or money format the user set.
            XPtr<XProperty> format;
            if (live && formatToWrite(copy, *live, format) &&
                IsFailureCode(ExecuteCommand(CZTCommand(static_cast<XObj *>(format.Get()),
                                                        fieldObj(copy.GetField()), nullptr,
                                                        kFieldChangeHint))))
                return failed();
            if (const CCmnFieldDef::SFormula *formula = copy.Formula(); formula && !copy.isMap()) {
                XPropAuto<CFormula6Prop> bound(CFormula6::mFunction);
                // The criteria and options the formula sheet gave, the criteria's fields
                // the chart's own.
                if (formula->fromSheet && !fieldDefsSheetOptions(copy, project, bound))
                    return failed();
                bound.m_function = formula->function;
                bound.m_scope = formula->range;
                for (const CCmnFieldDef::SUse &use : formula->uses) {
                    if (use.literal) {
                        CFormulaArg argument;
                        argument.key = use.key;
                        argument.value = use.value;
                        bound.m_arguments.push_back(argument);
                        continue;
                    }
                    XChFieldDef *read = fieldDefsField(project, use.fieldId);
                    if (!read)
                        return failed();
                    CFormulaArg argument;
                    argument.key = use.key;
                    argument.value.SetObject(fieldObj(read));
                    bound.m_arguments.push_back(argument);
                }
                if (IsFailureCode(ExecuteCommand(CZTCommand(static_cast<XObj *>(&bound),
                                                            fieldObj(copy.GetField()), nullptr,
                                                            kFieldChangeHint))))
                    return failed();
            }
            // A mapped field: the map function over its key field, with the value map the
            // mapping dialog converted, as one property.
            if (const CCmnFieldDef::SFormula *formula = copy.Formula();
                formula && copy.isMap() && copy.getMapsTo() && !formula->uses.empty()) {
                XChFieldDef *key = fieldDefsField(project, formula->uses.front().fieldId);
                if (!key)
                    return failed();
                XPropAuto<CFormula6Prop> mapped(CFormula6::mFunction | CFormula6::mValueMap);
                mapped.m_function = formula->function;
                mapped.m_scope = formula->range;
                CFormulaArg argument;
                argument.key = formula->uses.front().key;
                argument.value.SetObject(fieldObj(key));
                mapped.m_arguments.push_back(argument);
                mapped.m_valueMap = XPtr<XMapsTo6>(copy.getMapsTo());
                if (IsFailureCode(ExecuteCommand(CZTCommand(static_cast<XObj *>(&mapped),
                                                            fieldObj(copy.GetField()), nullptr,
                                                            kFieldChangeHint))))
                    return failed();
            }
            it = remaining.erase(it);
            wrote = true;
        }
        if (!wrote) {
            // No copy can be written: their formulas read each other in a cycle.
            QStringList names;
            for (CCmnFieldDef *copy : remaining)
                names << copy->GetName();
            step.Cancel();
            fieldDefsTell(documentText(dt::kFormulaCycle).arg(names.join(QStringLiteral(", "))));
            return EFieldDefsResult::FormulaCycle;
        }
    }
    // Profiles, directories and the tree follow the fields' new types.
    for (const auto &copy : list.Items())
        looks.OnChangeFieldsType(copy.get());
    if (deleted || addedToBoxes) {
        CZTCommand rebuild(static_cast<XIterator *>(nullptr), nullptr, kRebuildBoxesHint);
        if (IsFailureCode(ExecuteCommand(rebuild)))
            return failed();
    }
    if (IsFailureCode(stepProject->GetResult()))
        return failed();
    return IsFailureCode(step.End()) ? EFieldDefsResult::Failed : EFieldDefsResult::Applied;
}

bool CZTModel::IsManualRecalculation()
{
    XProject *project = GetProject();
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mAutoRecalc);
    // The member, set, holds the recalculation back until it is asked for.
    return project && project->GetProjectStyle(style) &&
           (style.m_members & CProjectStyle::mAutoRecalc) && style.m_autoRecalc != 0;
}

bool CZTModel::SetAutomaticRecalculation(bool automatic)
{
    XChProject *project = StepProject();
    if (!project || !IsChangeable(m_pProject))
        return false;
    {
        CZTTransaction step(this, documentText(dt::kAutoRecalcStep));
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mAutoRecalc);
        style.m_autoRecalc = automatic ? 0 : 1;
        ExecuteCommand(CZTCommand(static_cast<XObj *>(&style), static_cast<XObj *>(m_pProject),
                                  nullptr, kProjectSettingHint));
        if (IsFailureCode(project->GetResult())) {
            step.Cancel();
            return false;
        }
        if (IsFailureCode(step.End()))
            return false;
    }
    return !automatic || RecalculateFormulas();
}

bool CZTModel::RecalculateFormulas()
{
    XChProject *project = StepProject();
    if (!project)
        return false;
    CZTTransaction step(this, documentText(dt::kRecalculateStep));
    for (const XPtr<XChScenario> &scenario : fieldDefsScenarios(GetProject()))
        ReCalcFormulas(scenario.Get());
    return !IsFailureCode(step.End());
}

} // namespace kvx
