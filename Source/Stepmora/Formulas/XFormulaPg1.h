#pragma once
// CXFormulaPg_1: the "Formula" page of the formulas sheet. The user builds the formula from
// lists only: a function, the range of boxes it reads, up to three argument lines (each a
// field, a text, a number, a date, a date part or a chart constant, lines 2 and 3 joined by
// + - * /), and for Left, Mid and Right the start position and number of characters. Which
// entries each list offers follows the argument rules (XFormulaPgRules.cpp): the fields that
// suit the function, never the edited field or one that reads it. Every choice is written into
// the sheet's formula copy at once; OK completes it and refuses a date that does not read and
// date arithmetic that gives no date where one is needed.

#include "Panovex/Dialogs/ExtPropertyPage.h"
#include "Panovex/ValueEntry/DblEd.h"
#include "Smorvale/Model/XPtr.h"
#include "Stepmora/Formulas/ApplyChanges.h"
#include "Stepmora/Formulas/IntExtComboBox.h"

#include <QtCore/QPointer>

#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;

namespace kvx {

class CCmnFieldDef;
class XChConstant;
class XProject;

class CXFormulaPg_1 final : public CExtPropertyPage, public IApplyChanges
{
public:
    static constexpr unsigned kTemplateId = 4577;
    /// The line types, as the type lists carry them.
    enum ELineType : int {
        ltField = 0,
        ltText = 1,
        ltNumber = 2,
        ltDate = 3,
        ltYears = 4,
        ltMonths = 5,
        ltDays = 6,
        ltConstant = 7,
    };
    static constexpr int kLines = 3;

    CXFormulaPg_1(XProject *project, CXFormulasPropSheet &sheet);
    ~CXFormulaPg_1() override;

    QComboBox *FunctionList() const { return m_function; }
    QComboBox *RangeList() const { return m_range; }
    QComboBox *TypeList(int line) const { return m_lines[std::size_t(line)].type; }
    QComboBox *OperatorList(int line) const { return m_lines[std::size_t(line)].oper; }
    CDblEd *Edit(int line) const { return m_lines[std::size_t(line)].edit; }
    QComboBox *ItemList(int line) const { return m_lines[std::size_t(line)].list; }
    CIntExtComboBox *StartList() const { return m_start; }
    CIntExtComboBox *CountList() const { return m_count; }
    int LineType(int line) const { return m_lines[std::size_t(line)].kind; }

    bool ApplyChanges() override;
    int OnApply() override { return 0; }
    /// The chart's constants read again (after they changed while the sheet is open).
    void RefreshConstants();

protected:
    void OnInitDialog() override;

private:
    struct SLine
    {
        QPointer<QComboBox> oper;
        QPointer<QComboBox> type;
        QPointer<CDblEd> edit;
        QPointer<QComboBox> list;
        int kind = ltField;
        long constantId = -1;
    };

    // Rules (XFormulaPgRules.cpp).
    void BuildCandidates();
    void FillFunctions();
    void FillRanges();
    void FillFieldList(int line);
    void FillConstantList(int line);
    void FillTypeLists();
    void FillOperators();
    void FillPositionLists();
    bool OffersType(int line, int type) const;
    bool MustHoldDatePart(int line) const;
    /// 2 number, 3 date.
    int Line1ResultType() const;
    std::vector<XPtr<XChConstant>> Constants() const;
    static int ConstantKind(XChConstant *constant);
    static QString ConstantName(XChConstant *constant);
    bool IsNumberField(const CCmnFieldDef &field) const;
    bool IsDateField(const CCmnFieldDef &field) const;

    // The page (XFormulaPg1.cpp).
    std::int32_t Function() const;
    void SetLineType(int line, int type, bool showStored);
    void ApplyLineType(int line);
    void ShowLines();
    void OnFunctionChanged();
    void OnOperatorChanged(int line);
    void RecordLine(int line);
    bool LineActive(int line) const;
    bool AppendPositions();
    void RestorePositions();
    bool DateArithmetic();

    XPtr<XProject> m_project;
    std::array<SLine, kLines> m_lines;
    QPointer<QComboBox> m_function;
    QPointer<QComboBox> m_range;
    QPointer<CIntExtComboBox> m_start;
    QPointer<CIntExtComboBox> m_count;
    QPointer<QLabel> m_startLabel;
    QPointer<QLabel> m_startHelp;
    QPointer<QLabel> m_countLabel;
    QPointer<QLabel> m_countHelp;
    QPointer<QLabel> m_typeLabel;
    QPointer<QLabel> m_argumentLabel;
    std::vector<CCmnFieldDef *> m_candidates;
    bool m_numberFields = false;
    bool m_dateFields = false;
    bool m_textFields = false;
    bool m_textConstants = false;
    bool m_numberConstants = false;
    bool m_dateConstants = false;
    bool m_argumentsPossible = false;
    bool m_initialised = false;
    bool m_loaded = false;
    bool m_filling = false;
};

} // namespace kvx
