#!/usr/bin/env python3
"""Reads a spreadsheet file back with real readers and prints what they see as JSON.

  czytaj_arkusz.py xlsx PLIK   sheets of a workbook (openpyxl): name, size, frozen cell,
                               autofilter, column widths, and every cell as
                               [type, value, number format, bold]
  czytaj_arkusz.py csv PLIK    records of a CSV file (Python's csv, ";", UTF-8 with BOM)
"""
import csv
import datetime
import json
import sys


def wartosc(v):
    if isinstance(v, datetime.datetime):
        return v.strftime("%Y-%m-%d")
    return v


def xlsx(sciezka):
    import openpyxl
    from openpyxl.utils import get_column_letter

    skoroszyt = openpyxl.load_workbook(sciezka)
    arkusze = []
    for a in skoroszyt.worksheets:
        wiersze = []
        for wiersz in a.iter_rows():
            wiersze.append([[k.data_type, wartosc(k.value), k.number_format, bool(k.font.b)] for k in wiersz])
        arkusze.append({
            "name": a.title,
            "max_row": a.max_row,
            "max_column": a.max_column,
            "freeze": a.freeze_panes,
            "filter": a.auto_filter.ref,
            "widths": [a.column_dimensions[get_column_letter(i)].width for i in range(1, a.max_column + 1)],
            "rows": wiersze,
        })
    return {"sheets": arkusze}


def csv_(sciezka):
    with open(sciezka, newline="", encoding="utf-8-sig") as f:
        return {"rows": list(csv.reader(f, delimiter=";"))}


if __name__ == "__main__":
    wynik = xlsx(sys.argv[2]) if sys.argv[1] == "xlsx" else csv_(sys.argv[2])
    json.dump(wynik, sys.stdout, ensure_ascii=False)
