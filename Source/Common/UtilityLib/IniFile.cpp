#include "IniFile.h"

#include "TextFiles.h"

namespace zt {

// ---------------------------------------------------------------------------------------
// CIniParameter

CIniParameter::CIniParameter(const QString &line)
{
    const QString trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals > 0) {
        m_name = trimmed.first(equals).trimmed();
        m_value = trimmed.sliced(equals + 1).trimmed();
    }
}

QString CIniParameter::ToLine() const
{
    return m_name + u'=' + m_value;
}

// ---------------------------------------------------------------------------------------
// CIniSection

CIniSection::CIniSection(const QString &name)
    : m_name(name)
{}

int CIniSection::GetParameterCount() const
{
    return int(m_parameters.size());
}

CIniParameter CIniSection::GetParameterText(int index) const
{
    if (index < 0 || index >= m_parameters.size())
        return CIniParameter();
    return m_parameters[index];
}

void CIniSection::RemoveParameterAt(int index)
{
    if (index >= 0 && index < m_parameters.size())
        m_parameters.removeAt(index);
}

qsizetype CIniSection::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void CIniSection::RemoveParameter(const QString &name)
{
    const qsizetype index = indexOf(name);
    if (index >= 0)
        m_parameters.removeAt(index);
}

CIniParameter CIniSection::FindParameter(const QString &name) const
{
    const qsizetype index = indexOf(name);
    return index >= 0 ? m_parameters[index] : CIniParameter();
}

QString CIniSection::GetValue(const QString &name) const
{
    const qsizetype index = indexOf(name);
    return index >= 0 ? m_parameters[index].value() : QString();
}

void CIniSection::SetValue(const QString &name, const QString &value)
{
    const qsizetype index = indexOf(name);
    if (index >= 0)
        m_parameters[index].setValue(value);
    else
        m_parameters.append(CIniParameter(name + u'=' + value));
}

void CIniSection::SetParameter(const CIniParameter &parameter)
{
    SetValue(parameter.name(), parameter.value());
}

void CIniSection::AppendParameter(const CIniParameter &parameter)
{
    m_parameters.append(parameter);
}

// ---------------------------------------------------------------------------------------
// CIniFile

CIniFile::CIniFile() = default;

CIniFile::CIniFile(const QString &path)
{
    Load(path);
}

CIniFile::~CIniFile() = default;
CIniFile::CIniFile(CIniFile &&) noexcept = default;
CIniFile &CIniFile::operator=(CIniFile &&) noexcept = default;

bool CIniFile::IsWritableSectionName(const QString &name)
{
    // The header "[" + name + "]" reads back as name only when it is a header at all (its
    // first "]" at position 2 or later) and no "[" or "]" of the name is stripped with the
    // brackets; a line break would split it.
    if (name.isEmpty() || name.front() == u'[' || name.front() == u']' || name.back() == u']')
        return false;
    return !name.contains(u'\n') && !name.contains(u'\r');
}

bool CIniFile::Load(const QString &path)
{
    m_sections.clear();
    QString content;
    if (!readUnicodeTextFile(path, content))
        return false;

    CIniSection *current = nullptr;
    qsizetype lineStart = 0;
    while (lineStart < content.size()) {
        qsizetype lineEnd = content.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = content.size();
        const QString line = content.sliced(lineStart, lineEnd - lineStart).trimmed();
        lineStart = lineEnd + 1;
        if (line.isEmpty() || line.startsWith(u';'))
            continue;

        if (line.startsWith(u'[') && line.indexOf(u']') >= 2) {
            // "[[Main]]" names the section Main: every leading "[" and trailing "]" goes.
            qsizetype first = 0;
            while (first < line.size() && line[first] == u'[')
                ++first;
            qsizetype last = line.size();
            while (last > first && line[last - 1] == u']')
                --last;
            const QString name = line.sliced(first, last - first);
            if (!IsWritableSectionName(name)) {
                // "[[]" or "[[]x" would name a section that Save cannot write so that it
                // reads back; its lines belong to no section we keep.
                current = nullptr;
                continue;
            }
            auto section = std::make_unique<CIniSection>(name);
            current = section.get();
            SetSection(std::move(section));
        } else if (current != nullptr && line.indexOf(u'=') > 0) {
            current->AppendParameter(CIniParameter(line));
        }
        // Other lines, and every line before the first header, carry nothing.
    }
    return true;
}

bool CIniFile::Save(const QString &path) const
{
    if (path.isEmpty())
        return false;
    // Refused before anything is written: such a header would read back as another
    // section or as none, and its parameters would move into the section before it.
    for (const auto &section : m_sections) {
        if (!IsWritableSectionName(section->name()))
            return false;
    }
    QString text;
    for (const auto &section : m_sections) {
        text += u'[' + section->name() + QStringLiteral("]\n");
        for (int i = 0; i < section->GetParameterCount(); ++i)
            text += section->GetParameterText(i).ToLine() + u'\n';
        text += u'\n';
    }
    return writeUnicodeTextFile(path, text);
}

CIniSection *CIniFile::FindSection(const QString &name)
{
    for (const auto &section : m_sections) {
        if (section->name() == name)
            return section.get();
    }
    return nullptr;
}

const CIniSection *CIniFile::FindSection(const QString &name) const
{
    return const_cast<CIniFile *>(this)->FindSection(name);
}

void CIniFile::SetSection(std::unique_ptr<CIniSection> section)
{
    if (!section)
        return;
    for (auto &existing : m_sections) {
        if (existing->name() == section->name()) {
            existing = std::move(section);
            return;
        }
    }
    m_sections.push_back(std::move(section));
}

QStringList CIniFile::sectionNames() const
{
    QStringList names;
    for (const auto &section : m_sections)
        names.append(section->name());
    return names;
}

} // namespace zt
