#pragma once
// CGlobalPropPage: the "General" page of the project properties sheet: the chart file as a
// file (its name, type, folder, size, times and attributes, all read-only) and the one flag of
// the project it edits, the lock on the field definitions. A chart linked to a data source
// shows the lock disabled and unchecked. The page reads the file when it is built; the sheet's
// OK keeps the lock's state (when the page was shown), and ApplyChanges writes a toggled lock.

#include "Panovex/Dialogs/ExtPropertyPage.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>

class QCheckBox;

namespace kvx {

class CZTModel;

class CGlobalPropPage final : public CExtPropertyPage
{
public:
    /// The texts of the page, in their order.
    enum EValue : int { Name, Type, Location, Size, Created, Modified, Accessed, ValueCount };
    /// The attributes, in their order.
    enum EAttribute : int { ReadOnly, Hidden, Archive, System, AttributeCount };

    explicit CGlobalPropPage(CZTModel *model);

    const QString &Value(EValue which) const { return m_values.at(std::size_t(which)); }
    bool Attribute(EAttribute which) const { return m_attributes.at(std::size_t(which)); }
    /// The lock's check box; null before the page is shown.
    QCheckBox *LockBox() const { return m_lock; }

    /// The name of a file type (a chart file's format code); "Unknown" for a code outside the
    /// table.
    static QString FileTypeName(int code);
    /// The size as the page shows it: "3.5KB (3584 bytes)".
    static QString SizeText(std::int64_t bytes);
    /// Splits `path` at its last separator into the file name and its folder; both empty for
    /// a path without one.
    static void SplitPath(const QString &path, QString &name, QString &folder);
    /// Whether the project's field definitions are locked.
    static bool FieldDefsLocked(CZTModel *model);

    /// Whether the lock kept at OK differs from the project's.
    bool HasChanges() const;
    /// Writes the toggled lock through `model`; false when nothing was written.
    bool ApplyChanges(CZTModel &model) const;

    int OnApply() override;

protected:
    void OnInitDialog() override;

private:
    void readFile(const QString &path);

    CZTModel *m_model;
    std::array<QString, ValueCount> m_values;
    std::array<bool, AttributeCount> m_attributes{};
    QCheckBox *m_lock = nullptr;
    int m_chosenLock = -1; ///< the lock at OK: 0 or 1; -1 when the user could not set it
};

} // namespace kvx
