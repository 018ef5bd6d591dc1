#pragma once
// CCurrentChartTemplate: the template of the current chart that a new chart takes when the
// options' "ChartPropType" is 1. It is written as "TemplateByCurrent.ztxt" into one folder
// private to the user and to this run of the program (made on first use with mode 0700 in the
// session's runtime folder, else in the user's cache folder; never the shared temporary folder
// or the program folder), read from there, and removed with the folder when the program ends.

#include <QtCore/QString>

#include <memory>

class QTemporaryDir;

namespace kvx {

class CZTView;

class CCurrentChartTemplate
{
public:
    static constexpr const char *kFileName = "TemplateByCurrent.ztxt";

    CCurrentChartTemplate();
    /// Removes the folder and what it holds.
    ~CCurrentChartTemplate();
    CCurrentChartTemplate(const CCurrentChartTemplate &) = delete;
    CCurrentChartTemplate &operator=(const CCurrentChartTemplate &) = delete;

    /// The template's path, the private folder made when it is not there yet; empty when no
    /// private folder can be made.
    QString Path();
    /// The private folder; empty before it is made.
    QString Folder() const;
    /// The whole chart `view` shows saved as the template (through the engine's template
    /// save); without a view, or when the save fails, no template is left. True when saved.
    bool Save(CZTView *view);
    /// No template is left.
    void Remove();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace kvx
