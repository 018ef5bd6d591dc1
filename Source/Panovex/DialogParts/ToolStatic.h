#pragma once
// CToolStatic: a toolbar item made of a caption and a drop-down list beside it. A provider
// (IToolCombat) gives the caption and the list's entries and hears which entry the user
// chose. A click anywhere on the item drops the list down.

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtWidgets/QPushButton>

class QComboBox;

namespace kvx::nmQYUI::TButton {

/// The provider of a tool static's caption and list.
class IToolCombat
{
public:
    /// List style bits a provider may answer.
    static constexpr unsigned int kDropDown = 0x0002;     ///< an editable drop-down
    static constexpr unsigned int kDropDownList = 0x0003; ///< a list to choose from only
    static constexpr unsigned int kAutoHScroll = 0x0040;
    static constexpr unsigned int kHasStrings = 0x0200;

    virtual ~IToolCombat() = default;
    virtual void GetStaticText(QString &text) = 0;
    /// Fills the list (a provider empties it first).
    virtual void FillCombo(QComboBox *combo) = 0;
    virtual unsigned int GetComboStyle() = 0;
    /// The user has chosen an entry of the list.
    virtual void OnComboSelected(QComboBox *combo) = 0;
};

class CToolStatic : public QPushButton
{
public:
    /// The list's object name.
    static constexpr unsigned int kComboId = 0xF00;

    /// `provider` is not owned and may be null (no caption, an empty list).
    explicit CToolStatic(IToolCombat *provider = nullptr, QWidget *parent = nullptr);
    ~CToolStatic() override;

    /// Places the item at `rect` within its parent and makes its list: after the caption's
    /// width, vertically centred in the item. Made once; a second call only moves the item.
    void Create(const QRect &rect);

    QComboBox *Combo() const { return m_combo; }
    /// The rectangle the list was made for: the client rectangle, after the caption and
    /// 100 pixels taller when there is one.
    const QRect &ComboRect() const { return m_comboRect; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString Caption() const;

    QComboBox *m_combo = nullptr;
    IToolCombat *m_provider;
    QRect m_comboRect;
};

} // namespace kvx::nmQYUI::TButton
