#pragma once
// CXLineFmtPg: the "Color and Lines" page of the line sheets (page type 2): the dash style,
// weight, colour and arrowheads of the selected lines (their line style, property kind 2).
// An attribute the lines do not agree on shows undetermined and is left alone unless the user
// picks a value; an attribute the property does not let edit has its picker disabled. The
// sample shows the line once its arrowheads are determined.

#include "Stepmora/Sheets/XBasePropPage.h"

#include "Corvalin/Styles/LineStyle.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CColorPicker;
class CXBasePicker;
class CXLineArrowPicker;
class CXLineStylePicker;
class CXLineWidthPicker;

class CXLineFmtPg final : public CXBasePropPage
{
public:
    static constexpr unsigned int kTemplateId = 4572;
    enum : int { idDashed = 4576, idColor = 4574, idWeight = 4579, idArrows = 4582 };

    /// The page over line property `property` (kind 2).
    explicit CXLineFmtPg(XProperty *property);
    ~CXLineFmtPg() override;

    unsigned getPgType() const override { return pgLine; }
    int getXPropId() const override { return 2; }
    XProperty *getXProperty() const override { return m_property.Get(); }
    bool doApply() override;
    void drawSample(QPainter &painter, const QRect &rect) override;

    const CLineStyle &EditCopy() const { return m_edit; }
    CXBasePicker *Picker(int id) const;

protected:
    void OnInitDialog() override;

private:
    void ShowUndetermined();
    void LoadControls();
    void ReadControls();
    void OnPicked(int id);
    bool Editable(std::int32_t bits) const;

    XPtr<XProperty> m_property;
    CLineStyle *m_line = nullptr;
    CLineStyle m_edit{0};
    CXLineStylePicker *m_dashed = nullptr;
    CXLineWidthPicker *m_weight = nullptr;
    CColorPicker *m_color = nullptr;
    CXLineArrowPicker *m_arrows = nullptr;
};

} // namespace kvx
