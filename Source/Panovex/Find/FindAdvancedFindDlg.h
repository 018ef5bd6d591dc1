#pragma once
// CFindAdvancedFindDlg: the Advanced Find page, shown in the Advanced Find mode without the
// tab strip. Four criteria rows (CFindAdvancedExpressionDlg) under their headings, bound to
// the current chart's rows and rebound whenever another chart's settings become current;
// whether the search selects every matching box or goes to the first, match case, whole word,
// the area (the entire chart only when going to the first box); the default button ("&Find
// All" or "&Find Next" as the choice says) searches and keeps the window open, "Stan&dard..."
// goes back to the Find page, Cancel closes the window; Enter searches and closes it.

#include "Panovex/Find/Binders.h"
#include "Panovex/Find/DataExchange.h"
#include "Panovex/Find/FindPage.h"

#include <QtWidgets/QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace nsFind {

class CFindAdvancedExpressionDlg;
class FindInfoSettings;
class IFindSettingsContainer;

class CFindAdvancedFindDlg final : public QWidget, public IFindPage, public Utils::IDataExchange
{
public:
    static constexpr unsigned kTemplateId = 13256;

    CFindAdvancedFindDlg(IFindSettingsContainer *container, QWidget *parent);
    ~CFindAdvancedFindDlg() override;

    void OnOK() override;
    void OnCancel() override;
    void Unbind() override;
    QWidget *Window() override { return this; }
    bool UpdateData(bool save) override;

    CFindAdvancedExpressionDlg *Row(int index) const;
    QPushButton *DefaultButton() const { return m_ok; }
    QRadioButton *AreaRadio(int area) const;

    /// Binds the four rows to the rows of `settings` (none: to nothing).
    class AdvancedDataSetter;

private:
    void search();

    IFindSettingsContainer *m_container;
    std::array<CFindAdvancedExpressionDlg *, 4> m_rows{};
    QRadioButton *m_selectAll;
    QRadioButton *m_goToFirst;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    std::array<QRadioButton *, 3> m_areas{};
    QPushButton *m_ok;
    QPushButton *m_standard;
    QPushButton *m_cancel;
    int m_searchType = 1;
    int m_matchCaseOn = 0;
    int m_wholeWordOn = 0;
    int m_area = 1;
    Utils::Binders m_binders;
};

} // namespace nsFind
