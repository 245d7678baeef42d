#include "app/cli_komendy.h"

#include "lists/komenda_czasopisma.h"
#include "store/eksport_sekcji.h"

namespace velmira::cli {

const std::vector<Komenda>& komendy()
{
    static const std::vector<Komenda> tabela = {
        {"export", "  export --json        sekcje ankiety tak, jak pokazuje je okno główne (JSON, UTF-8)",
         &eksportSekcji},
        {"journals", "  journals import PLIK zastępuje listę czasopism wierszami pliku TSV\n"
                     "                       (nagłówek: czasopismo, punkty, rodzaj, skrot)",
         &velmira::komendaCzasopisma},
    };
    return tabela;
}

void uzycie(QTextStream& out)
{
    out << "Użycie: velmira-cli [--home KATALOG] POLECENIE [ARGUMENTY]\n"
           "Katalog programu: --home KATALOG, inaczej zmienna VELMIRA_HOME, inaczej katalog programu.\n";
    if (komendy().empty()) {
        out << "Brak poleceń.\n";
        return;
    }
    out << "Polecenia:\n";
    for (const Komenda& k : komendy()) out << QString::fromUtf8(k.opis) << "\n";
}

}  // namespace velmira::cli
