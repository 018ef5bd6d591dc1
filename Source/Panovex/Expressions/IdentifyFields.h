#pragma once
// The roles a chart's fields may play (the person's name, the job title, the employee ID and
// 24 more, numbered 1 to 27) and the map from role to field: the mapping the user stored with
// the chart ("Field Mapping") when there is one, else one detected from the change-tracking
// settings, the field schemas and the field names. The role names come from the translation
// in use; names are compared in a unified form (no blanks or underscores, upper case, the
// e-mail spellings one).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kvx {

class XProject;

/// A role: 1 to 27; 0 for none.
using IdentifyField = int;

namespace nmIdentifyFields {

inline constexpr int kRoleCount = 27;
/// The field id of a role the user left unmapped on purpose, and of a role without a choice.
inline constexpr long kUnmapped = -2;
inline constexpr long kNoField = -1;
/// The project setting that keeps the key field of the data the chart was made from.
inline constexpr int kKeyFieldSetting = 1016;
/// The role names of the translation, ";"-separated in role order; "Title" (the title field).
inline constexpr std::uint32_t kRoleNamesText = 12473;
inline constexpr std::uint32_t kTitleText = 7003;
/// The dialog's column headers, the "{Unmapped}" item, its caption and its introduction.
inline constexpr std::uint32_t kRoleHeaderText = 12474;
inline constexpr std::uint32_t kFieldHeaderText = 12475;
inline constexpr std::uint32_t kUnmappedText = 12476;
inline constexpr std::uint32_t kDialogCaptionText = 47500;
inline constexpr std::uint32_t kDialogIntroText = 47501;

/// Role to field id (or kUnmapped).
using CRoleMap = std::map<IdentifyField, long>;
/// The role name tables of one translation: role to name, name to role, unified name to role,
/// and (where the translation's list differs from the English one) name to English name.
class CRoleNames
{
public:
    /// From the ";"-separated lists (empty items skipped, 27 read) and the title text.
    CRoleNames(const QString &localized, const QString &english, const QString &title);
    /// The tables of the translation in use, built once.
    static const CRoleNames &InUse();

    void Unify(QString &s) const;
    QString Name(IdentifyField role) const;
    IdentifyField Role(const QString &name, bool unified) const;

private:
    std::map<IdentifyField, QString> m_names;
    std::map<QString, IdentifyField> m_roles;
    std::map<QString, IdentifyField> m_unified;
    std::map<QString, QString> m_english;
    QString m_title;
};

/// The (role, field id) pairs of a stored mapping.
using CRolePairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

/// The pairs of a stored mapping: little-endian 32-bit (role, field id) pairs; a trailing part
/// of a pair is ignored.
CRolePairs ReadPairs(const QByteArray &bytes);
QByteArray WritePairs(const CRolePairs &pairs);
/// The project's stored mapping (its settings' identifying-fields block); empty when none.
CRolePairs StoredPairs(XProject *project);
/// The project's key field (setting kKeyFieldSetting, when it holds an integer); kNoField
/// without one.
long KeyFieldOf(XProject *project);

} // namespace nmIdentifyFields

/// Replaces `s` by its unified form.
void UnifyString(QString &s);
/// The display name of `role` in the translation in use; empty for none.
QString GetIdentifyFieldName(IdentifyField role);
/// The role named `name`: exactly (`unified` 0) or by unified forms; 0 for none.
IdentifyField GetIdentifyFieldID(const QString &name, int unified);
/// Whether a field of `schema` may play `role`.
bool IdentifyFieldAccepts(IdentifyField role, std::int32_t schema);
/// Clears and fills `map` for `project`; fields in `excluded` are not detected; `keyField` -1
/// reads the project's key field (setting kKeyFieldSetting, when it holds an integer), which
/// plays the ID role when no field is named so.
void GetIdentifyFieldMap(XProject *project, nmIdentifyFields::CRoleMap &map,
                         const std::vector<long> *excluded, long keyField);
/// The fields of roles 1, 2 and 3; -1 for a role without one.
void GetTrackChangesFields(XProject *project, long &nameField, long &titleField, long &idField);

} // namespace kvx
