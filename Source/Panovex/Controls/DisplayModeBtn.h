#pragma once
// CDisplayModeBtn: the display-mode button of the directory and report bars, which opens the
// panel's display-mode menu. For now a plain push button; its picture and cursor come with the
// report bar.

#include <QtWidgets/QPushButton>

namespace kvx {

class CDisplayModeBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit CDisplayModeBtn(QWidget *parent = nullptr);
    ~CDisplayModeBtn() override;
};

} // namespace kvx
