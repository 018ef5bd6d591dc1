#pragma once

// CFltrComboBox: the address-source box of the e-mail selection dialog. Each entry keeps its
// source (an IMailSelector, as the entry's data) and the source's kind: a chart's entry is
// twice as high in the drop-down list, its own name above and "Entire Chart" indented below,
// and the closed box shows only "Entire Chart" for it; a sub-chart's entry is indented.

#include <QtWidgets/QComboBox>

namespace kvx::MailAddress {

class IMailSelector;

class CFltrComboBox : public QComboBox
{
    Q_OBJECT

public:
    /// The roles of an entry: its source, the source's kind and its height.
    static constexpr int kSelectorRole = Qt::UserRole + 1;
    static constexpr int kKindRole = Qt::UserRole + 2;
    /// Whether the entry is measured at twice its text's height.
    static constexpr int kDoubleHeightRole = Qt::UserRole + 3;
    /// The indent of "Entire Chart" and of a sub-chart's entry, and the shift of every entry.
    static constexpr int kIndent = 10;
    static constexpr int kShift = 2;

    explicit CFltrComboBox(QWidget *parent = nullptr);

    /// The next entry added is measured at twice its text's height.
    void SetDoubleHeight(bool on) { m_doubleHeight = on; }
    /// Adds an entry for `selector` of `kind`; its index, -1 when it could not be added.
    int AddSelectorItem(const QString &name, int kind, IMailSelector *selector);
    IMailSelector *SelectorAt(int index) const;
    /// What the closed box shows for the current entry.
    QString ShownText() const;

    /// The text under a chart's own name in the list.
    static QString EntireChartText();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_doubleHeight = false;
};

} // namespace kvx::MailAddress
