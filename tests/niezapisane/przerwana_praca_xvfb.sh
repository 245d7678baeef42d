#!/usr/bin/env bash
# The real program under Xvfb, driven by xdotool as a user drives it: section 1 "Dane
# podstawowe" switched into edit mode, two fields typed (Polish letters included), the program
# killed with SIGKILL once the journal of unsaved work holds the last key, started again:
#   "Tak"  - the page comes back in edit mode with the values, "zapisz zmiany" saves them,
#            the journal is gone and export --json gives e001 and e002 exactly as typed;
#   "Nie"  - the work is kept in archiwum/niezapisane_*.json, the journal is gone and the
#            survey stays as it was (e001 empty).
# Usage: przerwana_praca_xvfb.sh VELMIRA VELMIRA_CLI PRISTINE_DANE OUTPUT_DIR
# Exit 77 (skipped) when Xvfb, xdotool, import or python3 is missing. Screenshots of a
# failed step are left in OUTPUT_DIR.
set -uo pipefail

if [ "${1:-}" != "--wewnatrz" ]; then
    for p in Xvfb xdotool import python3 timeout; do
        command -v "$p" >/dev/null || { echo "SKIP: brak programu $p (scripts/install-deps.sh)"; exit 77; }
    done
    [ $# -eq 4 ] || { echo "Użycie: $0 VELMIRA VELMIRA_CLI PRISTINE_DANE KATALOG_WYNIKOW" >&2; exit 2; }
    mkdir -p "$4"
    # Exit 3 of the scenario: the X server itself died or stopped answering, which says nothing
    # about the program. The scenario is then run once more on a new server; a second loss of
    # the server skips the test (the reasons are printed), any other failure fails it.
    for proba in 1 2; do
        timeout --kill-after=10 420 bash "$0" --wewnatrz "$@"  # a global limit on one run
        kod=$?
        [ "$kod" -eq 3 ] || exit "$kod"
        echo "Serwer X przestał działać w trakcie próby $proba." >&2
    done
    echo "SKIP: serwer X (Xvfb) dwa razy przestał działać w trakcie testu"
    exit 77
fi
shift
VELMIRA="$1" CLI="$2" WZOR="$3" WYNIKI="$4"
unset QT_QPA_PLATFORM  # the real X server, not the offscreen platform of the other tests
# In a sanitizer build: the X keyboard library hands strndup() a name that is not terminated
# within its buffer when the display is opened, which the strict string check reports before our
# code runs. That check alone is relaxed here; every other check stays as the build sets it.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi
export LC_ALL=C.UTF-8
export VELMIRA_SERWER_AKTUALIZACJI="http://127.0.0.1:9"  # the update check fails at once
ROBOCZY="$(mktemp -d "${TMPDIR:-/tmp}/velmira-xvfb.XXXXXX")"
export VELMIRA_LOCK_DIR="$ROBOCZY/blokada"
mkdir -p "$VELMIRA_LOCK_DIR"
rm -f "$WYNIKI"/zrzut_*.png
PID="" XPID=""

sprzatnij() {
    if [ -n "$PID" ]; then kill -9 "$PID" 2>/dev/null; wait "$PID" 2>/dev/null; fi
    if [ -n "$XPID" ]; then kill "$XPID" 2>/dev/null; wait "$XPID" 2>/dev/null; fi
    rm -rf "$ROBOCZY"
}
trap sprzatnij EXIT

# Whether the X server runs and answers a client.
xserwer_dziala() { [ -n "$XPID" ] && kill -0 "$XPID" 2>/dev/null && xdotool getdisplaygeometry >/dev/null 2>&1; }

# What is known of the X server, for a failure's report.
xserwer_opis() {
    echo "  serwer X: DISPLAY=$DISPLAY, proces $XPID $(kill -0 "$XPID" 2>/dev/null && echo działa || echo "nie działa")"
    echo "  gniazda: $(ls -la /tmp/.X11-unix/ 2>&1 | tr '\n' ';')"
    sed 's/^/  Xvfb: /' "$ROBOCZY/xvfb.log" 2>/dev/null | tail -15
}

# The X server picks a free display itself and names it (no race with other servers started
# at the same time on this machine); it counts as started once a client is served.
xserwer_start() {
    local i
    rm -f "$ROBOCZY/ekran"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ROBOCZY/ekran" >"$ROBOCZY/xvfb.log" 2>&1 &
    XPID=$!
    for ((i = 0; i < 100; i++)); do grep -q '^[0-9]' "$ROBOCZY/ekran" 2>/dev/null && break; sleep 0.1; done
    grep -q '^[0-9]' "$ROBOCZY/ekran" || { echo "Xvfb nie podał numeru ekranu w 10 s" >&2; xserwer_opis >&2; exit 3; }
    export DISPLAY=":$(head -1 "$ROBOCZY/ekran" | tr -dc 0-9)"
    for ((i = 0; i < 50; i++)); do xserwer_dziala && return 0; sleep 0.1; done
    echo "Xvfb nie przyjmuje połączeń w 5 s" >&2
    xserwer_opis >&2
    exit 3
}
xserwer_start

NAZWA='Instytut Żółwi Ślężańskich'
SKROT='IŻŚ "stary" ąę'
KROK=0
zle() {  # zle MESSAGE: screenshot, message, end
    KROK=$((KROK + 1))
    import -window root "$WYNIKI/zrzut_${KROK}.png" 2>/dev/null
    echo "BŁĄD: $* (zrzut ekranu: $WYNIKI/zrzut_${KROK}.png)" >&2
    echo "  okna programu (id szerokość wysokość): $(okna | tr '\n' ';')" >&2
    [ -f "$ROBOCZY/program.log" ] && sed 's/^/  program: /' "$ROBOCZY/program.log" | tail -20 >&2
    xserwer_opis >&2
    xserwer_dziala || exit 3
    exit 1
}

# Visible top-level windows of the program, "id width height" each; the main window is the
# 1280-wide one, notices are the smaller ones.
okna() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Velmira jednostki$' 2>/dev/null); do
        xdotool getwindowgeometry "$w" 2>/dev/null |
            awk -v id="$w" '/Geometry:/ { split($2, g, "x"); print id, g[1], g[2] }'
    done
}
glowne() { okna | awk '$2 >= 1000 { print $1; exit }'; }
komunikat() { okna | awk '$2 < 1000 { print $1 " " $3; exit }'; }

# odpowiedz KEYS...: waits for a notice, answers it with the keys, waits until it is gone;
# prints the notice's height.
odpowiedz() {
    local i k=""
    for ((i = 0; i < 300; i++)); do k="$(komunikat)"; [ -n "$k" ] && break; sleep 0.2; done
    [ -n "$k" ] || zle "komunikat się nie pojawił"
    set -- $k "$@"
    local id="$1" wys="$2"; shift 2
    sleep 0.5
    xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
    sleep 0.4
    for klawisz in "$@"; do xdotool key "$klawisz"; sleep 0.3; done
    for ((i = 0; i < 100; i++)); do
        okna | awk -v id="$id" '$1 == id { z = 1 } END { exit !z }' || { echo "$wys"; return 0; }
        sleep 0.2
    done
    zle "komunikat nie zniknął po klawiszach $*"
}

uruchom() {  # uruchom HOME
    local i proba od
    for proba in 1 2; do
        od=$(($(cat "$ROBOCZY/program.log" 2>/dev/null | wc -l) + 1))  # this start's first line
        "$VELMIRA" --home "$1" >>"$ROBOCZY/program.log" 2>&1 &
        PID=$!
        # The main window, or a notice shown before it.
        for ((i = 0; i < 300; i++)); do
            [ -n "$(okna)" ] && return 0
            kill -0 "$PID" 2>/dev/null || break
            sleep 0.2
        done
        kill -0 "$PID" 2>/dev/null &&
            zle "okno programu się nie pojawiło w 60 s; okna X: $(xdotool search --onlyvisible --name . 2>/dev/null | tr '\n' ' ')"
        wait "$PID" 2>/dev/null
        PID=""
        # A connection refused by a server that serves other clients is tried once more.
        tail -n "+$od" "$ROBOCZY/program.log" | grep -q 'could not connect to display' && xserwer_dziala && [ "$proba" -eq 1 ] || break
        echo "Program nie połączył się z serwerem X, który odpowiada innym klientom; druga próba." >&2
        sleep 1
    done
    zle "program się zakończył zanim pokazał okno"
}

zabij() {
    kill -9 "$PID" 2>/dev/null
    wait "$PID" 2>/dev/null
    PID=""
}

klik() {  # klik X Y on the main window
    local m
    m="$(glowne)"
    [ -n "$m" ] || zle "brak okna programu"
    xdotool windowfocus --sync "$m" 2>/dev/null || xdotool windowfocus "$m"
    sleep 0.3
    xdotool mousemove "$1" "$2"
    sleep 0.4
    xdotool click 1
    sleep 1
}

# pola PLIK_JSON KIND: e001 and e002 of the journal (KIND=dziennik) or of export --json
# (KIND=eksport), one per line.
pola() {
    python3 - "$1" "$2" <<'PY'
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
p = d["sekcja"]["pola"] if sys.argv[2] == "dziennik" else d["fields"]
print(p.get("e001", "<brak>"))
print(p.get("e002", "<brak>"))
PY
}
OCZEKIWANE="$(printf '%s\n%s' "$NAZWA" "$SKROT")"

# Types into section 1 "Dane podstawowe" of a fresh program folder and kills the program
# once the journal holds what was typed.
przerwij() {  # przerwij HOME
    local dom="$1" i
    mkdir -p "$dom/dane"
    cp "$WZOR/velmira.mdb" "$WZOR/lista_czasopism.mdb" "$dom/dane/" && chmod u+w "$dom/dane/"* || zle "brak baz w $WZOR"
    uruchom "$dom"
    odpowiedz Return >/dev/null  # the update server cannot be reached
    odpowiedz Return >/dev/null  # the last data file is not available
    sleep 1.5
    klik 252 74   # the sub-page tab "Dane podstawowe"
    klik 640 104  # "wpisz/zmień dane": edit mode, the first field focused
    # xdotool types a letter missing from the X keyboard map by mapping it for a moment; on a
    # busy machine the program may read the key before the new map and lose that letter. The
    # journal then holds the fields as they are, one letter short: both fields are typed over
    # (Ctrl+A selects a field's text), at most three times.
    local proba
    for proba in 1 2 3; do
        if [ "$proba" -gt 1 ]; then
            echo "xdotool zgubił literę (dziennik: $(pola "$dom/dane/niezapisane.json" dziennik 2>/dev/null | tr '\n' '|')); wpisuję ponownie" >&2
            xdotool key shift+Tab
            sleep 0.3
        fi
        xdotool key ctrl+a
        xdotool type --delay 80 "$NAZWA"
        xdotool key Tab
        sleep 0.3
        xdotool key ctrl+a
        xdotool type --delay 80 "$SKROT"
        for ((i = 0; i < 50; i++)); do
            [ -f "$dom/dane/niezapisane.json" ] && [ "$(pola "$dom/dane/niezapisane.json" dziennik 2>/dev/null)" = "$OCZEKIWANE" ] && break 2
            sleep 0.2
        done
    done
    [ "$(pola "$dom/dane/niezapisane.json" dziennik 2>/dev/null)" = "$OCZEKIWANE" ] ||
        zle "dziennik nie zawiera wpisanego tekstu w 10 s: $(cat "$dom/dane/niezapisane.json" 2>/dev/null)"
    sleep 0.5
    zabij
    [ -f "$dom/dane/niezapisane.json" ] || zle "po kill -9 nie ma dziennika"
}

# The question of the next start: the update notice, the question (the tallest notice), the
# last-file notice.
zapytanie() {  # zapytanie KEYS...
    local wys
    odpowiedz Return >/dev/null
    wys="$(odpowiedz "$@")"
    [ "${wys:-0}" -ge 180 ] || zle "drugi komunikat (wysokość $wys) nie jest pytaniem o niezapisane zmiany"
    odpowiedz Return >/dev/null
    sleep 1.5
}

# 1. "Tak": restored, saved, exactly what was typed.
DOM="$ROBOCZY/tak"
przerwij "$DOM"
uruchom "$DOM"
zapytanie Return
klik 580 104  # "zapisz zmiany" of the page brought back in edit mode
for ((i = 0; i < 50; i++)); do [ -f "$DOM/dane/niezapisane.json" ] || break; sleep 0.2; done
[ -f "$DOM/dane/niezapisane.json" ] && zle "po \"zapisz zmiany\" dziennik został"
zabij
"$CLI" --home "$DOM" export --json >"$ROBOCZY/tak.json" || zle "export --json się nie udał"
WYNIK="$(pola "$ROBOCZY/tak.json" eksport)"
[ "$WYNIK" = "$OCZEKIWANE" ] || zle "po \"Tak\" i zapisie pola e001/e002: '$WYNIK', oczekiwano '$OCZEKIWANE'"
ls "$DOM/archiwum"/niezapisane_*.json >/dev/null 2>&1 && zle "po \"Tak\" w archiwum jest plik niezapisanych zmian"
echo "Tak: przywrócono i zapisano e001/e002 dokładnie jak wpisane"

# 2. "Nie": kept in archiwum/, the survey as it was.
DOM="$ROBOCZY/nie"
przerwij "$DOM"
uruchom "$DOM"
zapytanie Tab Return  # focus to "Nie"
[ -f "$DOM/dane/niezapisane.json" ] && zle "po \"Nie\" dziennik został"
PLIKI=("$DOM/archiwum"/niezapisane_*.json)
[ "${#PLIKI[@]}" -eq 1 ] && [ -f "${PLIKI[0]}" ] || zle "po \"Nie\" w archiwum nie ma jednego pliku niezapisane_*.json: ${PLIKI[*]}"
WYNIK="$(pola "${PLIKI[0]}" dziennik)"
[ "$WYNIK" = "$OCZEKIWANE" ] || zle "plik w archiwum ma e001/e002 '$WYNIK', oczekiwano '$OCZEKIWANE'"
zabij
"$CLI" --home "$DOM" export --json >"$ROBOCZY/nie.json" || zle "export --json się nie udał"
WYNIK="$(pola "$ROBOCZY/nie.json" eksport)"
[ "$WYNIK" = "" ] || zle "po \"Nie\" ankieta zmieniona: e001/e002 '$WYNIK'"
echo "Nie: praca zachowana w ${PLIKI[0]##*/}, ankieta bez zmian"
exit 0
