#pragma once
// CXBoxShadowPicker and CXShdwDirPicker: the pickers of a shadow's style and of the direction
// it is cast in. The shadow picker serves the box, line or text shadow (its property kind
// picks the gallery: ten box shadows, five line or text shadows); its face shows the value's
// sample and name. The direction picker's face shows the direction's picture and name. A
// click opens the list of the choices: a choice is stored and committed ("No Shadow" commits
// 0), moving over the choices tells the owner each one (a change notice, the value kept), and
// Escape restores the value the list opened with and cancels. Both redraw at once when their
// value is set. Their sample cell starts 2 pixels right of the face and spans its height.

#include "Smorvale/Model/XProperty.h"
#include "Widgora/Pickers/ZTBasePicker.h"

#include <cstdint>

namespace kvx {

namespace nmZTUI::Popup {
class CValueListPopup;
}

class IXShdwReceiver
{
public:
    virtual ~IXShdwReceiver() = default;
    virtual void onEvShdwSelected(std::int32_t style) = 0;
    virtual void onEvNoShdwSelected() = 0;
    virtual void onEvShdwHitCancel(std::int32_t style) = 0;
    virtual void onEvSelChangeNoShdw() = 0;
    virtual void onEvSelChangeShdw(std::int32_t style) = 0;
};

class IXShdwDirReceiver
{
public:
    virtual ~IXShdwDirReceiver() = default;
    virtual void onEvShdwDirSelected(std::int32_t direction) = 0;
    virtual void onEvShdwDirHitCancel(std::int32_t direction) = 0;
    virtual void onEvSelChangeShdwDir(std::int32_t direction) = 0;
};

class CXBoxShadowPicker : public nmZTUI::Popup::CZTBasePicker, public IXShdwReceiver
{
    Q_OBJECT

public:
    /// A picker of the shadow of property kind `kind` (box, line or text shadow).
    explicit CXBoxShadowPicker(EXProperty kind = xpBoxShadow, QWidget *parent = nullptr);
    ~CXBoxShadowPicker() override;

    unsigned GetStringID() const override;
    unsigned GetIconID() const override { return unsigned(-1); }

    std::int32_t getBoxShadow() const { return m_style; }
    void setBoxShadow(std::int32_t style);
    static IXShdwReceiver *getBoxShadowReceiver(CXBoxShadowPicker *picker) { return picker; }
    /// The gallery of property kind `kind`; another kind keeps the current gallery.
    void SetShadowType(EXProperty kind);
    /// The gallery kind (10 box, 11 text, 12 line).
    int shadowKind() const { return m_kind; }
    nmZTUI::Popup::CValueListPopup *OpenPopup() const;
    /// The sample cell of face `face`.
    static QRect ShadowSampleRect(const QRect &face);

    void onEvShdwSelected(std::int32_t style) override;
    void onEvNoShdwSelected() override;
    void onEvShdwHitCancel(std::int32_t style) override;
    void onEvSelChangeNoShdw() override;
    void onEvSelChangeShdw(std::int32_t style) override;

protected:
    void doPopup(const QRect &windowRect) override;
    void drawBkgnd(QPainter &painter, const QRect &rect) override;
    void drawSample(QPainter &painter, const QRect &rect) override;
    void getWndTxt(QString &text, QRect &textRect, const QRect &rect, QColor &colour) override;

private:
    int m_kind = 10;
    std::int32_t m_style = 0;
};

class CXShdwDirPicker : public nmZTUI::Popup::CZTBasePicker, public IXShdwDirReceiver
{
    Q_OBJECT

public:
    explicit CXShdwDirPicker(QWidget *parent = nullptr);
    ~CXShdwDirPicker() override;

    unsigned GetStringID() const override;
    unsigned GetIconID() const override;

    std::int32_t getShdwDir() const { return m_direction; }
    void setShdwDir(std::int32_t direction);
    static IXShdwDirReceiver *getShdwDirReceiver(CXShdwDirPicker *picker) { return picker; }
    nmZTUI::Popup::CValueListPopup *OpenPopup() const;

    void onEvShdwDirSelected(std::int32_t direction) override;
    void onEvShdwDirHitCancel(std::int32_t direction) override;
    void onEvSelChangeShdwDir(std::int32_t direction) override;

protected:
    void doPopup(const QRect &windowRect) override;
    void drawBkgnd(QPainter &painter, const QRect &rect) override;
    void drawSample(QPainter &painter, const QRect &rect) override;

private:
    std::int32_t m_direction = 0;
};

void DDX_BoxShadow(bool save, CXBoxShadowPicker &picker, std::int32_t &value);
void DDX_ShdwDir(bool save, CXShdwDirPicker &picker, std::int32_t &value);

} // namespace kvx
