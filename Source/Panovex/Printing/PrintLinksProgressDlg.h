#pragma once
// CPrintLinksProgressDlg: "Printing linked documents". Its worker hands the documents to the
// document printer one after the other, a pause before each, while the dialog shows the
// document going out ("Link:", its path shortened in the middle) and "Printed %d of %d".
// "&Abort" only sets the abort flag: the worker sees it before the next document and ends
// the dialog through a queued call on the user-interface thread (2 aborted, 1 all handed over).

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QStringList>

#include <chrono>
#include <mutex>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kvx::nmPrintLinks {

class ILinkDocumentPrinter;

class CPrintLinksProgressDlg : public CZTDialog
{
public:
    static constexpr unsigned int kTemplate = 11199;
    static constexpr int kAllPrinted = 1;
    static constexpr int kAborted = 2;

    CPrintLinksProgressDlg(QStringList links, ILinkDocumentPrinter &printer,
                           std::chrono::milliseconds pause, QWidget *parent = nullptr);
    ~CPrintLinksProgressDlg() override;

    void SetProgress(int count);
    void SetLinkName(const QString &text);
    void SetAbort(bool abort);
    bool IsAbort() const;

    int Total() const { return int(m_links.size()); }
    QString LinkName() const { return m_linkName; }
    QLabel *CounterLabel() const { return m_counter; }
    QProgressBar *Progress() const { return m_progress; }
    QPushButton *AbortButton() const { return m_abort; }

protected:
    void OnInitDialog() override;
    void reject() override;

private:
    void work();

    QStringList m_links;
    ILinkDocumentPrinter &m_printer;
    std::chrono::milliseconds m_pause;
    QString m_linkName;
    QLabel *m_name = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_counter = nullptr;
    QPushButton *m_abort = nullptr;
    mutable std::mutex m_mutex;
    bool m_bAbort = false;
    std::thread m_worker;
};

} // namespace kvx::nmPrintLinks
