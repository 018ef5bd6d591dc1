#pragma once

// CDirectoryCompletion: the project's built-in directories -2 and -3 after a read or a copy.
// Neither may show a picture field, and neither is left without a column: an empty one shows
// the first designated field.

namespace kvx {

class CProjectServices;

class CDirectoryCompletion
{
public:
    /// The field type of picture fields, which no directory shows.
    static constexpr int pictureFieldType = 5;

    explicit CDirectoryCompletion(CProjectServices &project);

    /// Deletes the picture columns of both directories with one command; answers how many went.
    int DropPictureColumns();
    /// When either directory is missing or empty, chooses the designated fields again and
    /// gives each directory that is still empty the first designated field; answers how many
    /// directories got it.
    int FillEmptyDirectories();

private:
    /// The field type of the definition with that id; -1 when there is none.
    int fieldTypeOf(int fieldDefId) const;

    CProjectServices &m_project;
};

} // namespace kvx
