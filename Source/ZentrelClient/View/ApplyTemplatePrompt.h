#pragma once
// CApplyTemplatePrompt: asked before a template's contents are taken when the template and the
// chart's project both have elements of the same name: keep the project's ("Ignore duplicate
// elements in the template file", the choice it opens on) or overwrite them with the
// template's.

#include "Panovex/Dialogs/ZTDialog.h"

class QRadioButton;

namespace kvx {

class CApplyTemplatePrompt final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 75530;
    static constexpr int kIgnore = 75531;
    static constexpr int kOverwrite = 75532;

    explicit CApplyTemplatePrompt(QWidget *parent = nullptr);
    ~CApplyTemplatePrompt() override;

    /// Whether "Overwrite the elements in the current project" is chosen.
    bool Overwrite() const;

private:
    QRadioButton *m_overwrite = nullptr;
};

} // namespace kvx
