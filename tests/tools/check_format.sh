#!/bin/sh
# Fails when clang-format would change a C++ file of the tree, naming each such file and the
# first lines it would change; the repository's .clang-format is the one layout of the code.
# A table laid out by hand goes between `// clang-format off` and `// clang-format on`.
# Every C++ file also opens with the licence's SPDX line.
#
#   check_format.sh CLANG_FORMAT SOURCE_DIR
set -eu
fmt="$1"
cd "$2"
if ! command -v "$fmt" >/dev/null 2>&1; then
    echo "clang-format not found ($fmt); install it with make deps" >&2
    exit 1
fi
"$fmt" --version | grep -q 'version 14\.' ||
    echo "note: the layout is that of clang-format 14; this is $("$fmt" --version)"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    files=$(find bidding coach game panels persistence platform screens seats sterk tests tools \
        wimdows words \
        -name '*.cpp' -o -name '*.h')
fi
bad=0
checked=0
for f in $files; do
    [ -f "$f" ] || continue
    checked=$((checked + 1))
    if [ "$(head -n 1 "$f")" != "// SPDX-License-Identifier: GPL-3.0-or-later" ]; then
        bad=$((bad + 1))
        echo "== $f does not open with // SPDX-License-Identifier: GPL-3.0-or-later"
    fi
    if ! "$fmt" --dry-run -Werror "$f" >/dev/null 2>&1; then
        bad=$((bad + 1))
        echo "== $f would change (clang-format -i $f):"
        "$fmt" --dry-run "$f" 2>&1 | head -n 12
    fi
done
echo "$checked files checked, $bad to format"
[ "$bad" -eq 0 ]
