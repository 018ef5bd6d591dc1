#pragma once
// CSelectPrinterDlg: the printer choice alone, where only a printer is chosen (publishing): the
// printers of the system in a list with the chosen one's status, type, place and comment, its
// properties, OK and Cancel. It starts on the application's printer and works on a copy of
// it; the application's printer changes only when the caller takes the choice after OK.

#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace kvx {

class IPrinterDevice;

class CSelectPrinterDlg : public QDialog
{
public:
    static constexpr int kHelpTopic = 154;

    /// What the dialog shows of one printer.
    struct SPrinterFacts
    {
        QString name;
        QString status;
        QString type;
        QString where;
        QString comment;
        bool isDefault = false;
    };
    /// The printers offered, in order.
    using PrinterLister = std::vector<SPrinterFacts> (*)();
    /// Names the list of printers (the system's by default; none: back to the system's) and
    /// answers the one named before.
    static PrinterLister SetPrinterLister(PrinterLister lister);
    /// The system's printers as the print system tells them.
    static std::vector<SPrinterFacts> SystemPrinters();

    /// Facts shown beside the list.
    enum EFact : int { factStatus = 0, factType = 1, factWhere = 2, factComment = 3 };

    explicit CSelectPrinterDlg(QWidget *parent = nullptr);
    ~CSelectPrinterDlg() override;

    /// The printer chosen; empty when the system has none.
    QString PrinterName() const;
    /// After OK: the printer chosen, with the page its properties were given; the caller owns
    /// it. None when there is no printer or after the first call.
    std::unique_ptr<IPrinterDevice> TakePrinter();

    QComboBox *PrinterBox() const { return m_printers; }
    QPushButton *PropertiesButton() const { return m_properties; }
    QPushButton *OkButton() const { return m_ok; }
    QLabel *FactLabel(EFact fact) const;

    void OnPrinterChanged();
    void OnProperties();

protected:
    /// F1 and the title bar's help button open the dialog's help.
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    std::vector<SPrinterFacts> m_facts;
    std::unique_ptr<IPrinterDevice> m_copy; ///< the printer being chosen, a copy of ours
    QString m_copyName;                     ///< the name of the printer m_copy is
    QComboBox *m_printers = nullptr;
    QPushButton *m_properties = nullptr;
    QPushButton *m_ok = nullptr;
    QLabel *m_factLabels[4] = {};
};

} // namespace kvx
