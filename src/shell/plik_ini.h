#pragma once
// INI file with case-insensitive section and key names. Keeps the order and the
// spelling in which sections and keys were first written; values are stored as text.

#include <QString>
#include <QVector>

namespace velmira {

class PlikIni {
public:
    bool wczytaj(const QString& sciezka);  // a missing file gives an empty ini and true
    bool zapisz(const QString& sciezka) const;  // atomic replace
    void zTekstu(const QString& tekst);
    QString doTekstu() const;

    QString czytaj(const QString& sekcja, const QString& klucz, const QString& domyslna = QString()) const;
    int czytajLiczbe(const QString& sekcja, const QString& klucz, int domyslna) const;
    bool zawiera(const QString& sekcja, const QString& klucz) const;
    void pisz(const QString& sekcja, const QString& klucz, const QString& wartosc);
    void piszLiczbe(const QString& sekcja, const QString& klucz, int wartosc);

private:
    struct Wpis {
        QString klucz;
        QString wartosc;
    };
    struct Sekcja {
        QString nazwa;
        QVector<Wpis> wpisy;
    };
    const Sekcja* znajdz(const QString& nazwa) const;
    QVector<Sekcja> m_sekcje;
};

}  // namespace velmira
