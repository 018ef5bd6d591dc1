#pragma once
// CFindReplaceMore: the More part of the Replace page. "Replace &in:" the one field replaced
// in ("Any Field" first, then the text and name fields of the chart's project: a picture,
// smart or formula field cannot be replaced in), "Replace &blank fields" (offered only for
// one field), "&Whole word", "&Match case", and the area: "Entire c&hart", "&Active
// sub-chart" or "S&election" (offered only while boxes are selected). It shows while the
// More part is open; its field list is filled afresh each time it shows.

#include "Panovex/Find/Binders.h"

#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace kvx {
class XProject;
}

namespace nsFind {

class IFindSettingsContainer;

class CFindReplaceMore final : public QWidget
{
public:
    static constexpr unsigned kTemplateId = 13257;

    CFindReplaceMore(IFindSettingsContainer *container, QWidget *parent);
    ~CFindReplaceMore() override;

    void Unbind();
    /// Fills the field list from `project` (none: "Any Field" alone), the chosen field kept.
    void FillFields(kvx::XProject *project);

    QComboBox *FieldCombo() const { return m_field; }
    QCheckBox *ReplaceBlankCheck() const { return m_blank; }
    QCheckBox *WholeWordCheck() const { return m_wholeWord; }
    QCheckBox *MatchCaseCheck() const { return m_matchCase; }
    QRadioButton *AreaRadio(int area) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void selectField(int id);

    IFindSettingsContainer *m_container;
    QComboBox *m_field;
    QCheckBox *m_blank;
    QCheckBox *m_wholeWord;
    QCheckBox *m_matchCase;
    QRadioButton *m_areas[3];
    Utils::Binders m_binders;
};

} // namespace nsFind
