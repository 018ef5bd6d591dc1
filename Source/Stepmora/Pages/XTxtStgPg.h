#pragma once
// CXTxtStgPg: the "Font" page of the format sheets (page type 9) for a text look (property
// kind 4 or 28): face, style (weight and italic), size in points, colour, underline and
// strike-out. It edits a working copy of the text style; an attribute the texts do not agree
// on shows empty (or, for the check boxes, undetermined) and stays untouched until the user
// gives it; a control whose attribute the property does not offer is disabled. Leaving the
// page with a face or style that is not listed, or a size that is not a whole number from 1
// to 1638, says so and keeps the page. The linked alignment page (CXAlgnPg) edits the
// alignment and word wrap of the same working copy; this page applies both. The sample
// shows "AaBbCc" once face, size, style and colour are all determined.

#include "Stepmora/Sheets/XBasePropPage.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XPtr.h"

class QCheckBox;
class QComboBox;

namespace kvx {

class CColorPicker;
class CXAlgnPg;

class CXTxtStgPg final : public CXBasePropPage
{
public:
    static constexpr unsigned int kTemplateId = 4044;
    static constexpr unsigned int kPgType = 9;
    enum : int {
        idFace = 4064,
        idStyle = 4065,
        idSize = 4066,
        idColor = 4050,
        idUnderline = 4060,
        idStrikeOut = 4057,
    };
    static constexpr int kMaxSize = 1638;

    /// The page over text property `property` (kind 4 or 28).
    explicit CXTxtStgPg(XProperty *property);
    ~CXTxtStgPg() override;

    unsigned getPgType() const override { return kPgType; }
    XProperty *getXProperty() const override { return m_property.Get(); }
    bool doApply() override;
    void drawSample(QPainter &painter, const QRect &rect) override;
    int OnKillActive() override;

    /// Holds `property` and makes the working copy its text style (no alignment: 0, no face:
    /// " ", no colour: the button face colour); the controls, when built, show it.
    void resetFromProperty(XProperty *property);
    /// Another text property to edit (the alignment page follows it).
    void setTextProperty(XProperty *property);
    /// The alignment page that shares the working copy.
    void linkAlignment(CXAlgnPg *page) { m_alignment = page; }
    CXAlgnPg *linkedAlignment() const { return m_alignment; }

    CTextStyle &WorkingStyle() { return m_edit; }
    const CTextStyle &WorkingStyle() const { return m_edit; }
    bool IsSampleDrawable() const { return m_sampleDrawable; }
    /// The combo box `id` (face, style, size); none before the controls exist.
    QComboBox *Combo(int id) const;
    /// The check box `id` (underline, strike-out); none before the controls exist.
    QCheckBox *Check(int id) const;
    CColorPicker *ColorPicker() const { return m_color; }
    /// Reads the controls into the working copy and repaints the sample.
    void ReadControls();

protected:
    void OnInitDialog() override;

private:
    bool Offered(std::int32_t bits) const;
    void LoadControls();
    void AfterExchange();
    void RefreshChecks();
    void OnListChosen(int id);
    void OnEdited(int id);
    void OnCheck(int id);
    void OnColor();
    bool StyleFromText(const QString &text);
    /// The exact item of `combo` that is `text`; -1.
    static int ExactItem(const QComboBox *combo, const QString &text);

    XPtr<XProperty> m_property;
    CTextStyle m_edit{0};
    QComboBox *m_face = nullptr;
    QComboBox *m_style = nullptr;
    QComboBox *m_size = nullptr;
    CColorPicker *m_color = nullptr;
    QCheckBox *m_underline = nullptr;
    QCheckBox *m_strikeOut = nullptr;
    CXAlgnPg *m_alignment = nullptr;
    bool m_initialised = false;
    bool m_loading = false;
    bool m_sampleDrawable = true;
};

} // namespace kvx
