#!/usr/bin/env bash
# Anchor of the text import benchmark: SQLite's own .import of the publication lines plus a
# join with the journal list (names compared in lower case through an index), the rows
# appended to the publication list in one transaction.
#   kotwica_importu.sh BAZA_ANKIETY LISTA_CZASOPISM PLIK
set -euo pipefail
sqlite3 "$1" <<SQL 2>/dev/null
.mode list
.separator |
create temp table imp(Czasopismo text, Tytul text, Autorzy text, Rok text);
.import '$3' imp
attach '$2' as l;
create temp table lk as select lower(czasopismo) k, czasopismo, punkty from l.lista_ministerstwa;
create index temp.lk_k on lk(k);
begin;
insert into dane_wykaz_publikacji (grupa, Czasopismo, Tytul, Autorzy, Rok_tom_str, Czasopismo_Delvas, Liczba_punktow)
  select 1, i.Czasopismo, i.Tytul, i.Autorzy, i.Rok, k.czasopismo, coalesce(k.punkty, 0)
  from imp i left join lk k on k.rowid = (select rowid from lk where lk.k = lower(i.Czasopismo) limit 1);
commit;
SQL
