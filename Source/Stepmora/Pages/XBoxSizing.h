#pragma once
// CXBoxSizing: the "Box Sizing" page of the format sheets (page type 6): how wide and how
// high the selected boxes are, on their position layout (property kind 18), edited in place:
// automatic width (peers with it share one width), a fixed width or a width between a minimum
// and a maximum; automatic height or a minimum height. Sizes show in inches where the user's
// locale measures in the US system, else in millimetres; every size is kept to 100 inches.
// An undetermined size shows an empty edit and is left alone unless the user types one.

#include "Stepmora/Sheets/XBasePropPage.h"

#include "Smorvale/Model/XPtr.h"

class QDoubleSpinBox;
class QRadioButton;

namespace kvx {

class CPosLayout;

class CXBoxSizing final : public CXBasePropPage
{
public:
    static constexpr unsigned int kTemplateId = 4573;
    /// The page's own id (outside the property kinds) the sheet remembers it by.
    static constexpr int kPageId = 63;
    static constexpr double kMaxInches = 100.0;
    enum : int { idAutoWidth = 4327, idFixedWidth = 4689, idMinMaxWidth = 4781,
                 idAutoHeight = 4326, idMinHeight = 4782, idWidth = 4044, idMaxWidth = 4685,
                 idHeight = 4043 };

    explicit CXBoxSizing(XProperty *property);
    ~CXBoxSizing() override;

    unsigned getPgType() const override { return pgBoxSizing; }
    int getXPropId() const override { return kPageId; }
    XProperty *getXProperty() const override { return nullptr; }
    bool collectProperties(CStdPropList &list) override;
    bool doApply() override { return true; }
    void drawSample(QPainter &, const QRect &) override {}

    /// Whether sizes show in inches (else millimetres).
    bool InchUnits() const { return m_inches; }

protected:
    void OnInitDialog() override;

private:
    void Refresh();
    void OnWidthMode(int mode);
    void OnHeightMode(int mode);
    void OnSizeEdited();
    double ToShown(double inches) const;
    double ToInches(double shown) const;

    XPtr<XProperty> m_property;
    CPosLayout *m_layout = nullptr;
    bool m_inches = false;
    bool m_initialised = false;
    bool m_loading = false;
    QRadioButton *m_autoWidth = nullptr;
    QRadioButton *m_fixedWidth = nullptr;
    QRadioButton *m_minMaxWidth = nullptr;
    QRadioButton *m_autoHeight = nullptr;
    QRadioButton *m_minHeight = nullptr;
    QDoubleSpinBox *m_width = nullptr;
    QDoubleSpinBox *m_maxWidth = nullptr;
    QDoubleSpinBox *m_height = nullptr;
};

} // namespace kvx
