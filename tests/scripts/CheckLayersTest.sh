#!/usr/bin/env bash
# Feeds scripts/check-layers small trees: each case writes a few files that include one another, or
# one file holding one line of code, and says whether the check must pass and which text its report
# must hold.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers"
source "$(dirname "$0")/Przypadki.sh"

# case NAME EXPECTED_RC EXPECTED_TEXT FILE=INCLUDE...
run_case() {
    local name=$1 expected=$2 text=$3
    shift 3
    local tree
    tree=$(mktemp -d)
    for pair in "$@"; do
        local file=${pair%%=*} include=${pair#*=}
        mkdir -p "$tree/$(dirname "$file")"
        touch "$tree/$file"
        [ -n "$include" ] && printf '#include "%s"\n' "$include" >> "$tree/$file"
        mkdir -p "$tree/$(dirname "$include")"
        [ -n "$include" ] && touch "$tree/$include"
    done
    local out rc
    out=$("$check" "$tree" 2>&1)
    rc=$?
    rm -rf "$tree"
    report "$name" "$expected" "$text" "$rc" "$out"
}

# text_case NAME EXPECTED_RC EXPECTED_TEXT FILE LINE
text_case() {
    local name=$1 expected=$2 text=$3 file=$4 line=$5
    local tree out rc
    tree=$(mktemp -d)
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s\n' "$line" > "$tree/$file"
    out=$("$check" "$tree" 2>&1)
    rc=$?
    rm -rf "$tree"
    report "$name" "$expected" "$text" "$rc" "$out"
}

run_case "a later folder includes an earlier one" 0 "layers: 4 passed" \
    "registers/Rejestr.cpp=data/Rekord.h" "app/Start.cpp=edocs/Wysylka.h"
run_case "windows include their own logic and earlier windows" 0 "layers: 4 passed" \
    "blanks/forms/TFormB.cpp=blanks/Logika.h" "blanks/forms/TFormC.cpp=registers/forms/TFormR.h" \
    "platform/widgets/Okno.cpp=platform/Kod.h" "app/main.cpp=app/forms/TFormStart.h"
run_case "an earlier folder includes a later one" 1 "data/Rekord.cpp:1: includes registers/Rejestr.h" \
    "data/Rekord.cpp=registers/Rejestr.h"
run_case "a window includes a later folder's window" 1 \
    "issuing/forms/TFormWystawRecepte.cpp:1: includes edocs/forms/WidokERecept.h" \
    "issuing/forms/TFormWystawRecepte.cpp=edocs/forms/WidokERecept.h"
run_case "logic includes a window" 1 "issuing/Logika.cpp:1: includes registers/forms/TFormR.h" \
    "issuing/Logika.cpp=registers/forms/TFormR.h"
run_case "logic includes its own window" 1 "edocs/Zakladka.cpp:1: includes edocs/forms/Widok.h" \
    "edocs/Zakladka.cpp=edocs/forms/Widok.h"
run_case "the sender includes Kardelo's data" 1 "sender/Nadawca.cpp:1: includes data/Rekord.h" \
    "sender/Nadawca.cpp=data/Rekord.h"
run_case "a Kardelo folder includes the sender" 1 "edocs/Wymiana.cpp:1: includes sender/Nadawca.h" \
    "edocs/Wymiana.cpp=sender/Nadawca.h"
run_case "two files include each other" 1 \
    "printouts/DrukA.cpp:1 (printouts/DrukB.h) -> printouts/DrukB.cpp:1 (printouts/DrukA.h)" \
    "printouts/DrukA.cpp=printouts/DrukB.h" "printouts/DrukB.cpp=printouts/DrukA.h"
run_case "three files include each other round a loop" 1 "Include cycles between files" \
    "blanks/A.cpp=blanks/B.h" "blanks/B.cpp=blanks/C.h" "blanks/C.h=blanks/A.h"

text_case "a query in data/" 0 "layers: 4 passed" \
    "data/LekarzeWBazie.cpp" 'q.wykonaj(QStringLiteral("select * from LEKARZE order by nazwa1"));'
text_case "a query in a register" 1 "registers/Lista.cpp:1:" \
    "registers/Lista.cpp" 'q.wykonaj(QStringLiteral("select * from LEKARZE"));'
text_case "an order fragment in a register" 1 "registers/Lista.cpp:1:" \
    "registers/Lista.cpp" 'return QStringLiteral(" order by ") + pole;'
text_case "a grouping fragment in a printout" 1 "printouts/Raport.cpp:1:" \
    "printouts/Raport.cpp" 'const char *grupy = " group by id_pacjent";'
text_case "a condition fragment in a window" 1 "issuing/forms/TFormLista.cpp:1:" \
    "issuing/forms/TFormLista.cpp" 'const QString warunek = QStringLiteral(" where idp = ?");'
text_case "a statement in the template generator" 1 "resources/utworz_tempdb.cpp:1:" \
    "resources/utworz_tempdb.cpp" 'sqlite3_exec(db, "create table t(x); drop table t;", nullptr, nullptr, nullptr);'
text_case "a statement in the sender" 1 "sender/Nadawca.cpp:1:" \
    "sender/Nadawca.cpp" 'const char *zapytanie = "delete from wyniki";'
text_case "sorting words in a message" 0 "layers: 4 passed" \
    "registers/Lista.cpp" 'const QString tekst = QStringLiteral("Kliknij nagłówek, aby posortować listę.");'

[ $failures -eq 0 ] && echo "check-layers cases: all passed" || echo "check-layers cases: $failures failed"
exit $((failures > 0))
