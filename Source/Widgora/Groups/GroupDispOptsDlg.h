#pragma once
// CGroupDispOptsDlg: the second page of the group options sheet: what happens to the boxes
// that are not in the group (greyed, or hidden with the hierarchy kept) and to their content
// (hidden or greyed). It starts from the group's display options value; OK rebuilds the value
// from the buttons and gives it to the group when it differs. A value the buttons cannot show
// (boxes neither greyed nor hidden) checks neither box button.

#include "Panovex/Dialogs/ExtPropertyPage.h"

#include <QtCore/QPointer>
#include <QtWidgets/QRadioButton>

namespace kvx {

class CGroupDialog;

class CGroupDispOptsDlg final : public CExtPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5406;
    static constexpr unsigned kHideBoxesId = 5347;
    static constexpr unsigned kHideContentId = 5348;
    static constexpr unsigned kGrayBoxesId = 5349;
    static constexpr unsigned kGrayContentId = 5350;

    CGroupDispOptsDlg(CGroupDialog &sheet, int value);
    ~CGroupDispOptsDlg() override;

    int Value() const { return m_value; }
    /// The value the buttons show now (the page's value while its window does not exist).
    int ValueFromControls() const;

    QRadioButton *Button(unsigned id) const;

    int OnApply() override;

protected:
    void OnInitDialog() override;

private:
    CGroupDialog &m_sheet;
    int m_value;
    QPointer<QRadioButton> m_grayBoxes;
    QPointer<QRadioButton> m_hideBoxes;
    QPointer<QRadioButton> m_hideContent;
    QPointer<QRadioButton> m_grayContent;
};

} // namespace kvx
