#pragma once
// The small control makers the pages of "Fill Effects" share: each control is named by its
// id (its object name), so that tests and the pages find it again.

#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace kvx::nmBkPageControls {

/// A frame with the caption of text `text`.
QGroupBox *frame(QWidget *parent, std::uint32_t text, int id);
/// A label with text `text`.
QLabel *label(QWidget *parent, std::uint32_t text, int id);
/// A radio button of `group` with text `text`, its group id `value`.
QRadioButton *radio(QWidget *parent, QButtonGroup *group, std::uint32_t text, int id, int value);
/// Checks the button of `value` in `group`; -1 (or a value without a button) checks none.
void setChecked(QButtonGroup *group, int value);

} // namespace kvx::nmBkPageControls
