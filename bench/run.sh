#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/, only the targets they need), measures every
# operation at its size and at half of it, each several times, and prints one table:
#   operation, size, median, the anchor's median from the same run, ratio, goal, ok/POWYŻEJ CELU,
#   growth t(n)/t(n/2).
# Environment:
#   VELMIRA_BENCH_BUILD        build folder (default build-bench; an existing configured build
#                              folder, e.g. build, is used as it is, without reconfiguring)
#   VELMIRA_BENCH_POWTORZENIA  runs per measurement (default 5)
#   VELMIRA_BENCH_JOBS         parallel build jobs (default 2)
set -euo pipefail

ZRODLA="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${VELMIRA_BENCH_BUILD:-$ZRODLA/build-bench}"
case "$BUILD" in /*) ;; *) BUILD="$ZRODLA/$BUILD" ;; esac
POWT="${VELMIRA_BENCH_POWTORZENIA:-5}"
JOBS="${VELMIRA_BENCH_JOBS:-2}"

for p in cmake ninja gzip awk sqlite3 python3 /usr/bin/time; do
    command -v "$p" >/dev/null || { echo "Brak programu $p (zainstaluj: scripts/install-deps.sh)." >&2; exit 1; }
done

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ZRODLA" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
echo "Budowanie w $BUILD ..." >&2
cmake --build "$BUILD" -j"$JOBS" --target velmira-cli bench_zlb bench_wykazy bench_grid bench_import bench_druk \
    bench_ankieta bench_start bench_eksport bench_niezapisane >&2

BIN="$BUILD/bin"
B="$BUILD/bench"
ROBOCZY="$(mktemp -d "${TMPDIR:-/tmp}/velmira-bench.XXXXXX")"
trap 'rm -rf "$ROBOCZY"' EXIT
WYNIKI="$ROBOCZY/wyniki.txt"
: >"$WYNIKI"
export QT_QPA_PLATFORM=offscreen
export VELMIRA_SERWER_AKTUALIZACJI="http://127.0.0.1:9"  # no update check leaves the machine
export VELMIRA_LOCK_DIR="$ROBOCZY"

# Collects the WYNIK lines of a command; the rest of its output goes to the log.
zbierz() {
    "$@" 2>>"$ROBOCZY/log.txt" | tee -a "$ROBOCZY/log.txt" | awk '$1 == "WYNIK" { $1 = ""; sub(/^ /, ""); print }' >>"$WYNIKI" ||
        echo "Błąd pomiaru: $* (wiersz tabeli bez wyniku)" >&2
}
powtorz() {  # powtorz N command...: the command N times
    local n="$1"; shift
    for ((i = 0; i < n; i++)); do zbierz "$@"; done
}

# Filled-in program folders (velmira-cli sample) of the scales measured.
katalog() {
    local k="$ROBOCZY/skala$1"
    if [ ! -d "$k" ]; then
        mkdir -p "$k/dane"
        cp "$BUILD/pristine/dane/velmira.mdb" "$BUILD/pristine/dane/lista_czasopism.mdb" "$k/dane/"
        chmod u+w "$k/dane/"*
        "$BIN/velmira-cli" --home "$k" sample --scale "$1" >>"$ROBOCZY/log.txt"
    fi
    echo "$k"
}
# wall ms, CPU ms (user+system) and peak MB of one run of a command, its output dropped.
mierz_proces() {
    local f="$ROBOCZY/czas.txt"
    /usr/bin/time -f "%e %U %S %M" -o "$f" "$@" >/dev/null 2>>"$ROBOCZY/log.txt" || return 1
    awk '{ printf "%.1f %.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000, $4 / 1024 }' "$f"
}
# export --json of a program folder against sqlite3 -json of every table of its survey
# database, interleaved run by run.
eksport() {
    local s="$1" k="$2" baza="$2/dane/velmira.mdb" tabele p a
    tabele="$(sqlite3 "$baza" "select group_concat('select * from \"' || name || '\";', ' ') from sqlite_master
                               where type = 'table' and name not like 'sqlite_%'")"
    for ((i = 0; i < POWT; i++)); do
        p=($(mierz_proces "$BIN/velmira-cli" --home "$k" export --json)) && a=($(mierz_proces sqlite3 -json "$baza" "$tabele")) ||
            { echo "Błąd pomiaru: export --json ($k)" >&2; continue; }
        echo "eksport $s ${p[0]} ${a[0]}" >>"$WYNIKI"
        echo "eksport_cpu $s ${p[1]} ${a[1]}" >>"$WYNIKI"
        echo "eksport_pamiec $s ${p[2]} ${a[2]}" >>"$WYNIKI"
    done
}
echo "Pomiary ($POWT powtórzeń każdego) ..." >&2
K200="$(katalog 200)"; K100="$(katalog 100)"; K50="$(katalog 50)"; K25="$(katalog 25)"
# An empty survey: the anchor of the start-up.
PUSTY="$ROBOCZY/pusty"
mkdir -p "$PUSTY/dane"
cp "$BUILD/pristine/dane/velmira.mdb" "$BUILD/pristine/dane/lista_czasopism.mdb" "$PUSTY/dane/"
chmod u+w "$PUSTY/dane/"*

for mb in 50 25; do powtorz "$POWT" "$B/bench_zlb" "$mb"; done
for n in 10000 5000; do powtorz "$POWT" "$B/bench_wykazy" "$n"; done
for n in 10000 5000; do powtorz "$POWT" "$B/bench_grid" "$n"; done
# Typing into a section in edit mode with the journal of unsaved work on and off (n/5 keys), and
# the journal timer's work for that section and for a list window of n unsaved rows.
for n in 10000 5000; do powtorz "$POWT" "$B/bench_niezapisane" "$(( n / 5 ))" "$n"; done
for s in 200 100; do
    k="$K200"; [ "$s" = 100 ] && k="$K100"
    # The start of a user's day: an empty program folder whose last data file (the survey of
    # this scale) is loaded, the list counts, the update check against an unreachable server.
    # Anchor: the same program on the empty survey without a data file, run by run.
    dvx="$ROBOCZY/skala$s.dvx"
    [ -f "$dvx" ] || "$BIN/velmira-cli" zlb add "$dvx" "$k/dane/velmira.mdb" >>"$ROBOCZY/log.txt"
    for ((i = 0; i < POWT; i++)); do
        VELMIRA_BENCH_T0="$(date +%s%N)" zbierz "$B/bench_start" "$k" "$s"
        cp "$BUILD/pristine/dane/velmira.mdb" "$PUSTY/dane/" && chmod u+w "$PUSTY/dane/velmira.mdb"
        "$B/bench_start" "$PUSTY" "$s" "$dvx" 2>>"$ROBOCZY/log.txt" |
            awk '$1 == "WYNIK" && $2 == "start_cpu" { print "start_pliku_cpu", $3, $4 }' >>"$WYNIKI"
        cp "$BUILD/pristine/dane/velmira.mdb" "$PUSTY/dane/" && chmod u+w "$PUSTY/dane/velmira.mdb"
        "$B/bench_start" "$PUSTY" "$s" 2>>"$ROBOCZY/log.txt" |
            awk '$1 == "WYNIK" && $2 == "start_cpu" { print "start_pusty_cpu", $3, $4 }' >>"$WYNIKI"
    done
    zbierz "$B/bench_ankieta" wczytanie "$k" "$s" "$POWT"
    powtorz "$POWT" "$B/bench_druk" "$k" "$s"
done
# The start with a data file and export --json where the data is large: scale 2500 (half:
# 1250; at scale 200 both take tens of milliseconds, under the resolution of /usr/bin/time).
K2500="$(katalog 2500)"; K1250="$(katalog 1250)"
for s in 2500 1250; do
    k="$K2500"; [ "$s" = 1250 ] && k="$K1250"
    dvx="$ROBOCZY/skala$s.dvx"
    [ -f "$dvx" ] || "$BIN/velmira-cli" zlb add "$dvx" "$k/dane/velmira.mdb" >>"$ROBOCZY/log.txt"
    for ((i = 0; i < POWT; i++)); do
        cp "$BUILD/pristine/dane/velmira.mdb" "$PUSTY/dane/" && chmod u+w "$PUSTY/dane/velmira.mdb"
        "$B/bench_start" "$PUSTY" "$s" "$dvx" 2>>"$ROBOCZY/log.txt" |
            awk '$1 == "WYNIK" && $2 == "start_cpu" { print "start_pliku_cpu", $3, $4 }' >>"$WYNIKI"
        # The next day: the same data file, the survey database unchanged since it was loaded.
        "$B/bench_start" "$PUSTY" "$s" "$dvx" 2>>"$ROBOCZY/log.txt" |
            awk '$1 == "WYNIK" && $2 == "start_cpu" { print "start_zgodny_cpu", $3, $4 }' >>"$WYNIKI"
        cp "$BUILD/pristine/dane/velmira.mdb" "$PUSTY/dane/" && chmod u+w "$PUSTY/dane/velmira.mdb"
        rm -f "$PUSTY/dane/zgodnosc_pliku.json"
        "$B/bench_start" "$PUSTY" "$s" 2>>"$ROBOCZY/log.txt" |
            awk '$1 == "WYNIK" && $2 == "start_cpu" { print "start_pusty_cpu", $3, $4 }' >>"$WYNIKI"
    done
    eksport "$s" "$k"
done
# Merging: two scale-200 files (half: two of scale 100), 100 files of scale 50 (half: 50).
zbierz "$B/bench_ankieta" laczenie "$K200" 2 "$POWT"
sed -i 's/^laczenie 2 /laczenie2 200 /' "$WYNIKI"
zbierz "$B/bench_ankieta" laczenie "$K100" 2 "$POWT"
sed -i 's/^laczenie 2 /laczenie2 100 /' "$WYNIKI"
zbierz "$B/bench_ankieta" laczenie "$K50" 100 "$(( POWT < 3 ? POWT : 3 ))"
zbierz "$B/bench_ankieta" laczenie "$K50" 50 "$(( POWT < 3 ? POWT : 3 ))"
sed -i 's/^laczenie /laczenie100 /' "$WYNIKI"
# Merging different sub-unit files in one run: 20 files of scale 200 (half: 10).
for n in 20 10; do zbierz "$B/bench_ankieta" laczenie_rozne "$K200" "$n" "$(( POWT < 3 ? POWT : 3 ))"; done
# Merging different files against a script with Python's sqlite3 doing the same merge of the
# same (unpacked) sub-unit databases: 20 files of scale 200 (half: 10).
kotwica_laczenia() {
    local n="$1" d="$ROBOCZY/laczenie_py$1" a
    mkdir -p "$d"
    for ((j = 0; j < n; j++)); do
        cp "$K200/dane/velmira.mdb" "$d/z$j.mdb" && chmod u+w "$d/z$j.mdb"
        sqlite3 "$d/z$j.mdb" "update dane_wykaz_publikacji set Tytul = Tytul || ' (jednostka $j)'"
    done
    for ((i = 0; i < $(( POWT < 3 ? POWT : 3 )); i++)); do
        cp "$BUILD/pristine/dane/velmira.mdb" "$d/cel.mdb" && chmod u+w "$d/cel.mdb"
        a=($(mierz_proces python3 "$ZRODLA/bench/laczenie/kotwica_laczenia.py" "$d/cel.mdb" "$d"/z*.mdb)) ||
            { echo "Błąd pomiaru: kotwica łączenia ($n)" >&2; continue; }
        echo "laczenie_py $n ${a[0]}" >>"$WYNIKI"
        echo "laczenie_py_cpu $n ${a[1]}" >>"$WYNIKI"
    done
}
for n in 20 10; do kotwica_laczenia "$n"; done
powtorz "$POWT" "$B/bench_import" 10000 5000
# The text import from the file to the saved list (velmira-cli lists import-text, publications
# with identification), 100,000 lines (half: 50,000), against SQLite's .import plus a join with
# the journal list, run by run.
import_tekstu() {
    local n="$1" k="$ROBOCZY/import$1" f="$ROBOCZY/import$1.txt" p a
    mkdir -p "$k/dane"
    cp "$BUILD/pristine/dane/lista_czasopism.mdb" "$k/dane/" && chmod u+w "$k/dane/lista_czasopism.mdb"
    sqlite3 "$k/dane/lista_czasopism.mdb" "select czasopismo from lista_ministerstwa order by rowid" |
        awk -v n="$n" '{ nazwy[c++] = $0 } END {
            for (i = 0; i < n; i++) {
                j = (i % 10 == 9) ? "Czasopismo spoza listy " i : nazwy[(i * 7919) % c]
                if (i % 2 && i % 10 != 9) j = toupper(j)
                printf "%s|Tytuł publikacji %d|Kowalski J., Nowak A.|2008, %d, 1-12\n", j, i, i % 12
            } }' >"$f"
    for ((i = 0; i < POWT; i++)); do
        cp "$BUILD/pristine/dane/velmira.mdb" "$k/dane/" && chmod u+w "$k/dane/velmira.mdb"
        p=($(mierz_proces "$BIN/velmira-cli" --home "$k" lists import-text 3 "$f" --columns 0,1,2,3 --separator '|')) ||
            { echo "Błąd pomiaru: import-text ($n)" >&2; continue; }
        cp "$BUILD/pristine/dane/velmira.mdb" "$ROBOCZY/kotwica_importu.mdb" && chmod u+w "$ROBOCZY/kotwica_importu.mdb"
        a=($(mierz_proces "$ZRODLA/bench/import/kotwica_importu.sh" "$ROBOCZY/kotwica_importu.mdb" \
                 "$k/dane/lista_czasopism.mdb" "$f")) || { echo "Błąd pomiaru: kotwica importu ($n)" >&2; continue; }
        echo "import_tekstu $n ${p[0]} ${a[0]}" >>"$WYNIKI"
        echo "import_tekstu_cpu $n ${p[1]} ${a[1]}" >>"$WYNIKI"
    done
}
for n in 100000 50000; do import_tekstu "$n"; done
# The check of the whole survey on scale 2000 (half: 1000); anchor: loading the same survey.
K2000="$(katalog 2000)"; K1000="$(katalog 1000)"
zbierz "$B/bench_ankieta" sprawdzenie "$K2000" 2000 "$POWT"
zbierz "$B/bench_ankieta" sprawdzenie "$K1000" 1000 "$POWT"
# Many data files to one JSON Lines table: 100 files of scale 50 (half: 50); each run its own
# process, so that its peak memory is that of one export.
for n in 100 50; do powtorz "$(( POWT < 3 ? POWT : 3 ))" "$B/bench_eksport" "$K50" "$n"; done

# The table. Rows: key | name | size n | size n/2 | unit | per | goal kind | goal | goal text
# goal kind: ratio (median / anchor <= goal), ms (median < goal), per (median / per < goal), mb,
# wzrost (median / median at the half size <= goal). An optional tenth field names the key whose
# medians are the anchor (measured in the same run) instead of the anchor column of the rows.
awk -F'|' -v wyniki="$WYNIKI" '
function szer(s,   c) { c = s; gsub(/[\200-\277]/, "", c); return length(c) }  # characters, not bytes
function kol(s, w,   n) { n = w - szer(s); while (n-- > 0) s = s " "; return s }
function mediana(klucz,   n, a, i, j, t) {
    n = split(zbior[klucz], a, " ")
    if (n == 0) return -1
    for (i = 2; i <= n; i++) { t = a[i] + 0; for (j = i - 1; j >= 1 && a[j] + 0 > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return (n % 2) ? a[(n + 1) / 2] + 0 : (a[n / 2] + a[n / 2 + 1]) / 2
}
BEGIN {
    while ((getline l < wyniki) > 0) {
        split(l, p, " ")
        zbior[p[1] "|" p[2]] = zbior[p[1] "|" p[2]] " " p[3]
        if (p[4] != "") kotwica[p[1] "|" p[2]] = kotwica[p[1] "|" p[2]] " " p[4]
    }
    printf "%s %s %10s %10s %10s %s %s %7s\n", kol("operacja", 44), kol("rozmiar", 14), "mediana", "kotwica", "stosunek", kol("cel", 24), kol("wynik", 13), "wzrost"
}
{
    t = mediana($1 "|" $3); t2 = mediana($1 "|" $4)
    zbior["k"] = kotwica[$1 "|" $3]; k = (kotwica[$1 "|" $3] != "") ? mediana("k") : -1
    if ($10 != "") k = mediana($10 "|" $3)
    jedn = $5
    if (t < 0) { printf "%s %s %10s\n", kol($2, 44), kol($3, 14), "brak wyniku"; next }
    wartosc = sprintf("%.1f %s", t, jedn)
    kot = (k >= 0) ? sprintf("%.1f %s", k, jedn) : "-"
    stos = (k > 0) ? sprintf("%.2f", t / k) : "-"
    ok = 1; stan = ""
    if ($7 == "brak") stan = "-"
    else if ($7 == "ratio") ok = (k > 0 && t / k <= $8)
    else if ($7 == "ms" || $7 == "mb") ok = (t < $8)
    else if ($7 == "per") { ok = (t / $6 < $8); stos = sprintf("%.1f/plik", t / $6) }
    else if ($7 == "wzrost") ok = (t2 > 0 && t / t2 <= $8)
    wzrost = (t2 > 0) ? sprintf("%.2f", t / t2) : "-"
    printf "%s %s %10s %10s %10s %s %s %7s\n", kol($2, 44), kol($3 " (" $4 ")", 14), wartosc, kot, stos, kol($9, 24), kol(stan != "" ? stan : (ok ? "ok" : "POWYŻEJ CELU"), 13), wzrost
}' <<'WIERSZE'
zlb_dodanie|archiwum: dodanie pliku 50 MB|50|25|ms|1|ratio|1.0|<= 1,0 x gzip -6
zlb_rozpakowanie|archiwum: rozpakowanie 50 MB|50|25|ms|1|ratio|1.0|<= 1,0 x gunzip
wykaz_zapis|wykaz: zapis 10 000 publikacji|10000|5000|ms|1|ratio|1.5|<= 1,5 x insert SQLite
wykaz_odczyt|wykaz: wczytanie 10 000 publikacji|10000|5000|ms|1|ratio|1.5|<= 1,5 x select SQLite
wykaz_duplikaty|wykaz: kontrola duplikatów 10 000|10000|5000|ms|1|ms|300|< 300 ms
wykaz_duplikaty_cpu|  ta sama, czas CPU|10000|5000|ms|1|ms|300|< 300 ms CPU
wykaz_zapis_okna|wykaz: "zapisz zmiany" 10 000 (z kontrolą)|10000|5000|ms|1|ms|500|< 500 ms
wykaz_zapis_okna_cpu|  to samo, czas CPU (kotwica: insert)|10000|5000|ms|1|ms|500|< 500 ms CPU
siatka_sort|siatka: sortowanie 10 000 wierszy|10000|5000|ms|1|ms|100|< 100 ms
siatka_dopasuj|siatka: dopasowanie 10 000 wierszy|10000|5000|ms|1|ms|500|< 500 ms
klawisz|klawisz w sekcji: z dziennikiem i bez|2000|1000|µs|1|ratio|1.1|<= 1,1 x bez dziennika
klawisz|  ten sam klawisz, CPU na zmianę|2000|1000|µs|1|ms|1000|< 1 ms
dziennik_sekcja|dziennik: praca timera, sekcja|1|0|µs|1|ms|16000|< 16 ms (wątek GUI)
dziennik_wykaz|dziennik: praca timera, wykaz 10 000|10000|5000|µs|1|ms|16000|< 16 ms (wątek GUI)
dziennik_wykaz_zapis|  zapis w tle, wykaz 10 000|10000|5000|ms|1|brak|0|(wątek zapisu, bez celu)
start|start do pierwszej sekcji (skala 200)|200|100|ms|1|ms|500|< 500 ms
start_cpu|  start, czas CPU (kotwica: pusta ankieta)|200|100|ms|1|ratio|1.5|<= 1,5 x pusta ankieta|start_pusty_cpu
start_pliku_cpu|start z wczytaniem pliku danych, CPU|200|100|ms|1|ratio|1.5|<= 1,5 x pusta ankieta|start_pusty_cpu
start_pliku_cpu|  to samo, plik danych skali 2500|2500|1250|ms|1|ratio|1.5|<= 1,5 x pusta ankieta|start_pusty_cpu
start_pliku_cpu|  to samo, skala 2500, cel 1 s CPU|2500|1250|ms|1|ms|1000|< 1000 ms CPU
start_zgodny_cpu|start z tym samym plikiem, baza bez zmian od jego wczytania, skala 2500|2500|1250|ms|1|ratio|1.5|<= 1,5 x pusta ankieta|start_pusty_cpu
wczytanie|wczytanie całej ankiety (skala 200)|200|100|ms|1|ms|300|< 300 ms
laczenie2|łączenie 2 plików skali 200|200|100|ms|2|per|500|< 500 ms na plik
laczenie100|łączenie 100 plików skali 50|100|50|ms|100|per|500|< 500 ms na plik
laczenie_rozne|łączenie 20 różnych plików skali 200|20|10|ms|1|wzrost|2.2|wzrost <= 2,2 (10 -> 20)
laczenie_rozne_cpu|  to samo, czas CPU|20|10|ms|1|wzrost|2.2|wzrost <= 2,2 (10 -> 20)
laczenie_rozne|  to samo wobec skryptu Pythona (sqlite3)|20|10|ms|1|ratio|1.5|<= 1,5 x Python|laczenie_py
laczenie_rozne_cpu|  to samo, CPU, wobec Pythona|20|10|ms|1|ratio|1.5|<= 1,5 x Python CPU|laczenie_py_cpu
import|import tekstu 10 000 publikacji z ident.|10000|5000|ms|1|ms|1000|< 1000 ms
import_tekstu|lists import-text 100 000 publikacji|100000|50000|ms|1|ratio|2.0|<= 2 x .import + złączenie
import_tekstu_cpu|  to samo, czas CPU|100000|50000|ms|1|ratio|2.0|<= 2 x .import + złączenie
eksport|export --json (skala 2500)|2500|1250|ms|1|ratio|2.0|<= 2 x sqlite3 -json
eksport_cpu|  to samo, czas CPU|2500|1250|ms|1|ratio|2.0|<= 2 x sqlite3 -json
eksport_pamiec|  to samo, szczyt pamięci|2500|1250|MB|1|brak|0|(płaska w rozmiarze)
raport_pdf|raport do PDF (skala 200)|200|100|ms|1|ratio|1.5|<= 1,5 x QTextDocument
raport_budowa|raport: odczyt ankiety i budowa (200)|200|100|ms|1|brak|0|(bez celu)
sprawdzenie|sprawdzenie ankiety (skala 2000)|2000|1000|ms|1|ms|1000|< 1000 ms
pamiec|szczyt pamięci po starcie (skala 200)|200|100|MB|1|mb|150|< 150 MB
jsonl|eksport JSONL 100 plików skali 50|100|50|ms|100|per|500|< 500 ms na plik
jsonl_pamiec|eksport JSONL: szczyt pamięci (100 plików)|100|50|MB|1|mb|150|< 150 MB, wzrost ~1,0
WIERSZE
echo "Kotwica importu: parsowanie bez identyfikacji; wzrost: mediana przy n / mediana przy n/2." >&2
echo "Eksport JSONL: wzrost pamięci 100/50 plików bliski 1,0 to pamięć niezależna od liczby plików." >&2
