#!/usr/bin/env bash
# Feeds scripts/check-includes a small tree built as one unity batch (b.cpp, then c.cpp) beside a
# header no source includes first: each case writes c.cpp and h.h and says whether the check must
# pass and which text its report must hold. b.cpp's header a.h also declares helpers b.cpp never
# calls, one of them in a namespace under a name the standard headers spell too.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-includes"
source "$(dirname "$0")/Przypadki.sh"

# run_case NAME EXPECTED_RC EXPECTED_TEXT C_CPP H_H
run_case() {
    local name=$1 expected=$2 text=$3 c=$4 h=$5
    local tree out rc
    tree=$(mktemp -d)
    mkdir -p "$tree/build"
    printf '#pragma once\nstruct Alfa { int n; };\nint zapisz(int n);\nnamespace Pliki {\nint remove(int n);\n}\n' \
        > "$tree/a.h"
    printf '#include "a.h"\nnamespace {\nint pomocnik() { return 1; }\n}\nint b() { return Alfa{}.n + pomocnik(); }\n' \
        > "$tree/b.cpp"
    printf '%s\n' "$c" > "$tree/c.cpp"
    printf '%s\n' "$h" > "$tree/h.h"
    printf '#include "%s/b.cpp"\n#include "%s/c.cpp"\n' "$tree" "$tree" > "$tree/build/unity_0_cxx.cxx"
    printf '[{"directory": "%s/build", "command": "c++ -std=c++17 -I%s -o u.o -c %s/build/unity_0_cxx.cxx", "file": "%s/build/unity_0_cxx.cxx"}]\n' \
        "$tree" "$tree" "$tree" "$tree" > "$tree/build/compile_commands.json"
    out=$("$check" --root "$tree" "$tree/build" 2>&1)
    rc=$?
    rm -rf "$tree"
    report "$name" "$expected" "$text" "$rc" "$out"
}

fine_header='#pragma once
#include "a.h"
inline int h() { return Alfa{}.n; }'

run_case "a type only the batch's earlier file includes" 1 "does not compile alone: c.cpp" \
    'int c() { return Alfa{2}.n; }' "$fine_header"
run_case "a helper the batch's earlier file defines" 1 "does not compile alone: c.cpp" \
    'int c() { return pomocnik(); }' "$fine_header"
run_case "a helper only a header of the batch's earlier file declares" 1 "does not compile alone: c.cpp" \
    'int c() { return zapisz(2); }' "$fine_header"
run_case "a namespace's helper whose name the file's own headers spell elsewhere" 1 "does not compile alone: c.cpp" \
    '#include "h.h"
#include <cstdio>
int c() { return Pliki::remove(Pliki::jeden()); }' '#pragma once
namespace Pliki {
inline int jeden() { return 1; }
}'
run_case "a header that lacks its include" 1 "does not compile alone: h.h" \
    '#include "a.h"
int c() { return Alfa{2}.n; }' '#pragma once
inline int h() { return Alfa{}.n; }'
run_case "a file that includes what it uses is not compiled" 0 "3 files checked, 0 of them compiled alone, 0 failed" \
    '#include "a.h"
int c() { return Alfa{2}.n; }' "$fine_header"
run_case "a file whose own header declares its helpers is not compiled" 0 "3 files checked, 0 of them compiled alone, 0 failed" \
    '#include "a.h"
int c() { return zapisz(1) + Pliki::remove(2); }' "$fine_header"

[ $failures -eq 0 ]
