/*
 * Renders survey findings into a print control, which is cleared and given the report's page
 * layout before one cursor appends the heading, the total and the groups. An empty list yields a
 * single sentence instead.
 */
#include "print/raport_sprawdzenia.h"

#include <QTextCursor>
#include <QTextDocument>

#include "print/raport.h"
#include "print/trichedit.h"
#include "shell/sprawdzenie_ankiety.h"

namespace velmira {

void BudujRaportSprawdzenia(TRichEditPR3& kontrolka, const QVector<UwagaSprawdzenia>& uwagi, int rok,
                            const QString& czcionka)
{
    kontrolka.wyczysc();
    ustawUkladRaportu(kontrolka, rok);
    QTextCursor kursor(kontrolka.dokument());
    DopiszTekst(kursor, QStringLiteral("Sprawdzenie ankiety\n"), 14, Styl::Pogrubiony, czcionka);
    if (uwagi.isEmpty()) {
        DopiszTekst(kursor, QStringLiteral("Nie znaleziono błędów w ankiecie.\n"), 11, Styl::Normalny, czcionka);
        return;
    }
    DopiszTekst(kursor, QStringLiteral("Liczba znalezionych błędów: %1\n").arg(uwagi.size()), 11, Styl::Normalny,
                czcionka);
    // Only neighbouring findings are joined, so the list must arrive ordered by group: A, A, B
    // gives "A (2)" and "B (1)", while A, B, A would print A twice. The inner loops move i on to
    // the next group.
    for (int i = 0; i < uwagi.size();) {
        const QString grupa = uwagi[i].grupa();
        int j = i;
        while (j < uwagi.size() && uwagi[j].grupa() == grupa) ++j;
        DopiszTekst(kursor, QStringLiteral("\n%1 (%2)\n").arg(grupa).arg(j - i), 11, Styl::Pogrubiony, czcionka);
        for (; i < j; ++i) {
            const UwagaSprawdzenia& u = uwagi[i];
            DopiszTekst(kursor, u.miejsce() + QStringLiteral(": "), 10, Styl::Kursywa, czcionka);
            // A line break inside the message would end the paragraph early, hence the blank.
            DopiszTekst(kursor,
                        QStringLiteral("wartość „%1” – %2\n").arg(u.wartosc, QString(u.komunikat).replace(u'\n', u' ')),
                        10, Styl::Normalny, czcionka);
        }
    }
}

}  // namespace velmira
