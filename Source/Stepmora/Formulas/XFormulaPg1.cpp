#include "Stepmora/Formulas/XFormulaPg1.h"

#include "Platform/Prompter/Prompter.h"
#include "Platform/Variant/Variant.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"
#include "Panovex/ValueEntry/DblEd.h"
#include "Stepmora/Formulas/FormulaGroups.h"
#include "Stepmora/Formulas/IntEd.h"
#include "Stepmora/Formulas/IntExtComboBox.h"
#include "Stepmora/Formulas/XFormulasPropSheet.h"
#include "Stepmora/Formulas/XOptionsDlg.h"
#include "Stepmora/Texts/FormulaTexts.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <cmath>
#include <limits>

namespace kvx {

namespace text = nmFormulaText;
using namespace nmFormulaGroups;
using text::formulaString;

namespace {

/// A date typed as text ("." read as "/"); none when it does not read or reads as day 0.
std::optional<double> dateOf(const QString &typed)
{
    QString text = typed.trimmed();
    text.replace(QLatin1Char('.'), QLatin1Char('/'));
    const std::optional<double> date = zt::platform::dateFromText(text);
    if (!date || std::floor(*date) == 0)
        return std::nullopt;
    return std::floor(*date);
}

CCmnFieldDef *fieldOf(const QComboBox *list)
{
    return list->currentIndex() < 0 ? nullptr
                                    : static_cast<CCmnFieldDef *>(list->currentData().value<void *>());
}

} // namespace

CXFormulaPg_1::CXFormulaPg_1(XProject *project, CXFormulasPropSheet &sheet)
    : CExtPropertyPage(kTemplateId, formulaString(text::kFormulaPage))
    , m_project(project)
{
    SetTemplate(QSize(330, 190), formulaString(text::kFormulaPage));
    m_pSheet = &sheet;
}

CXFormulaPg_1::~CXFormulaPg_1() = default;

std::int32_t CXFormulaPg_1::Function() const
{
    return m_pSheet->Formula().m_function;
}

void CXFormulaPg_1::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *grid = new QGridLayout(this);
    m_function = new QComboBox(this);
    m_function->setObjectName(QStringLiteral("4203"));
    auto *functionLabel = new QLabel(formulaString(text::kFunctionLabel), this);
    functionLabel->setBuddy(m_function);
    grid->addWidget(functionLabel, 0, 0);
    grid->addWidget(m_function, 0, 1, 1, 2);
    m_range = new QComboBox(this);
    m_range->setObjectName(QStringLiteral("4440"));
    auto *rangeLabel = new QLabel(formulaString(text::kRangeLabel), this);
    rangeLabel->setBuddy(m_range);
    grid->addWidget(rangeLabel, 0, 3);
    grid->addWidget(m_range, 0, 4);
    m_typeLabel = new QLabel(formulaString(text::kTypeLabel), this);
    m_argumentLabel = new QLabel(formulaString(text::kArgumentLabel), this);
    grid->addWidget(m_typeLabel, 1, 1);
    grid->addWidget(m_argumentLabel, 1, 2);
    static constexpr unsigned kIds[kLines][4] = {
        {0, 4739, 4685, 4439}, {4627, 4751, 4686, 4750}, {4752, 4754, 4687, 4753}};
    for (int line = 0; line < kLines; ++line) {
        SLine &row = m_lines[std::size_t(line)];
        const auto *ids = kIds[line];
        if (line > 0) {
            row.oper = new QComboBox(this);
            row.oper->setObjectName(QString::number(ids[0]));
            grid->addWidget(row.oper, 2 + line, 0);
        }
        row.type = new QComboBox(this);
        row.type->setObjectName(QString::number(ids[1]));
        row.edit = new CDblEd(this);
        row.edit->setObjectName(QString::number(ids[2]));
        row.list = new QComboBox(this);
        row.list->setObjectName(QString::number(ids[3]));
        grid->addWidget(row.type, 2 + line, 1);
        grid->addWidget(row.edit, 2 + line, 2, 1, 3);
        grid->addWidget(row.list, 2 + line, 2, 1, 3);
        row.edit->hide();
    }
    m_start = new CIntExtComboBox(true, this);
    m_start->setObjectName(QStringLiteral("4769"));
    m_count = new CIntExtComboBox(true, this);
    m_count->setObjectName(QStringLiteral("4776"));
    m_startLabel = new QLabel(formulaString(text::kStartLabel), this);
    m_startLabel->setBuddy(m_start);
    m_startHelp = new QLabel(formulaString(text::kStartHelp), this);
    m_countLabel = new QLabel(formulaString(text::kCountLabel), this);
    m_countLabel->setBuddy(m_count);
    m_countHelp = new QLabel(this);
    grid->addWidget(m_startLabel, 6, 0);
    grid->addWidget(m_start, 6, 1);
    grid->addWidget(m_startHelp, 6, 2, 1, 3);
    grid->addWidget(m_countLabel, 7, 0);
    grid->addWidget(m_count, 7, 1);
    grid->addWidget(m_countHelp, 7, 2, 1, 3);
    grid->setRowStretch(8, 1);
    for (QWidget *hidden : std::initializer_list<QWidget *>{m_start.data(), m_count.data(),
                                                            m_startLabel.data(), m_startHelp.data(),
                                                            m_countLabel.data(), m_countHelp.data()})
        hidden->hide();

    // Loading.
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    CCmnFieldDef *selected = m_pSheet->SelectedField();
    if (selected && (selected->isBecomingFormula() || !selected->isFormula())) {
        formula.copyList(std::vector<long>(kLines, -1));
        formula.m_scope = ThreeLetterCode("sub");
        formula.m_function = ThreeLetterCode("cnt");
        formula.m_option3 = 0;
        formula.m_option4 = 1;
        formula.m_option5 = 0;
        formula.m_lower = std::numeric_limits<double>::lowest();
        formula.m_upper = std::numeric_limits<double>::max();
        formula.m_arguments.assign(kLines, CFormulaArg{});
        formula.m_members |= CFormula6::mFunction | CFormula6::mRange | CFormula6::mOption3 |
                             CFormula6::mOption4 | CFormula6::mOption5;
    }
    while (formula.m_arguments.size() < std::size_t(kLines))
        formula.m_arguments.push_back(CFormulaArg{});
    int usable = 0;
    if (CGridDefineLabels *owner = m_pSheet->Grid())
        for (const auto &copy : owner->getCmnFieldDefList().Items())
            usable += copy->GetState() != CCmnFieldDef::EState::Deleted &&
                      copy->GetState() != CCmnFieldDef::EState::Waiting;
    RefreshConstants();
    BuildCandidates();
    m_argumentsPossible = usable >= 2 && !m_candidates.empty();
    m_filling = true;
    FillFunctions();
    const std::size_t lineEntries = position(Function()) ? 1 : std::size_t(kLines);
    for (std::size_t at = 0; at < formula.m_arguments.size() && at < lineEntries; ++at) {
        const XVariant &value = formula.m_arguments[at].value;
        int kind = ltField;
        if (auto *constant = dynamic_cast<XChConstant *>(value.GetObject())) {
            kind = ltConstant;
            m_lines[at].constantId = constant->GetId();
        } else if (value.GetKind() == xvText) {
            kind = ltText;
        } else if (value.GetKind() == xvAmount || value.GetKind() == xvMoney) {
            kind = ltNumber;
        } else if (value.GetKind() == xvDate) {
            kind = ltDate;
        } else if (value.GetKind() == xvDateSpan) {
            kind = ltYears + std::clamp(int(value.GetDateSpanSelector()), 1, 3) - 1;
        }
        SetLineType(int(at), kind, true);
    }
    FillTypeLists();
    FillRanges();
    m_initialised = true;
    FillOperators();
    if (auto *options = dynamic_cast<CXOptionsDlg *>(m_pSheet->GetPage(2)))
        options->ApplyFunctionStates(Function());
    m_start->InnerEdit()->SetValue(1);
    m_count->InnerEdit()->SetValue(1);
    FillPositionLists();
    m_filling = false;
    OnFunctionChanged();
    for (std::size_t at = 0; at < formula.m_arguments.size() && at < std::size_t(kLines); ++at) {
        XObj *object = formula.m_arguments[at].value.GetObject();
        long id = -1;
        if (auto *copy = dynamic_cast<CCmnFieldDef *>(object))
            id = copy->getID();
        else if (auto *field = dynamic_cast<XChFieldDef *>(object))
            id = field->GetId();
        if (id == -1 || (position(Function()) && at > 0))
            continue;
        QComboBox *list = m_lines[at].list;
        for (int i = 0; i < list->count(); ++i)
            if (m_lines[at].kind == ltField &&
                static_cast<CCmnFieldDef *>(list->itemData(i).value<void *>())->getID() == id)
                list->setCurrentIndex(i);
    }
    if (position(Function()))
        RestorePositions();
    m_loaded = true;

    connect(m_function, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling || m_function->currentIndex() < 0)
            return;
        m_pSheet->Formula().m_members |= CFormula6::mFunction;
        m_pSheet->Formula().m_function = m_function->currentData().toInt();
        OnFunctionChanged();
    });
    connect(m_range, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling || m_range->currentIndex() < 0)
            return;
        m_pSheet->Formula().m_members |= CFormula6::mFunction;
        m_pSheet->Formula().m_scope = m_range->currentData().toInt();
    });
    for (int line = 0; line < kLines; ++line) {
        SLine &row = m_lines[std::size_t(line)];
        connect(row.list, &QComboBox::currentIndexChanged, this, [this, line] {
            if (m_filling)
                return;
            m_pSheet->Formula().m_members |= CFormula6::mFunction;
            RecordLine(line);
        });
        connect(row.type, &QComboBox::currentIndexChanged, this, [this, line] {
            if (m_filling)
                return;
            m_lines[std::size_t(line)].constantId = -1;
            ApplyLineType(line);
            if (line == 0 || line == 1) {
                FillTypeLists();
                for (int later = line + 1; later < kLines; ++later)
                    ApplyLineType(later);
            }
        });
        connect(row.edit, &QLineEdit::editingFinished, this, [this, line] { RecordLine(line); });
        if (row.oper)
            connect(row.oper, &QComboBox::currentIndexChanged, this, [this, line] {
                if (m_filling)
                    return;
                OnOperatorChanged(line);
                if (line == 1 && m_lines[1].oper->currentData().toInt() == 0) {
                    m_lines[2].oper->setCurrentIndex(0);
                    OnOperatorChanged(2);
                }
            });
    }
}

void CXFormulaPg_1::SetLineType(int line, int type, bool showStored)
{
    SLine &row = m_lines[std::size_t(line)];
    row.kind = type;
    const bool listed = type == ltField || type == ltConstant;
    const std::int32_t f = Function();
    const bool visible = !(withoutArguments(f) || (line > 0 && oneLine(f)));
    row.list->setVisible(visible && listed);
    row.edit->setVisible(visible && !listed);
    const CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    const XVariant *stored = std::size_t(line) < formula.m_arguments.size()
                                 ? &formula.m_arguments[std::size_t(line)].value
                                 : nullptr;
    row.edit->setUseDateFormat(type == ltDate);
    row.edit->setUseSimpleEdit(type == ltText);
    switch (type) {
    case ltField:
        FillFieldList(line);
        break;
    case ltConstant:
        FillConstantList(line);
        break;
    case ltText:
        if (showStored)
            row.edit->setText(stored && stored->GetKind() == xvText ? stored->GetText() : QString());
        break;
    case ltDate:
        if (showStored) {
            QString shown;
            if (stored && stored->GetKind() == xvDate && stored->GetDouble() != 0)
                shown = QDate(1899, 12, 30)
                            .addDays(qint64(stored->GetDouble()))
                            .toString(QLocale().dateFormat(QLocale::ShortFormat));
            row.edit->setText(shown);
        }
        break;
    default:
        if (showStored) {
            double number = 0;
            if (stored && (stored->GetKind() == xvAmount || stored->GetKind() == xvMoney))
                number = stored->GetDouble();
            else if (stored && stored->GetKind() == xvDateSpan)
                number = stored->GetDateSpanCount();
            row.edit->SetValue(number);
        }
        break;
    }
}

void CXFormulaPg_1::ApplyLineType(int line)
{
    SLine &row = m_lines[std::size_t(line)];
    if (row.type->currentIndex() < 0)
        return;
    const bool wasFilling = m_filling;
    m_filling = true;
    int type = row.type->currentData().toInt();
    if (MustHoldDatePart(line) && (type < ltYears || type > ltDays))
        type = ltYears;
    SetLineType(line, type, true);
    row.type->setCurrentIndex(std::max(row.type->findData(type), 0));
    m_filling = wasFilling;
    RecordLine(line);
}

void CXFormulaPg_1::ShowLines()
{
    const std::int32_t f = Function();
    const bool arguments = !withoutArguments(f);
    m_typeLabel->setVisible(arguments);
    m_argumentLabel->setVisible(arguments);
    for (int line = 0; line < kLines; ++line) {
        SLine &row = m_lines[std::size_t(line)];
        const bool shown = line == 0 ? arguments : !oneLine(f);
        const bool listed = row.kind == ltField || row.kind == ltConstant;
        row.type->setVisible(shown);
        row.list->setVisible(shown && listed);
        row.edit->setVisible(shown && !listed);
        if (row.oper)
            row.oper->setVisible(shown);
    }
}

void CXFormulaPg_1::OnFunctionChanged()
{
    const bool wasFilling = m_filling;
    m_filling = true;
    const std::int32_t f = Function();
    auto *options = dynamic_cast<CXOptionsDlg *>(m_pSheet->GetPage(2));
    if (options)
        options->ApplyFunctionStates(f);
    for (int line = 0; line < kLines; ++line)
        FillFieldList(line);
    FillRanges();
    FillTypeLists();
    for (int line = 0; line < kLines; ++line)
        ApplyLineType(line);
    ShowLines();
    FillOperators();
    if (options)
        options->EnableForFunction(f);
    const bool mid = among(f, "smd");
    m_start->setVisible(mid);
    m_startLabel->setVisible(mid);
    m_startHelp->setVisible(mid);
    const bool count = position(f);
    m_count->setVisible(count);
    m_countLabel->setVisible(count);
    m_countHelp->setVisible(count);
    m_countHelp->setText(formulaString(among(f, "slt")   ? text::kLeftCountHelp
                                       : among(f, "smd") ? text::kMidCountHelp
                                                         : text::kRightCountHelp));
    m_filling = wasFilling;
}

void CXFormulaPg_1::OnOperatorChanged(int line)
{
    SLine &row = m_lines[std::size_t(line)];
    const bool on = row.oper->currentData().toInt() != 0;
    row.list->setEnabled(on);
    row.edit->setEnabled(on);
    row.type->setEnabled(on);
    if (line == 1)
        m_lines[2].oper->setEnabled(on);
    if (m_initialised && !m_filling) {
        m_pSheet->Formula().m_members |= CFormula6::mFunction;
        FillTypeLists();
        for (int later = line; later < kLines; ++later)
            ApplyLineType(later);
    }
}

void CXFormulaPg_1::RecordLine(int line)
{
    if (m_filling || !m_initialised)
        return;
    SLine &row = m_lines[std::size_t(line)];
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    while (formula.m_arguments.size() <= std::size_t(line))
        formula.m_arguments.push_back(CFormulaArg{});
    CFormulaArg &entry = formula.m_arguments[std::size_t(line)];
    const double typed = row.edit->GetValue();
    switch (row.kind) {
    case ltField:
        if (CCmnFieldDef *field = fieldOf(row.list)) {
            entry.value.SetObject(field);
            formula.setLineFdId(line, field->getID());
        }
        break;
    case ltText:
        entry.value.SetText(row.edit->text());
        break;
    case ltNumber:
        entry.value.SetAmount(typed);
        break;
    case ltDate:
        if (const std::optional<double> date = dateOf(row.edit->text()))
            entry.value.SetDate(*date);
        break;
    case ltConstant:
        if (row.list->currentIndex() >= 0) {
            const long id = long(row.list->currentData().toLongLong());
            for (const XPtr<XChConstant> &constant : Constants())
                if (constant->GetId() == id) {
                    entry.value.SetObject(constant.Get());
                    row.constantId = id;
                }
        }
        break;
    default:
        entry.value.SetDateSpan(std::uint8_t(row.kind - ltYears + 1),
                                std::int32_t(std::floor(typed + 0.5)));
        break;
    }
    entry.key = line == 0 ? 0 : row.oper->currentData().toInt();
}

bool CXFormulaPg_1::LineActive(int line) const
{
    const SLine &row = m_lines[std::size_t(line)];
    return (row.list->isEnabled() && row.list->isVisibleTo(this)) ||
           (row.edit->isEnabled() && row.edit->isVisibleTo(this));
}

bool CXFormulaPg_1::ApplyChanges()
{
    if (!m_initialised || !m_pSheet)
        return true;
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    for (int line = 0; line < kLines; ++line) {
        CDblEd *edit = m_lines[std::size_t(line)].edit;
        if (m_lines[std::size_t(line)].kind == ltDate && edit->isEnabled() &&
            edit->isVisibleTo(this) && !dateOf(edit->text())) {
            m_pSheet->SetActivePage(this);
            zt::platform::prompter().Message(this, formulaString(text::kBadDate), QString(),
                                             zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
    }
    formula.m_function = m_function->currentData().toInt();
    formula.m_scope = m_range->currentData().toInt();
    if (withoutArguments(formula.m_function)) {
        formula.copyList(std::vector<long>(kLines, -1));
        formula.m_arguments.clear();
    } else {
        formula.m_members |= CCmnPropFormulaFmt::mEditValues;
        RecordLine(0);
        if (LineActive(1)) {
            RecordLine(1);
            if (LineActive(2)) {
                RecordLine(2);
            } else {
                formula.setLineFdId(2, -1);
                formula.m_arguments.resize(2);
            }
        } else {
            formula.setLineFdId(1, -1);
            formula.setLineFdId(2, -1);
            formula.m_arguments.resize(1);
        }
        if (position(formula.m_function))
            AppendPositions();
    }
    if (DateArithmetic())
        return true;
    while (formula.m_arguments.size() < std::size_t(kLines))
        formula.m_arguments.push_back(CFormulaArg{});
    return false;
}

bool CXFormulaPg_1::AppendPositions()
{
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    const std::int32_t f = formula.m_function;
    auto entryOf = [this, &formula](CIntExtComboBox *list, int role, int lineId) {
        CFormulaArg entry;
        entry.key = role;
        const QVariant chosen = list->currentIndex() < 0 ? QVariant() : list->currentData();
        XChConstant *constant = nullptr;
        if (chosen.typeId() == QMetaType::LongLong) {
            for (const XPtr<XChConstant> &each : Constants())
                if (each->GetId() == long(chosen.toLongLong()))
                    constant = each.Get();
        }
        if (list->currentIndex() < 0 || list->currentText() != list->itemText(list->currentIndex())) {
            const double typed = list->InnerEdit() ? list->InnerEdit()->GetValue() : 0;
            entry.value.SetAmount(typed == 0 ? 1 : typed);
        } else if (auto *field = static_cast<CCmnFieldDef *>(chosen.value<void *>());
                   chosen.typeId() == QMetaType::VoidStar && field) {
            entry.value.SetObject(field);
            formula.setLineFdId(lineId, field->getID());
        } else if (constant) {
            // A number constant chosen as the position or the count.
            entry.value.SetObject(constant);
        } else {
            entry.value.SetAmount(1);
        }
        formula.m_arguments.push_back(entry);
    };
    if (among(f, "smd")) {
        entryOf(m_start, 5, 1);
        entryOf(m_count, 6, 2);
    } else {
        entryOf(m_count, among(f, "slt") ? 5 : 6, 1);
    }
    return true;
}

void CXFormulaPg_1::RestorePositions()
{
    const CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    const bool mid = among(Function(), "smd");
    for (std::size_t at = 1, nth = 0; at < formula.m_arguments.size() && nth < 2; ++at, ++nth) {
        CIntExtComboBox *list = (nth == 0 && mid) ? m_start.data() : m_count.data();
        const XVariant &value = formula.m_arguments[at].value;
        if (value.GetKind() == xvAmount || value.GetKind() == xvMoney) {
            list->setCurrentIndex(-1);
            list->InnerEdit()->SetValue(value.GetDouble());
        } else if (auto *field = dynamic_cast<CCmnFieldDef *>(value.GetObject())) {
            list->setCurrentIndex(list->findData(QVariant::fromValue<void *>(field)));
        } else if (auto *constant = dynamic_cast<XChConstant *>(value.GetObject())) {
            list->setCurrentIndex(list->findData(qlonglong(constant->GetId())));
        }
    }
}

bool CXFormulaPg_1::DateArithmetic()
{
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    CCmnFieldDef *selected = m_pSheet->SelectedField();
    const std::int32_t f = formula.m_function;
    // Equals is a date function when its first line gives a date.
    const bool equals = among(f, "eqs") && Line1ResultType() == 3;
    if (!dateFunction(f) && !equals) {
        if (selected)
            selected->setDateResult(false);
        return true;
    }
    auto dateLike = [](int kind) {
        return kind == ltDate || kind == ltField || kind == ltConstant;
    };
    bool givesDate = dateLike(m_lines[0].kind);
    for (int line = 1; line < kLines; ++line) {
        const SLine &row = m_lines[std::size_t(line)];
        if (!row.type->isEnabled() || !dateLike(row.kind))
            continue;
        const int oper = row.oper->currentData().toInt();
        if (oper == 1)
            givesDate = true;
        else if (oper == 2)
            givesDate = false;
    }
    if (equals && !givesDate) {
        if (zt::platform::prompter().Message(this, formulaString(text::kEqualsDates), QString(),
                                             zt::platform::MB_YESNO,
                                             zt::platform::MB_ICONQUESTION) == zt::platform::IDYES) {
            formula.m_function = ThreeLetterCode("day");
            return true;
        }
        return false;
    }
    if (selected)
        selected->setDateResult(givesDate);
    return true;
}

void CXFormulaPg_1::RefreshConstants()
{
    m_textConstants = m_numberConstants = m_dateConstants = false;
    for (const XPtr<XChConstant> &constant : Constants()) {
        const int kind = ConstantKind(constant.Get());
        m_textConstants |= kind == 3;
        m_numberConstants |= kind == 7;
        m_dateConstants |= kind == 8;
    }
    if (!m_initialised)
        return;
    const bool wasFilling = m_filling;
    m_filling = true;
    FillTypeLists();
    FillPositionLists();
    for (int line = 0; line < kLines; ++line)
        if (m_lines[std::size_t(line)].kind == ltConstant)
            FillConstantList(line);
    m_filling = wasFilling;
}

} // namespace kvx
