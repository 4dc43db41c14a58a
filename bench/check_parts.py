#!/usr/bin/env python3
"""What an engineer would write instead of velmora-check for a French parts list,
with Python's csv module: the same four columns and sentences.

Usage: check_parts.py IN OUT

IN is ';'-separated UTF-8 (a byte-order mark allowed) with decimal commas and
the columns Tamb, Pth, Rthj-air, Rthj-case and Tjmax; OUT gets them back with
Verdict, Tj, the heatsink limit and the sentence added, CR LF line endings.
"""

import csv
import sys
from decimal import ROUND_HALF_UP, Decimal

INPUTS = ["Tamb", "Pth", "Rthj-air", "Rthj-case", "Tjmax"]
ADDED = ["Verdict", "Tj (°C)", "Rthrad-air max (°C/W)", "Décision"]
RTH_CASE_RAD = 1


def number(cell):
    return float(cell.strip().replace(",", "."))


def text(value):
    return f"{value:.15g}".replace(".", ",")


def cents(value):
    """Two decimals of the exact binary value, a half away from zero."""
    return float(Decimal(value).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP))


def verdict(tamb, pth, rthjair, rthjcase, tjmax):
    tj = tamb + rthjair * pth
    limit = cents((tjmax - tamb) / pth - rthjcase - RTH_CASE_RAD)
    if tj < tjmax:
        return ["Bon", text(tj), "", f"Montage sans dissipateur possible: Tj={text(tj)}°C"]
    if tj > tjmax and limit > 0:
        return ["Dissipateur", text(tj), text(limit),
                f"Radiateur avec pâte thermique et RTHrad-air <{text(limit)}°C/W"]
    if tj > tjmax:
        return ["Impossible", text(tj), "", "Changez de boitier ou de composant !!"]
    return ["Aucun", text(tj), "", ""]


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8-sig", newline="") as infile, \
            open(target, "w", encoding="utf-8-sig", newline="") as outfile:
        reader = csv.reader(infile, delimiter=";")
        writer = csv.writer(outfile, delimiter=";", lineterminator="\r\n")
        header = next(reader)
        columns = [header.index(name) for name in INPUTS]
        writer.writerow(header + ADDED)
        for line, row in enumerate(reader, start=2):
            try:
                added = verdict(*(number(row[column]) for column in columns))
            except (ValueError, IndexError, ZeroDivisionError) as error:
                added = [f"Erreur : ligne {line} : {error}", "", "", ""]
            writer.writerow(row + added)


if __name__ == "__main__":
    main()
