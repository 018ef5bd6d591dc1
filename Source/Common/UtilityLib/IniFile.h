#pragma once
// The UTF-16 ini files of the data-source settings (sections such as "CONNECT" with keys
// such as "Server"), read and written whole. Section names are matched with case,
// parameter names without; within a section several parameters may share a name and
// every operation acts on the first. Sections are kept in the order they were first
// stored, so a saved file lists them as they were read.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace zt {

/// One "name=value" line of a section; both parts are trimmed.
class CIniParameter
{
public:
    CIniParameter() = default;
    /// Parses a line: when it holds "=" after its first character, the name is the
    /// trimmed text before the first "=" and the value the trimmed text after it;
    /// otherwise both are empty.
    explicit CIniParameter(const QString &line);

    QString ToLine() const;

    const QString &name() const { return m_name; }
    const QString &value() const { return m_value; }
    /// Sets the value as given (not trimmed).
    void setValue(const QString &value) { m_value = value; }
    bool isEmpty() const { return m_name.isEmpty() && m_value.isEmpty(); }

private:
    QString m_name;
    QString m_value;
};

class CIniSection
{
public:
    explicit CIniSection(const QString &name = QString());

    const QString &name() const { return m_name; }

    int GetParameterCount() const;
    /// A copy of the parameter at the index; an empty parameter when out of range.
    CIniParameter GetParameterText(int index) const;
    void RemoveParameterAt(int index);
    /// Removes the first parameter of that name.
    void RemoveParameter(const QString &name);
    /// A copy of the first parameter of that name, or an empty parameter.
    CIniParameter FindParameter(const QString &name) const;
    /// The value of the first parameter of that name, or an empty text.
    QString GetValue(const QString &name) const;
    /// Sets the value of the first parameter of that name as given; when there is none,
    /// appends the parameter parsed from the line name + "=" + value (so both parts are
    /// trimmed).
    void SetValue(const QString &name, const QString &value);
    void SetParameter(const CIniParameter &parameter);
    /// Appends a parameter after the others, whatever its name.
    void AppendParameter(const CIniParameter &parameter);

private:
    qsizetype indexOf(const QString &name) const;

    QString m_name;
    QList<CIniParameter> m_parameters;
};

class CIniFile
{
public:
    CIniFile();
    /// Loads the file at once when a path is given.
    explicit CIniFile(const QString &path);
    ~CIniFile();
    CIniFile(const CIniFile &) = delete;
    CIniFile &operator=(const CIniFile &) = delete;
    CIniFile(CIniFile &&) noexcept;
    CIniFile &operator=(CIniFile &&) noexcept;

    /// Replaces every section by those of the file. False for an empty path or a file
    /// that cannot be read or decoded (the file then has no sections).
    bool Load(const QString &path);
    /// Writes every section, each followed by an empty line, replacing the file
    /// atomically. False for an empty path, a section whose name cannot be written back
    /// (see IsWritableSectionName) or a failed write (the old file stays).
    bool Save(const QString &path) const;

    /// Whether the header written for the name reads back as the same name: not empty, no
    /// leading "[" or "]", no trailing "]", no line break. Load skips other headers and
    /// the lines under them.
    static bool IsWritableSectionName(const QString &name);

    /// The section of that name (matched with case) or null; the file keeps ownership.
    CIniSection *FindSection(const QString &name);
    const CIniSection *FindSection(const QString &name) const;
    /// Stores the section under its name, replacing (and deleting) a section of that
    /// name in its place. A null section is ignored.
    void SetSection(std::unique_ptr<CIniSection> section);

    int sectionCount() const { return int(m_sections.size()); }
    /// Section names in file order.
    QStringList sectionNames() const;

private:
    std::vector<std::unique_ptr<CIniSection>> m_sections;
};

} // namespace zt
