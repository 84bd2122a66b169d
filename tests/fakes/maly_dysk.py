#!/usr/bin/env python3
"""Runs a program on a request that lies on a small filesystem of its own, for the sender's tests.

Meant to run as root of a mount namespace of its own (unshare -Urm): mounts a tmpfs on --dysk, copies
--zapytanie into it, fills it until --wolne bytes stay free, runs the command given after "--" with the
request's new path appended and standard input empty, then copies every file left on the tmpfs but the
filler into the folder --wyniki; the exit status goes to "<wyniki>.kod" and the error output to
"<wyniki>.stderr". The tmpfs goes with the namespace.
"""
import argparse
import os
import shutil
import subprocess
import sys

WYPELNIENIE = ".wypelnienie"


def wypelnij(folder, wolne):
    st = os.statvfs(folder)
    dostepne = st.f_bavail * st.f_frsize
    if dostepne < wolne:
        sys.exit("only %d bytes free, %d asked for" % (dostepne, wolne))
    with open(os.path.join(folder, WYPELNIENIE), "wb") as plik:
        plik.write(b"\0" * (dostepne - wolne))
    st = os.statvfs(folder)
    if st.f_bavail * st.f_frsize != wolne:
        sys.exit("%d bytes free instead of %d" % (st.f_bavail * st.f_frsize, wolne))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--dysk", required=True)
    p.add_argument("--zapytanie", required=True)
    p.add_argument("--wolne", type=int, required=True)
    p.add_argument("--wyniki", required=True)
    p.add_argument("polecenie", nargs="+")
    a = p.parse_args()

    os.makedirs(a.dysk, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m,mode=0700", "tmpfs", a.dysk], check=True)
    zapytanie = os.path.join(a.dysk, os.path.basename(a.zapytanie))
    shutil.copyfile(a.zapytanie, zapytanie)
    wypelnij(a.dysk, a.wolne)
    run = subprocess.run(a.polecenie + [zapytanie], stdin=subprocess.DEVNULL, stderr=subprocess.PIPE)
    os.makedirs(a.wyniki, exist_ok=True)
    for nazwa in os.listdir(a.dysk):
        if nazwa != WYPELNIENIE:
            shutil.copyfile(os.path.join(a.dysk, nazwa), os.path.join(a.wyniki, nazwa))
    with open(a.wyniki + ".kod", "w") as plik:
        plik.write(str(run.returncode))
    with open(a.wyniki + ".stderr", "wb") as plik:
        plik.write(run.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
