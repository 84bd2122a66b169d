#!/usr/bin/env python3
"""Stand-in for the sender program in Kardelo's exchange tests.

Copied as an executable "Vesperin" into a temporary program folder. Called as
"Vesperin client <request>", it saves beside itself what it was given:
  argumenty.txt   the arguments, one a line
  zapytanie.bin   the request file's bytes
  stdin.bin       everything read from standard input
  tryb.txt        the request file's permission bits, octal
  CertUser.txt    the "_CertUser" value of the request, UTF-8 (BOM: UTF-8, else cp1250)
Then it answers as the test chose through files beside itself:
  wynik.out       copied to "<request stem>.out" when present
  odpP1.txt       copied to "<request stem>_odpP1.txt" when present
  awaria          present: the process aborts after saving, writing no answer
  dokument.xml    copied to "skierowanie_valid.xml" beside the request when present
  bledy.txt       written to standard error when present
"""
import os
import shutil
import stat
import sys

folder = os.path.dirname(os.path.abspath(__file__))


def zapisz(nazwa, dane):
    with open(os.path.join(folder, nazwa), "wb") as plik:
        plik.write(dane)


def wartosc(tekst, klucz):
    for linia in tekst.splitlines():
        nazwa, _, reszta = linia.partition("=")
        if nazwa.lower() == klucz.lower():
            return reszta
    return ""


def main():
    argumenty = sys.argv[1:]
    zapisz("argumenty.txt", "\n".join(argumenty).encode("utf-8"))
    zapisz("stdin.bin", sys.stdin.buffer.read())
    if len(argumenty) != 2:
        return 1
    zapytanie = argumenty[1]
    with open(zapytanie, "rb") as plik:
        dane = plik.read()
    zapisz("zapytanie.bin", dane)
    zapisz("tryb.txt", oct(stat.S_IMODE(os.stat(zapytanie).st_mode)).encode())
    tekst = dane[3:].decode("utf-8") if dane.startswith(b"\xef\xbb\xbf") else dane.decode("cp1250")
    zapisz("CertUser.txt", wartosc(tekst, "_CertUser").encode("utf-8"))
    if os.path.exists(os.path.join(folder, "awaria")):
        os.abort()
    rdzen = os.path.splitext(zapytanie)[0]
    dokument = os.path.join(os.path.dirname(zapytanie), "skierowanie_valid.xml")
    for zrodlo, cel in (("wynik.out", rdzen + ".out"), ("odpP1.txt", rdzen + "_odpP1.txt"),
                        ("dokument.xml", dokument)):
        if os.path.exists(os.path.join(folder, zrodlo)):
            shutil.copyfile(os.path.join(folder, zrodlo), cel)
    if os.path.exists(os.path.join(folder, "bledy.txt")):
        with open(os.path.join(folder, "bledy.txt"), "rb") as plik:
            sys.stderr.buffer.write(plik.read())
    return 0


if __name__ == "__main__":
    sys.exit(main())
