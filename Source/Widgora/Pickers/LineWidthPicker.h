#pragma once
// CXLineWidthPicker: the picker of a line width (inches). Its face shows the width's row of
// the width table (Hair, 0.5 to 6 points), "Custom..." for any other width; a click opens the
// list of the rows. A row chosen stores its width and commits it (the owner's notices carry
// the width truncated to an integer: owners read the width from the picker); "Custom..." asks
// the custom line width dialog over the current width: OK stores and commits its width, a
// cancel leaves the width and tells nothing.

#include "Widgora/Pickers/ZTBasePicker.h"

namespace kvx::nmZTUI::Popup {

class CValueListPopup;

class IWidthSink
{
public:
    virtual ~IWidthSink() = default;
    virtual void SetWidth(double width) = 0;
    virtual void SetCustomWidth(double width) = 0;
    virtual double GetWidth() const = 0;
};

} // namespace kvx::nmZTUI::Popup

namespace kvx {

class CXLineWidthPicker : public nmZTUI::Popup::CZTBasePicker, public nmZTUI::Popup::IWidthSink
{
    Q_OBJECT

public:
    explicit CXLineWidthPicker(QWidget *parent = nullptr);
    ~CXLineWidthPicker() override;

    unsigned GetStringID() const override;
    unsigned GetIconID() const override;

    double getLineWidth() const { return m_width; }
    void setLineWidth(double width) { m_width = width; }
    static nmZTUI::Popup::IWidthSink *getLineWdReceiver(CXLineWidthPicker *picker) { return picker; }
    /// The list open now (null when none).
    nmZTUI::Popup::CValueListPopup *OpenPopup() const;

    void SetWidth(double width) override;
    void SetCustomWidth(double width) override;
    double GetWidth() const override { return m_width; }

protected:
    void doPopup(const QRect &windowRect) override;
    void drawBkgnd(QPainter &painter, const QRect &rect) override;

private:
    double m_width = 0.0;
};

/// Moves a width (inches) between a picker and `value`.
void DDX_LineWidth(bool save, CXLineWidthPicker &picker, double &value);

} // namespace kvx
