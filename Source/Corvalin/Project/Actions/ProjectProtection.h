#pragma once

// kvxutils::SetProjectProtectType: how a project's file is protected when it is saved. Types 16
// and 32 protect with the password block the caller stores afterwards (parameter 1180); type 48
// protects with the project's protection text. Setting a type drops the stored password block
// and the protection text first, so that no password of an earlier choice stays behind.

namespace kvx {
class XProject;
class XVariant;
}

namespace kvxutils {

enum EFileProtectType : int {
    fptNone = 0,
    fptPassword = 16,
    fptPasswordWithLines = 32,
    fptProtectionText = 48,
};

/// The parameter that keeps the stored password block of types 16 and 32.
constexpr int passwordBlockParameter = 1180;

/// Clears the project's protection and, for type 48, stores `text` (null: empty) as its
/// protection text; the deletion of the password block is one undoable command. False only
/// when `project` is no project.
bool SetProjectProtectType(kvx::XProject *project, EFileProtectType type, const char16_t *text);

/// The stored password block (parameter 1180) into `out`; false, `out` emptied, when the
/// project keeps none or keeps something other than bytes there.
bool GetProjectPasswordBlock(kvx::XProject *project, kvx::XVariant &out);

} // namespace kvxutils
