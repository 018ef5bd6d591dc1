#pragma once
// CBackgroundSheetSample and CBSLeftPanel: the sample beside the background sheet's pages.
// The panel holds the label "Sample:" and under it the sample, kept square (the smaller of
// the panel's width less 10 and its height less 25). The sample paints a sunken frame and,
// inside it (2 pixels in), the sheet's edited value as the chart paints a box's background.

#include <QtWidgets/QWidget>

class QLabel;

namespace kvx {

class CBackgroundSheet;

class CBackgroundSheetSample final : public QWidget
{
public:
    CBackgroundSheetSample(CBackgroundSheet &sheet, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CBackgroundSheet &m_sheet;
};

class CBSLeftPanel final : public QWidget
{
public:
    CBSLeftPanel(CBackgroundSheet &sheet, QWidget *parent);

    CBackgroundSheetSample *Sample() const { return m_sample; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_label = nullptr;
    CBackgroundSheetSample *m_sample = nullptr;
};

} // namespace kvx
