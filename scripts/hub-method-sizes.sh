#!/bin/bash
# The main window's method files outside mainwindow/: per file, its method
# bodies, those longer than three lines, and their lines; a total at the end.
# Needs universal-ctags. Usage: bash scripts/hub-method-sizes.sh [folder...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
git grep -l '#include "mainwindow/Note_MainDialog.h"' -- ':!tests' ':!bench' ':!mainwindow' "${@:-.}" |
while read -r f; do
    ctags -f - --fields=+ne --c++-kinds=f --language-force=C++ "$f" 2>/dev/null |
    awk -F'\t' -v f="$f" '{n="";e="";for(i=4;i<=NF;i++){if($i~/^line:/)n=substr($i,6);if($i~/^end:/)e=substr($i,5)}
        if(n!=""&&e!=""){len=e-n-1; tot++; if(len>3){long++; sum+=len}}}
        END{printf "%s bodies %d long %d lines %d\n", f, tot, long, sum}'
done | sort -k7 -n -r | awk '{print; b+=$3; l+=$5; s+=$7; n++} END{printf "total: %d files, bodies %d, long %d, lines %d\n", n, b, l, s}'
