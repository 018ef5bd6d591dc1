#pragma once
// CZTPrintingDialog: the modeless progress dialog shown while a document prints: the
// document's name, the printer, its port and the page being printed. Its Cancel sets the
// process-wide user-abort flag that the printing loop reads between pages, after the pending
// events have been handled (ContinuePrinting).

#include "Panovex/Dialogs/ZTDialog.h"

class QLabel;

namespace kvx {

class CZTPrintingDialog : public CZTDialog
{
public:
    enum ETextId {
        idDocument = 201,
        idPrinter = 202,
        idPort = 203,
        idPage = 204,
    };

    explicit CZTPrintingDialog(QWidget *parent);
    ~CZTPrintingDialog() override;

    void SetText(ETextId id, const QString &text);
    QString Text(ETextId id) const;
    /// Sets the user-abort flag and closes.
    void OnCancel();

    static bool UserAbort();
    static void SetUserAbort(bool abort);
    /// The printing abort procedure: handles the pending events, then answers false when the
    /// user cancelled.
    static bool ContinuePrinting();

protected:
    void OnInitDialog() override;
    void reject() override;

private:
    QLabel *m_texts[4] = {};
};

} // namespace kvx
