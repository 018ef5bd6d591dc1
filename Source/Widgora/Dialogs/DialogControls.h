#pragma once
// CDialogControls: the controls of a dialog built in code, kept by their dialog ids: each
// named by its id (the tests and the window reports find it so), placed at its rectangle,
// found again by id; buttons that are no default button, the dialog's OK and Cancel, and
// the clicks of buttons routed to the dialog's handlers. The directory design dialog and the
// summary settings dialog build their faces with it.

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtWidgets/QPushButton>

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

class QDialog;

namespace kvx {

class CDialogControls
{
public:
    /// Names `control` by `id`, places it at `at` and keeps it under `id`.
    void Place(QWidget *control, int id, const QRect &at);
    /// A push button of `parent` with `text` that is no default button, placed as above.
    QPushButton *AddButton(QWidget *parent, int id, const QString &text, const QRect &at);
    /// The OK (id 1, the default button) and Cancel (id 2) buttons of `dialog`, which accept
    /// and reject it.
    void AddOkCancel(QDialog *dialog, const QRect &ok, const QRect &cancel);

    /// The control kept under `id`; none for an id without one.
    QWidget *Control(int id) const;
    QPushButton *Button(int id) const;
    /// The controls kept under `ids`, in that order, those without one left out.
    std::vector<QWidget *> Controls(std::initializer_list<int> ids) const;

    /// Each button of the table runs its handler of `dialog` when clicked.
    template <class Dialog>
    void ConnectClicks(Dialog *dialog,
                       std::initializer_list<std::pair<int, void (Dialog::*)()>> clicks) const
    {
        for (const auto &[id, handler] : clicks)
            QObject::connect(Button(id), &QPushButton::clicked, dialog,
                             [dialog, run = handler] { (dialog->*run)(); });
    }

private:
    std::map<int, QWidget *> m_controls;
};

} // namespace kvx
