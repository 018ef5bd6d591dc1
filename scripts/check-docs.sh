#!/usr/bin/env bash
# Fails when a link of the README or of docs/ points nowhere: a file of the tree that does not
# exist, or an anchor (#section) that no heading of the file it names gives; and when a
# headline row of the README's benchmark table differs from the row of docs/benchmarks.md it
# was copied from; and when a merge left its conflict marks in one of them. Links out of the tree (http:, https:, mailto:) are not followed.
# Runs in well under a second.
# Usage: scripts/check-docs.sh [markdown files...]   (the README and docs/*.md unless given)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
    set -- README.md docs/*.md
fi

exec python3 - "$@" <<'EOF'
import os, re, sys

def slug(heading):
    # Anchors as the usual Markdown renderers make them: lower case, markup and punctuation
    # dropped, each space a hyphen; a repeated heading gets -1, -2, ...
    text = re.sub(r'`([^`]*)`', r'\1', heading.strip())
    text = re.sub(r'\[([^\]]*)\]\([^)]*\)', r'\1', text)
    text = text.lower()
    text = re.sub(r'[^\w\- ]', '', text)
    return text.replace(' ', '-')

def strip_code(lines):
    # Lines inside fenced code blocks hold no links or headings.
    fenced = False
    for line in lines:
        if line.lstrip().startswith('```'):
            fenced = not fenced
            yield ''
            continue
        yield '' if fenced else line

anchors_cache = {}
def anchors(path):
    if path not in anchors_cache:
        seen, found = {}, set()
        with open(path, encoding='utf-8') as f:
            for line in strip_code(f.read().split('\n')):
                m = re.match(r'^#{1,6}\s+(.*?)\s*#*\s*$', line)
                if not m:
                    continue
                base = slug(m.group(1))
                n = seen.get(base, 0)
                seen[base] = n + 1
                found.add(base if n == 0 else f'{base}-{n}')
        for a in re.findall(r'<a\s+(?:name|id)="([^"]+)"', open(path, encoding='utf-8').read()):
            found.add(a)
        anchors_cache[path] = found
    return anchors_cache[path]

link = re.compile(r'!?\[(?:[^\]\[]|\[[^\]]*\])*\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)')
failures = []
for doc in sys.argv[1:]:
    if not os.path.isfile(doc):
        failures.append(f'{doc}: no such file')
        continue
    with open(doc, encoding='utf-8') as f:
        raw = f.read().split('\n')
    # A merge's conflict marks left in a document.
    for number, line in enumerate(raw, 1):
        if re.match(r'^(<{7}|>{7})( |$)', line):
            failures.append(f'{doc}:{number}: a merge conflict mark')
    lines = list(strip_code(raw))
    for number, line in enumerate(lines, 1):
        line = re.sub(r'`[^`]*`', '', line)
        for target in link.findall(line):
            if re.match(r'^[a-z][a-z0-9+.-]*:', target):
                continue
            path, _, anchor = target.partition('#')
            where = os.path.normpath(os.path.join(os.path.dirname(doc), path)) if path else doc
            if not os.path.exists(where):
                failures.append(f'{doc}:{number}: the link "{target}" names {where}, which does not exist')
                continue
            if anchor and where.endswith('.md') and anchor not in anchors(where):
                failures.append(f'{doc}:{number}: the link "{target}" names the section #{anchor}, '
                                f'which {where} has no heading for')

# The README's headline rows, between the marks below, are copied from the generated table.
begin, end = '<!-- headline rows from docs/benchmarks.md -->', '<!-- end of headline rows -->'
readme = open('README.md', encoding='utf-8').read() if os.path.isfile('README.md') else ''
if begin in readme:
    rows = readme.split(begin, 1)[1].split(end, 1)[0]
    table = open('docs/benchmarks.md', encoding='utf-8').read().split('\n') \
        if os.path.isfile('docs/benchmarks.md') else []
    for row in rows.split('\n'):
        row = row.strip()
        if row.startswith('|') and not re.match(r'^\|[\s|:-]*\|$', row) and row not in table:
            # The header row may be the README's own; a figure row must be the table's.
            if not re.match(r'^\|\s*What\b', row):
                failures.append(f'README.md: the headline row "{row[:80]}..." is not a row of docs/benchmarks.md')

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
EOF
