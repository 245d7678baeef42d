#pragma once
// A survey with one planted fault of each kind the survey check finds, each planted the way
// such a value reaches the database (a save of the program, or an older file's value).
#include <QSqlQuery>
#include <QVariant>

#include "shell/kontekst.h"
#include "store/baza.h"
#include "store/sekcje.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"
#include "testhome.h"

namespace velmira::test {

inline QString u(const char* s) { return QString::fromUtf8(s); }

struct Ankieta {
    TestHome dom;
    Baza baza;
    KontekstAplikacji k;
    bool otworz()
    {
        k.katalog_programu = dom.katalog();
        k.sciezka_bazy = dom.sciezkaBazy();
        return dom.ok() && baza.otworz(dom.sciezkaBazy(), dom.sciezkaListy());
    }
    // A page's values changed and saved through the section save.
    bool zapiszPola(int id, const QHash<QString, QString>& zmiany)
    {
        DaneSekcji d;
        if (!WczytajSekcje(baza, id, &d, k)) return false;
        for (auto it = zmiany.begin(); it != zmiany.end(); ++it) d.pola[it.key()] = it.value();
        return ZapiszSekcje(baza, id, d, k).zapisano;
    }
    bool wykaz(int rodzaj, const QVector<QStringList>& pozycje)
    {
        Wykaz w = pustyWykaz(rodzaj).mid(0, 1);
        for (const QStringList& p : pozycje) w << p;
        return ZapiszWykaz(baza, rodzaj, w).ok;
    }
    // A value put into a field's column as an older file may hold it.
    bool ustaw(const QString& pole, const QVariant& v)
    {
        const SekcjaOpis* s = nullptr;
        const PoleSekcji* p = znajdzPole(pole, &s);
        if (!p || !s || !p->kolumna) return false;
        DaneSekcji d;
        if (!WczytajSekcje(baza, s->identyfikator, &d, k) || !ZapiszSekcje(baza, s->identyfikator, d, k).zapisano)
            return false;
        QSqlQuery q(baza.ankieta());
        q.prepare(QStringLiteral("update \"%1\" set \"%2\" = ?").arg(QLatin1String(s->tabela), QLatin1String(p->kolumna)));
        q.addBindValue(v);
        return q.exec() && q.numRowsAffected() > 0;
    }
};

// The planted survey: one fault of each kind, everything else as an empty survey holds it.
inline bool zasiej(Ankieta& a)
{
    if (!a.zapiszPola(101, {{QStringLiteral("e004"), QStringLiteral("31/02/2008")}})) return false;
    if (!a.ustaw(QStringLiteral("me41"), 12.5)) return false;
    // Rule 1 of section 17: 100,00 against 60,00 + 40,02 is a grosz past the tolerance.
    if (!a.zapiszPola(18, {{QStringLiteral("me1801"), QStringLiteral("100,00")},
                           {QStringLiteral("me1802"), QStringLiteral("60,00")},
                           {QStringLiteral("me1806"), QStringLiteral("40,02")}}))
        return false;
    DaneSekcji d;
    if (!WczytajSekcje(a.baza, 11, &d, a.k)) return false;
    QVector<QStringList>& siatka = d.siatki[QStringLiteral("StringGridPR4")];
    siatka = {siatka.value(0), {u("Nowak Jan"), u("PAN"), u("1929"), u("inne")}};
    if (!ZapiszSekcje(a.baza, 11, d, a.k).zapisano) return false;
    return a.wykaz(3, {{QString(300, QLatin1Char('A')), u("Tytuł"), u("Autor"), u("2008, 1, 1-10"), u(""), u("0")}}) &&
           a.wykaz(19, {{u("Sieć A"), u("opis"), u("jednostki")}, {u("SIEĆ A"), u("OPIS"), u("JEDNOSTKI")}}) &&
           a.wykaz(25, {{u("P-1"), u("Tytuł projektu"), u("01/02/2008"), u("30/11/2008"), u("Kowalski"), u("12.5")}});
}

}  // namespace velmira::test
