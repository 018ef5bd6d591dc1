#pragma once
// XProfDirItem: the edit copy of one entry of a profile or a directory: the field it shows
// (or a piece of free text), its label, the two texts of a text entry and its whole set of
// properties. A loaded entry collects its item's properties by the engine's property walk
// (the entry is the walk's selector); a new entry takes its formats from the last existing
// entry that has them, the link look following its own field. Save finds or makes the
// entry's engine item, moves it last and, when the entry is modified, applies the properties
// and the name; the entry then keys on that item, so a text entry saved again writes the same
// item instead of making another.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Views/ZTEditSession.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class XChFieldDef;
class XChIndex;
class XChIndexItem;
class XChProfile;
class CZTEditStep;
class XChProfileItem;
class XProfDirItem;
class XProject;

using ProfDirVector = std::vector<XPtr<XProfDirItem>>;

class XProfDirItem final : public CObj, public IXPropSelector
{
public:
    /// The key of a text entry not saved yet.
    static constexpr int kNoKey = -1;

    /// An independent copy: every property duplicated.
    XProfDirItem(const XProfDirItem &other);
    /// A copy of a profile row; not modified.
    explicit XProfDirItem(XChProfileItem *item);
    /// A copy of a directory column; not modified.
    explicit XProfDirItem(XChIndexItem *item);
    /// A new entry (modified) for `field` (null: a text entry) of `project`, with the formats
    /// of `existing`; `directory` chooses the directory's kinds over the profile's.
    XProfDirItem(XChFieldDef *field, XProject *project, bool directory,
                 const ProfDirVector &existing);
    /// Shares the properties of `other`'s list.
    XProfDirItem &operator=(const XProfDirItem &other);

    /// Writes the entry into `profile`; false when the profile gives no item for it. The
    /// writes join the open step of the project's edit session (a step of `action` when none
    /// is open).
    bool Save(XProject *project, XChProfile *profile,
              EZTEditAction action = EZTEditAction::EditProfile);
    /// Writes the entry into `directory`; false when the directory gives no item for it.
    bool Save(XProject *project, XChIndex *directory,
              EZTEditAction action = EZTEditAction::EditDirectory);

    void SetModified() { m_bModified = true; }
    bool IsModified() const { return m_bModified; }

    CStdPropList &Props() { return m_props; }
    const CStdPropList &Props() const { return m_props; }
    const QString &Label() const { return m_strLabel; }
    void SetLabel(const QString &label) { m_strLabel = label; }
    const QString &Text1() const { return m_strText1; }
    void SetText1(const QString &text) { m_strText1 = text; }
    const QString &Text2() const { return m_strText2; }
    void SetText2(const QString &text) { m_strText2 = text; }
    const QString &FieldName() const { return m_strFieldName; }
    /// The key of the engine item: the field's id, or the engine's key of a text entry's item.
    int FieldId() const { return m_nFieldId; }

    // IXPropSelector: every kind is wanted, every property offered is kept.
    bool preAnalyze(XProperty *property) override;
    bool hasPropId(EXProperty id) override;

private:
    ~XProfDirItem() override;

    /// Offers every property of the item (or of each holder it iterates) to preAnalyze.
    void walkProperties(XObj *item);
    /// A fresh property of `id`, from the existing entries or the project's defaults.
    static XPtr<XProperty> newEntryProperty(int id, XChFieldDef *field, XProject *project,
                                            const ProfDirVector &existing, bool linkField);
    /// Applies the list and the engine name to `item`; clears the flag and takes its key.
    bool writeItem(CZTEditStep &step, XObj *item, int key, const QString &name);

    bool m_bModified = false;
    CStdPropList m_props;
    QString m_strLabel;
    QString m_strText2;
    QString m_strText1;
    QString m_strFieldName;
    int m_nFieldId = kNoKey;
};

} // namespace kvx
