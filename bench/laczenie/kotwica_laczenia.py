#!/usr/bin/env python3
"""Anchor of the merge benchmark: the same merge of sub-unit databases done by a script with
Python's sqlite3 module.

    kotwica_laczenia.py CEL.mdb ZRODLO.mdb...

For every source database, in one transaction each, and every list table the merge takes:
the rows of the source that the target lacks are appended; rows are equal when every column
but `id` is (texts without regard to letter case, other values by value); duplicates inside a
source are added once. The target's keys are read once per table for the whole run and the
appended rows take part for the next sources. Prints the rows appended on stderr.
"""
import sqlite3
import sys

TABELE = """dane_aparatura dane_czlonkostwo dane_dyscypliny dane_kierownictwo dane_laboratoria dane_pkd
dane_wydawnictwa dane_wykaz_dokonan dane_wykaz_konferencji dane_wykaz_konsorcjow dane_wykaz_kontraktow
dane_wykaz_licencji dane_wykaz_monografii dane_wykaz_nagrod dane_wykaz_patentow dane_wykaz_praw_ochronnych
dane_wykaz_procedur dane_wykaz_produktow dane_wykaz_projektow dane_wykaz_publikacji
dane_wykaz_redaktor_czasopism dane_wykaz_redaktor_monografii dane_wykaz_sieci_nauk dane_wykaz_technologii
dane_wykaz_umow dane_wykaz_umowy_patenty dane_wykaz_uprawnien dane_wykaz_wdrozen
dane_wykaz_wdrozen_chronionych""".split()


def klucz(wiersz):
    return tuple(v.casefold() if isinstance(v, str) else v for v in wiersz)


def kolumny(db, schemat, tabela):
    return [r[1] for r in db.execute(f'pragma {schemat}.table_info("{tabela}")') if r[1].lower() != "id"]


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    cel = sqlite3.connect(sys.argv[1], isolation_level=None)
    klucze = {}
    dodane = 0
    for zrodlo in sys.argv[2:]:
        cel.execute("attach database ? as z", (zrodlo,))
        cel.execute("begin")
        for tabela in TABELE:
            k = kolumny(cel, "main", tabela)
            lista = ",".join(f'"{c}"' for c in k)
            if tabela not in klucze:
                klucze[tabela] = {klucz(w) for w in cel.execute(f'select {lista} from main."{tabela}"')}
            obecne = klucze[tabela]
            nowe = []
            for w in cel.execute(f'select {lista} from z."{tabela}" order by rowid'):
                kl = klucz(w)
                if kl in obecne:
                    continue
                obecne.add(kl)
                nowe.append(w)
            cel.executemany(f'insert into main."{tabela}" ({lista}) values ({",".join("?" * len(k))})', nowe)
            dodane += len(nowe)
        cel.execute("commit")
        cel.execute("detach database z")
    print(f"dodane wiersze: {dodane}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
