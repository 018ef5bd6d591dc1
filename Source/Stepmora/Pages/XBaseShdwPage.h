#pragma once
// CXBaseShdwPage: the "Shadow" page of the format sheets (page type 3). One page edits every
// shadow kind the sheet gives it at once (box 1, line 3, text 5, picture 55, the fifth kind
// 56): the style, the direction, the shadow and highlight colours and the two offsets (shown
// in whole points, 0 to 100, kept in inches). Where the given shadows differ the attribute
// shows undetermined and stays as each object has it unless the user sets it. Without a
// shadow style only the style picker is enabled; the highlight colour only for the raised,
// sunken and line effects. Line and text shadows take only the styles a text can show.

#include "Stepmora/Sheets/XBasePropPage.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Smorvale/Model/XPtr.h"

#include <array>
#include <cstdint>

class QSpinBox;

namespace kvx {

class CColorPicker;
class CXBasePicker;
class CXBoxShadowPicker;
class CXShdwDirPicker;

class CXBaseShdwPage final : public CXBasePropPage
{
public:
    static constexpr unsigned int kTemplateId = 4039;
    enum : int { idStyle = 4081, idDirection = 4084, idColor = 4082, idHighlight = 4083,
                 idOffsetX = 4042, idOffsetY = 4043 };

    /// `fontShadow`: captioned "Font Shadow" (a legend key's text shadow).
    explicit CXBaseShdwPage(bool fontShadow);
    ~CXBaseShdwPage() override;

    /// Holds shadow property `property` (kinds 1, 3, 5, 55 or 56; others are ignored).
    void Attach(XProperty *property);
    /// The edit copy from the held shadows: where they differ the attribute is undetermined.
    void Merge();

    unsigned getPgType() const override { return pgShadow; }
    int getXPropId() const override { return 1; }
    XProperty *getXProperty() const override { return nullptr; }
    bool collectProperties(CStdPropList &list) override;
    bool doApply() override;
    void drawSample(QPainter &painter, const QRect &rect) override;

    const CShadowStyle &EditCopy() const { return m_edit; }
    CXBasePicker *Picker(int id) const;
    QSpinBox *OffsetEdit(int id) const;

protected:
    void OnInitDialog() override;

private:
    enum ESlot { slBox, slLine, slText, slPicture, slOther, slCount };
    static int SlotOf(EXProperty kind);
    /// The first held shadow (box, line, text, picture, other); none.
    XProperty *First() const;
    void ApplyEnabling();
    void LoadControls();
    void ReadPickers();
    void OnPicked(int id);
    void OnOffsetEdited(int id, int points);

    std::array<XPtr<XProperty>, slCount> m_held;
    CShadowStyle m_edit{0};
    std::uint32_t m_neutral = 0;
    bool m_initialised = false;
    bool m_loading = false;
    CXBoxShadowPicker *m_style = nullptr;
    CXShdwDirPicker *m_direction = nullptr;
    CColorPicker *m_color = nullptr;
    CColorPicker *m_highlight = nullptr;
    QSpinBox *m_offsetX = nullptr;
    QSpinBox *m_offsetY = nullptr;
};

} // namespace kvx
