#pragma once
// CXBorderStylePicker and CXLineStylePicker: the pickers of a box's border style (0 to 12)
// and of a line's dash style (the pen styles of the dash table, "No Line" offered unless
// switched off). The face shows the value's row; the value -1 shows the default text centred
// (blank without one), any other value outside the table nothing. A click opens the list of
// the rows; a row chosen is stored and committed, Escape cancels.

#include "Widgora/Pickers/ZTBasePicker.h"

#include <cstdint>

namespace kvx::nmZTUI::Popup {

class CValueListPopup;

class IBorderSink
{
public:
    virtual ~IBorderSink() = default;
    virtual void SetBorderStyle(std::int32_t style) = 0;
    virtual std::int32_t GetBorderStyle() const = 0;
};

class ILineSink
{
public:
    virtual ~ILineSink() = default;
    virtual void SetLineStyle(std::int32_t style) = 0;
    virtual std::int32_t GetLineStyle() const = 0;
};

} // namespace kvx::nmZTUI::Popup

namespace kvx {

class CXBorderStylePicker : public nmZTUI::Popup::CZTBasePicker, public nmZTUI::Popup::IBorderSink
{
    Q_OBJECT

public:
    /// `flag` is kept with the picker (nothing reads it).
    explicit CXBorderStylePicker(bool flag = true, QWidget *parent = nullptr);
    ~CXBorderStylePicker() override;

    unsigned GetStringID() const override;
    unsigned GetIconID() const override;
    std::int32_t getBorderStyle() const { return m_style; }
    void setBorderStyle(std::int32_t style) { m_style = style; }
    void SetDefaultText(const QString &text) { m_defaultText = text; update(); }
    bool flag() const { return m_flag; }
    nmZTUI::Popup::CValueListPopup *OpenPopup() const;

    void SetBorderStyle(std::int32_t style) override;
    std::int32_t GetBorderStyle() const override { return m_style; }

protected:
    void doPopup(const QRect &windowRect) override;
    void drawBkgnd(QPainter &painter, const QRect &rect) override;
    void drawWindowText(QPainter &painter, const QRect &rect) override;

private:
    bool m_flag;
    std::int32_t m_style = 0;
    QString m_defaultText;
};

class CXLineStylePicker : public nmZTUI::Popup::CZTBasePicker, public nmZTUI::Popup::ILineSink
{
    Q_OBJECT

public:
    explicit CXLineStylePicker(QWidget *parent = nullptr);
    ~CXLineStylePicker() override;

    unsigned GetStringID() const override;
    unsigned GetIconID() const override;
    std::int32_t getLineStyle() const { return m_style; }
    void setLineStyle(std::int32_t style) { m_style = style; }
    void SetDefaultText(const QString &text) { m_defaultText = text; update(); }
    bool isSupportNoLine() const { return m_noLine; }
    void setSupportNoLine(bool support = true) { m_noLine = support; }
    nmZTUI::Popup::CValueListPopup *OpenPopup() const;

    void SetLineStyle(std::int32_t style) override;
    std::int32_t GetLineStyle() const override { return m_style; }

protected:
    void doPopup(const QRect &windowRect) override;
    void drawBkgnd(QPainter &painter, const QRect &rect) override;
    void drawWindowText(QPainter &painter, const QRect &rect) override;

private:
    std::int32_t m_style = 0;
    bool m_noLine = true;
    QString m_defaultText;
};

void DDX_BorderStyle(bool save, CXBorderStylePicker &picker, std::int32_t &value);
void DDX_LineStyle(bool save, CXLineStylePicker &picker, std::int32_t &value);

} // namespace kvx
