#pragma once
// XProfile: the edit copy of one profile of the project, the layout of the panel that shows
// the selected box. A standard profile lists entries (XProfDirItem) with box, shadow and text
// formats; an HTML profile fills a template text; a composite profile shows other profiles
// side by side (its selected profiles, each with a width in percent) and as tabs. Save writes
// the copy back through the project's commands, inside the caller's open step.
//
// The composite widths always add up to about 100: a profile added gets an equal share and the
// others shrink in proportion; one removed leaves its share to the others. Widths read from a
// chart file are clamped to 0 to 100 and every product is worked out in 64 bits, so a damaged
// file cannot overflow them.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Widgora/EditCopies/XProfDirItem.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <vector>

class QWidget;

namespace kvx {

class CProfileStyle;
class CStdPropList;
class ICallCondFormat;
class XProject;

class XProfile final : public CObj
{
public:
    enum EProfileType : std::int32_t { eHtml = 1, eStandard = 2, eComposite = 3 };
    /// The bits of the composite layout.
    static constexpr std::int32_t kRows = 0x1;
    static constexpr std::int32_t kFixedWidths = 0x10;
    static constexpr std::int32_t kCompositeOption = 0x20;

    /// A new, modified standard profile named `name` of `project` with the default formats;
    /// with `withEntries` one entry per field of the project, in its order.
    XProfile(const QString &name, XProject *project, ICallCondFormat *condFormat,
             bool withEntries);
    /// Copies every field; the entries are shared.
    XProfile(const XProfile &other);
    /// See the assignment's rules: the original first, then the settings, then independent
    /// entries (standard) or the composite lists with their shares (composite).
    XProfile &operator=(const XProfile &other);

    /// A copy of `profile` into `*out` (one reference the caller owns); nothing unless `out`,
    /// `profile` and `condFormat` are all given.
    static void NewProfile(XProfile **out, XChProfile *profile, XProject *project,
                           ICallCondFormat *condFormat);

    /// Writes the copy back (only when modified); false when nothing could be written.
    bool Save(XProject *project);
    /// Makes the engine profile of a copy without one and saves the entries into it.
    bool CreateOriginalProfile();
    /// Brings one composite list of the engine profile in line with the copy's (`selected`:
    /// the selected profiles, else the tabs); false without an original or its project.
    bool CopyCompositeDataToProfile(bool selected);

    void SetModified() { m_bModified = true; }
    bool IsModified() const { return m_bModified; }
    bool getOriginal(XChProfile **out) const;
    XChProfile *GetOriginalProfile() const { return m_original.Get(); }
    /// Forgets the original (the formats' masks of the standard kind cleared): the next save
    /// writes a new profile with everything.
    void ResetOriginal();
    /// Forgets the original, keeping the formats.
    void ReleaseProfile();

    EProfileType GetEditProfileType() const { return m_nType; }
    void SetEditProfileType(EProfileType type) { m_nType = type; }
    std::int32_t GetCompViewType() const { return m_nCompViewType; }
    void SetCompViewType(std::int32_t type) { m_nCompViewType = type; }
    void AddCompViewType(std::int32_t bits) { m_nCompViewType |= bits; }
    void RemCompViewType(std::int32_t bits) { m_nCompViewType &= ~bits; }
    /// The width stored for `profileId`; -1 for none.
    std::int32_t GetCompViewWidth(std::int32_t profileId) const;
    void SetCompViewWidth(std::int32_t profileId, std::int32_t width);

    /// `selected`: the selected profiles, else the tabs. False for an id the list holds.
    bool AddCompositeProfile(std::int32_t profileId, bool selected);
    /// False for an id the list does not hold.
    bool RemoveCompositeProfile(std::int32_t profileId, bool selected);
    /// Exchanges the entry at `position` with `profileId`'s; false for a position outside the
    /// list (negative included) or an id the list does not hold.
    bool SetCompositePlace(std::int32_t profileId, int position, bool selected);
    /// Inserts the list at the front of `out`; true.
    bool GetCompositeProfiles(std::vector<std::int32_t> &out, bool selected) const;
    bool IsEmptyComposite() const { return m_profileIds.empty() && m_tabProfileIds.empty(); }

    /// Adds the profile style's composite option (with the engine's defaults) to `list`; false
    /// for none.
    bool AddProfilePropeties(CStdPropList *list) const;
    /// The conditional-format dialog for the profile; OK marks the copy modified and its
    /// formats to be committed on save.
    void DoCallCondFormat(QWidget *parent);
    /// Whether the profile has a conditional-format dialog to call.
    bool HasCondFormat() const;

    const QString &Name() const { return m_strName; }
    void SetName(const QString &name) { m_strName = name; }
    ProfDirVector &Items() { return m_items; }
    const ProfDirVector &Items() const { return m_items; }
    XProject *Project() const { return m_project.Get(); }

    bool m_bShowGrid = true;
    bool m_bShowForTopBox = true;
    bool m_bExcludeFromSelector = false;
    QString m_strHtml;
    XPropAuto<CBoxStyleProp> m_boxStyle;
    XPropAuto<CBoxShadowProp> m_shadowStyle;
    XPropAuto<CBoxStyleProp> m_compBoxStyle;
    XPropAuto<CTextStyleProp> m_compTextStyle;

private:
    ~XProfile() override;

    void applyDefaults();
    /// Reads the settings, entries and kind data of `profile`.
    void load(XChProfile &profile);
    std::vector<std::int32_t> &list(bool selected) { return selected ? m_profileIds : m_tabProfileIds; }
    const std::vector<std::int32_t> &list(bool selected) const
    {
        return selected ? m_profileIds : m_tabProfileIds;
    }
    /// Saves every entry into the original, then drops the engine items no entry stands for.
    void saveEntries(XProject *project);
    void saveKindData(XProject *project, CProfileStyle &style, int previousKind);

    bool m_bModified = true;
    XPtr<XChProfile> m_original;
    std::vector<std::int32_t> m_tabProfileIds;
    std::vector<std::int32_t> m_profileIds;
    std::map<std::int32_t, std::int32_t> m_compViewWidths;
    std::int32_t m_nCompViewType = kRows;
    ICallCondFormat *m_pCallCondFormat = nullptr;
    bool m_bCondFormatChanged = false;
    XPtr<XProject> m_project;
    QString m_strName;
    ProfDirVector m_items;
    EProfileType m_nType = eStandard;
};

} // namespace kvx
