#pragma once
// CXBoxFmtPg: the "Color and Lines" page of the format sheets (page type 1): the fill and
// border of the selected boxes (their box style, property kind 0) with a shape picker, a fill
// picker, a border style picker, a border colour picker and a dashed-line picker. An
// attribute the selection does not agree on shows undetermined and is left alone unless the
// user picks a value for it; an attribute the property does not let edit has its picker
// disabled; a border style of none disables the border colour and dashed pickers. A shape
// picked that draws interior lines (6 to 9) from one that does not sets them not overlapping.

#include "Stepmora/Sheets/XBasePropPage.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

class QLabel;

namespace kvx {

class CColorPicker;
class CMyBkgndPicker;
class CXBasePicker;
class CXBorderStylePicker;
class CXBoxShapePicker;
class CXLineStylePicker;

class CXBoxFmtPg : public CXBasePropPage
{
public:
    static constexpr unsigned int kTemplateId = 4038;
    /// The pickers' control ids.
    enum : int { idShape = 4085, idFill = 4077, idBorderStyle = 4079, idBorderColor = 4081,
                 idDashed = 4083 };

    /// The page over box property `property` (kind 0).
    explicit CXBoxFmtPg(XProperty *property);
    ~CXBoxFmtPg() override;

    unsigned getPgType() const override { return pgBox; }
    int getXPropId() const override { return 0; }
    XProperty *getXProperty() const override { return m_property.Get(); }
    bool doApply() override;
    void drawSample(QPainter &painter, const QRect &rect) override;

    /// The edit copy: the values shown and the presence bits of those the user gave or the
    /// selection agrees on.
    const CBoxStyle &EditCopy() const { return m_edit; }
    /// The picker of control `id` (null before the page's window exists).
    CXBasePicker *Picker(int id) const;

protected:
    void OnInitDialog() override;

private:
    /// Undetermined attributes take their neutral values (their bits stay clear).
    void ShowUndetermined();
    void LoadControls();
    void ReadControls();
    void EnableBorderPickers();
    void OnPicked(int id);
    bool Editable(std::int32_t bit) const;

    XPtr<XProperty> m_property;
    CBoxStyle *m_box = nullptr;
    CBoxStyle m_edit{0};
    CXBoxShapePicker *m_shape = nullptr;
    CMyBkgndPicker *m_fill = nullptr;
    CXBorderStylePicker *m_borderStyle = nullptr;
    CColorPicker *m_borderColor = nullptr;
    CXLineStylePicker *m_dashed = nullptr;
};

} // namespace kvx
