#pragma once
// CUnicodeListBox: a list box that paints each string in a font able to show it. The
// strings' entries follow the box's rows as they are added, inserted (at the row the box
// chose, a sorted box included) and removed; a sorted box orders its strings ordinally.

#include "Panovex/Lists/BoxStringDataSaver.h"

#include <QtWidgets/QListWidget>

namespace kvx {

class CUnicodeListBox : public QListWidget, public CBoxStringDataSaver
{
    Q_OBJECT

public:
    explicit CUnicodeListBox(QWidget *parent = nullptr);
    ~CUnicodeListBox() override;

    /// The ordinal comparison of two strings: -1, 0 or 1.
    static int CompareItem(const QString &first, const QString &second);
};

} // namespace kvx
