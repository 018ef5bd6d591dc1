#include "Corvalin/ChartLegacy/LabelLayoutParse.h"

#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <optional>

namespace ZTX {

namespace {

constexpr unsigned char labelNoField = 255;

bool labelFieldKnown(kvx::XProject *project, int index)
{
    kvx::XChFieldDef *found = nullptr;
    if (!project || !project->GetFieldDef(index, &found))
        return false;
    found->Release();
    return true;
}

/// The parser's running state: the line being filled, the mode new lines take, the widths.
class CLabelParser
{
public:
    explicit CLabelParser(kvx::XProject *project)
        : m_project(project)
    {}

    std::vector<CLabelLine> Run(int count, const unsigned char *bytes)
    {
        int at = 0;
        while (bytes && at < count) {
            const unsigned char opcode = bytes[at++];
            const bool hasOperand = at < count;
            switch (opcode) {
            case 1:
                if (hasOperand)
                    addItem(bytes[at++]);
                break;
            case 2:
                if (hasOperand)
                    setSecondMark(bytes[at++]);
                break;
            case 3:
                if (hasOperand)
                    setRule(bytes[at++]);
                break;
            case 4:
                m_mode &= ~CLabelLine::fAbove;
                endLine();
                break;
            case 5:
                m_mode |= CLabelLine::fBelow;
                endLine();
                break;
            case 6: endLine(); break;
            case 7: m_widths.reset(); break;
            case 8:
                if (hasOperand) {
                    const int n = bytes[at++];
                    m_widths.reset();
                    if (n != 0 && count - at >= n) {
                        m_widths.emplace(bytes + at, bytes + at + n);
                        at += n;
                    }
                }
                break;
            case 9: break;
            default:
                endLine();
                at = count;
                break;
            }
        }
        endLine();
        assignColumns();
        return std::move(m_lines);
    }

private:
    void addItem(unsigned char operand)
    {
        if (!m_line)
            m_line.emplace().flags = m_mode;
        CLabelItem item;
        if (operand != labelNoField && labelFieldKnown(m_project, operand))
            item.fieldIndex = operand;
        m_line->items.push_back(item);
    }

    void setSecondMark(unsigned char value)
    {
        if (m_line && !m_line->items.empty())
            m_line->items.back().secondMark = value == 0 ? 1 : value == 1 ? 2 : 3;
    }

    void setRule(unsigned char value)
    {
        if (!m_line)
            return;
        if (value == 0)
            m_line->rowRule = 1;
        else if (value == 1)
            m_line->rowRule = 2;
        else if (!m_line->items.empty())
            m_line->items.back().firstMark = 3;
    }

    void endLine()
    {
        if (!m_line)
            return;
        CLabelLine line = std::move(*m_line);
        m_line.reset();
        if (m_widths && m_widths->size() >= line.items.size()) {
            for (std::size_t i = 0; i < line.items.size(); ++i)
                line.items[i].width = (*m_widths)[i];
            line.flags |= CLabelLine::fWidths;
        }
        m_widths.reset();
        line.flags |= m_mode;
        while (!line.items.empty() && line.items.back().fieldIndex == -1)
            line.items.pop_back();
        if (!line.items.empty())
            m_lines.push_back(std::move(line));
    }

    void assignColumns()
    {
        std::optional<std::size_t> shared;
        bool same = true;
        for (const CLabelLine &line : m_lines) {
            if (!line.IsInside())
                continue;
            if (shared && *shared != line.items.size())
                same = false;
            shared = line.items.size();
        }
        for (CLabelLine &line : m_lines) {
            for (std::size_t i = 0; i < line.items.size(); ++i) {
                if (line.IsInside())
                    line.items[i].column = same ? int(i) : 0;
                else
                    line.items[i].column = i == 0 ? 0 : 1;
            }
        }
    }

    kvx::XProject *m_project;
    std::vector<CLabelLine> m_lines;
    std::optional<CLabelLine> m_line;
    std::optional<std::vector<unsigned char>> m_widths;
    int m_mode = CLabelLine::fAbove;
};

} // namespace

std::vector<CLabelLine> ParseLabelLayout(int count, const unsigned char *bytes,
                                         kvx::XProject *project)
{
    return CLabelParser(project).Run(count, bytes);
}

int LabelColumnCount(const std::vector<CLabelLine> &lines)
{
    int columns = 0;
    for (const CLabelLine &line : lines) {
        if (line.IsInside() && !line.items.empty())
            columns = std::max(columns, line.items.back().column + 1);
    }
    return columns;
}

} // namespace ZTX
