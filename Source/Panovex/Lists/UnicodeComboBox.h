#pragma once
// CUnicodeComboBox: a combo box that paints each string in a font able to show it. The
// strings' entries follow the box's rows as they are added, inserted (at the row the box
// chose) and removed.

#include "Panovex/Lists/BoxStringDataSaver.h"

#include <QtWidgets/QComboBox>

namespace kvx {

class CUnicodeComboBox : public QComboBox, public CBoxStringDataSaver
{
    Q_OBJECT

public:
    explicit CUnicodeComboBox(QWidget *parent = nullptr);
    ~CUnicodeComboBox() override;

    /// The font the box's current string is shown in when closed.
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kvx
