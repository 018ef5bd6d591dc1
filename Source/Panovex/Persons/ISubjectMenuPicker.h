#pragma once
// ISubjectMenuPicker: what opens a panel's subject menu (the display-mode menu of the persons
// panel's directory bar).

namespace kvx {

class ISubjectMenuPicker
{
public:
    virtual ~ISubjectMenuPicker() = default;
    /// Opens the subject menu.
    virtual void ShowMenu() = 0;
};

} // namespace kvx
