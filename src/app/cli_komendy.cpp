/*
 * Holds the table that turns a subcommand word of velmira-cli into the function that runs it, and
 * prints the usage text from the same table. The main function of the tool takes the first
 * argument left after --home is removed, walks komendy() for an entry with exactly that name and
 * returns the result of its function as the exit code of the process. uzycie() walks the same
 * entries for their help lines, so a subcommand added here becomes runnable and documented
 * together, with no change in main.
 */
#include "app/cli_komendy.h"

#include "archive/zlb_cli.h"
#include "import/komenda_wykazy.h"
#include "lists/komenda_czasopisma.h"
#include "print/raport_cli.h"
#include "shell/sprawdzenie_ankiety.h"
#include "store/eksport_sekcji.h"
#include "store/probka.h"
#include "update/update_cli.h"

namespace velmira::cli {

// Built on the first call and kept until the program ends, so the reference and pointers to its
// entries stay valid for callers. The order of the entries is the order in which the help prints
// them.
const std::vector<Komenda>& komendy()
{
    // Names must differ: the search in main stops at the first match, so a second entry of the
    // same name would not run. Main also looks for the word "report" among the arguments by
    // itself, before the application object exists, to choose a GUI application; renaming that
    // entry needs the same change there, or the report would run without the fonts it needs.
    static const std::vector<Komenda> tabela = {
        {"zlb",
         "  zlb list ARCHIWUM\n"
         "  zlb add ARCHIWUM PLIK [--level none|fastest|default|maximum]\n"
         "  zlb replace ARCHIWUM INDEKS PLIK\n"
         "  zlb extract ARCHIWUM KATALOG [--check-crc]",
         &velmira::cliZlb},
        {"journals", "  journals import PLIK     zastępuje listę czasopism wierszami pliku TSV\n"
                     "                           (nagłówek: czasopismo, punkty, rodzaj, skrot)",
         &velmira::komendaCzasopisma},
        {"export",
         "  export [PLIK.dvx] --json  sekcje ankiety tak, jak pokazuje je okno główne (JSON, UTF-8);\n"
         "                            z PLIK.dvx: dane z tego zbioru, baza programu pozostaje nietknięta\n"
         "  export [PLIK.dvx] --xlsx WYJSCIE.xlsx\n"
         "                            cała ankieta w skoroszycie: arkusz \"Sekcje\" i arkusz każdego wykazu\n"
         "  export --jsonl WYJSCIE.jsonl PLIK.dvx...\n"
         "                            wiele zbiorów w jednej tabeli: wiersz JSON na zbiór (jak --json,\n"
         "                            z nazwą pliku, nazwą i numerem REGON jednostki)",
         &velmira::cliEksport},
        {"report",
         "  report [PLIK.dvx] --pdf WYJSCIE.pdf [--entries N,N,...]\n"
         "                            wydruk ankiety (nagłówek, stopka, numery stron) do pliku PDF;\n"
         "                            N: pozycje 0..37 okna \"Wydruk\" (domyślnie cała ankieta);\n"
         "                            z PLIK.dvx: dane z tego zbioru, baza programu pozostaje nietknięta",
         &velmira::cliRaport},
        {"check",
         "  check [PLIK.dvx] [--json]  sprawdzenie całej ankiety: pola sekcji, sumy, pozycje wykazów i\n"
         "                            powtórzone pozycje; jeden błąd w wierszu (albo tablica JSON);\n"
         "                            kod 0: brak błędów, 3: są błędy, 1: danych nie można odczytać;\n"
         "                            z PLIK.dvx: dane z tego zbioru, baza programu pozostaje nietknięta",
         &velmira::cliSprawdz},
        {"merge",
         "  merge DOCELOWY.dvx ZRODLOWY.dvx... [--sections 1,2,...,22,inne] [--force]\n"
         "                            --force: niezapisane zmiany z przerwanej pracy programu zostają\n"
         "                            zachowane w folderze archiwum (bez --force polecenie odmawia)",
         &velmira::cliMerge},
        {"lists",
         "  lists import-text RODZAJ PLIK --columns K1,K2,... (--separator S | --lines N)\n"
         "                    [--encoding auto|utf-8|utf-16|cp1250] [--header] [--quoted]\n"
         "                           dopisuje do wykazu pozycje z pliku tekstowego (K: kolumna od 0 albo -;\n"
         "                           --header: pierwsza pozycja to nagłówek, --quoted: pola w cudzysłowach)\n"
         "  lists export-xml RODZAJ PLIK.xml   zapisuje wykaz do pliku XML\n"
         "  lists import-xml RODZAJ PLIK.xml   zastępuje wykaz pozycjami pliku XML\n"
         "  lists export RODZAJ PLIK.xlsx|PLIK.csv\n"
         "                           zapisuje wykaz do arkusza (XLSX albo CSV ze średnikami)",
         &velmira::komendaWykazy},
        {"update",
         "  update keygen PLIK_KLUCZA           nowy klucz prywatny do pliku; klucz publiczny w ostatnim wierszu\n"
         "  update sign --key PLIK_KLUCZA KATALOG  skróty pakietów i podpis pliku velmira_version.conf\n"
         "  update check                        wersje składników: zainstalowana, dostępna, aktualny|nowszy\n"
         "  update install [--force]            instaluje nowsze składniki bez pytania\n"
         "  update offline PLIK.dat [--force]   aktualizacja z pliku (bez dostępu do internetu);\n"
         "                                      --force: jak w poleceniu merge",
         &velmira::cliUpdate},
        {"sample",
         "  sample [--scale N]        wypełnia pustą ankietę danymi przykładowymi: wszystkie sekcje,\n"
         "                            N pozycji w każdym wykazie (domyślnie 200, najwyżej 10000)",
         &velmira::cliProbka},
    };
    return tabela;
}

// The caller picks the stream: main passes standard output when help is asked for or no subcommand
// is given, and standard error after an unknown one.
void uzycie(QTextStream& out)
{
    out << "Użycie: velmira-cli [--home KATALOG] POLECENIE [ARGUMENTY]\n"
           "Katalog programu: --home KATALOG, inaczej zmienna VELMIRA_HOME, inaczej katalog programu.\n";
    if (komendy().empty()) {
        out << "Brak poleceń.\n";
        return;
    }
    out << "Polecenia:\n";
    // The last usage line of an entry carries no line break of its own; it is added here.
    for (const Komenda& k : komendy()) out << QString::fromUtf8(k.opis) << "\n";
}

}  // namespace velmira::cli
