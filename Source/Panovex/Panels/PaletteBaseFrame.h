#pragma once
// CPaletteBaseFrame: the frame window of every dockable panel. It paints no background of its
// own (each panel paints its own) and shows the arrow cursor.

#include <QtWidgets/QWidget>

namespace kvx {

class CPaletteBaseFrame : public QWidget
{
public:
    explicit CPaletteBaseFrame(QWidget *parent = nullptr);
    ~CPaletteBaseFrame() override;
};

} // namespace kvx
