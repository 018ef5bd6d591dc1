// The LIKE pattern match. "%" matches a run of characters, "_" one character, "[...]" one
// character of a set or range ("[^...]" one outside it); there is no escape character. A "%"
// that is not the last character of the pattern needs at least one character of the text left
// to start from, so "x" matches "x%" but not "x%%".
//
// Patterns come from users and from chart files, so the match must not explode on many "%":
// it runs over the tokens of the pattern and the positions of the text with one row of answers
// per token, time proportional to the product of the two lengths and memory to the text's.

#include "Smorvale/Expression/ExprNodes.h"

#include <QString>

#include <vector>

namespace expression {

bool CExprBinaryNode::CompareSymbol(QStringView pattern, qsizetype &cursor, QChar c)
{
    bool negate = false;
    if (cursor < pattern.size() && pattern[cursor] == u'^') {
        negate = true;
        ++cursor;
    }
    bool found = false;
    while (cursor < pattern.size() && pattern[cursor] != u']') {
        const QChar first = pattern[cursor++];
        if (cursor < pattern.size() && pattern[cursor] == u'-') {
            ++cursor; // a range; one not completed before the "]" is dropped
            if (cursor < pattern.size() && pattern[cursor] != u']') {
                const QChar last = pattern[cursor++];
                if (c.unicode() >= first.unicode() && c.unicode() <= last.unicode())
                    found = true;
            }
        } else if (first == c) {
            found = true;
        }
        if (found)
            break;
    }
    while (cursor < pattern.size() && pattern[cursor] != u']')
        ++cursor;
    if (cursor < pattern.size())
        ++cursor;
    return found != negate;
}

namespace {

struct LikeToken
{
    enum Kind : unsigned char { anyRun, anyOne, set, literal };
    Kind kind;
    qsizetype position; // in the pattern: the character, or the first after the "["
};

bool matchesToken(const LikeToken &token, QStringView pattern, QChar c, bool caseSensitive)
{
    switch (token.kind) {
    case LikeToken::anyOne:
        return true;
    case LikeToken::set: {
        qsizetype cursor = token.position;
        if (caseSensitive)
            return CExprBinaryNode::CompareSymbol(pattern, cursor, c);
        const QChar upper = c.toUpper();
        if (CExprBinaryNode::CompareSymbol(pattern, cursor, upper))
            return true;
        const QChar lower = c.toLower();
        cursor = token.position;
        return upper != lower && CExprBinaryNode::CompareSymbol(pattern, cursor, lower);
    }
    case LikeToken::literal: {
        const QChar p = pattern[token.position];
        return caseSensitive ? p == c : p.toUpper() == c.toUpper();
    }
    default:
        return false;
    }
}

} // namespace

bool CExprBinaryNode::Compare(QStringView text, QStringView pattern, bool caseSensitive)
{
    std::vector<LikeToken> tokens;
    tokens.reserve(static_cast<std::size_t>(pattern.size()));
    bool anyRun = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'%') {
            tokens.push_back({LikeToken::anyRun, i++});
            anyRun = true;
        } else if (c == u'_') {
            tokens.push_back({LikeToken::anyOne, i++});
        } else if (c == u'[') {
            qsizetype cursor = i + 1;
            tokens.push_back({LikeToken::set, cursor});
            CompareSymbol(pattern, cursor, QChar(0)); // only to find the end of the set
            i = cursor;
        } else {
            tokens.push_back({LikeToken::literal, i++});
        }
    }

    const qsizetype n = text.size();
    if (!anyRun) {
        // Every token takes exactly one character.
        if (static_cast<qsizetype>(tokens.size()) != n)
            return false;
        for (qsizetype i = 0; i < n; ++i) {
            if (!matchesToken(tokens[static_cast<std::size_t>(i)], pattern, text[i], caseSensitive))
                return false;
        }
        return true;
    }

    // next[t] answers whether the tokens after the current one match the text from position t;
    // the rows are built from the end of the pattern backwards.
    std::vector<char> next(static_cast<std::size_t>(n + 1), 0);
    std::vector<char> row(static_cast<std::size_t>(n + 1), 0);
    next[static_cast<std::size_t>(n)] = 1; // the end of the pattern matches the end of the text
    for (std::size_t k = tokens.size(); k-- > 0;) {
        const LikeToken &token = tokens[k];
        const bool last = k + 1 == tokens.size();
        if (token.kind == LikeToken::anyRun) {
            // At the end of the text only a final "%" matches; before it the run may stop at
            // this position or take one more character.
            row[static_cast<std::size_t>(n)] = last;
            for (qsizetype t = n - 1; t >= 0; --t) {
                const auto u = static_cast<std::size_t>(t);
                row[u] = last || next[u] || row[u + 1];
            }
        } else {
            row[static_cast<std::size_t>(n)] = 0;
            for (qsizetype t = 0; t < n; ++t) {
                const auto u = static_cast<std::size_t>(t);
                row[u] = next[u + 1] && matchesToken(token, pattern, text[t], caseSensitive);
            }
        }
        next.swap(row);
    }
    return next[0] != 0;
}

} // namespace expression
