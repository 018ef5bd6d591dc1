#pragma once
// CPropLeftPanel: the live sample beside the pages of a format sheet: a "Sample:" label over
// a framed square in which the active page paints its current values (CXBasePropPage's
// drawSample), repainted whenever a page changes a value.

#include <QtWidgets/QWidget>

class QLabel;

namespace kvx {

class CXNewPropSheet;

class CPropLeftPanel final : public QWidget
{
public:
    CPropLeftPanel(CXNewPropSheet &sheet, QWidget *parent);

    void UpdateSample();
    /// The square the sample is painted in.
    QWidget *Sample() const { return m_sample; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QWidget *m_sample = nullptr;
};

} // namespace kvx
