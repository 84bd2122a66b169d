#pragma once

#include "common/Rezultat.h"

#include <QString>

class TDataModuleFak;
class _WystawcyLista;
struct _ReceptaWystawcaInfo;

// The profile list of the main window: the profiles read from D_SWIAD and their links.
class ListaProfili
{
public:
    // The list's record of a profile: only ids, PROFIL_NR, PROFIL_NAZWA, naglowek, nazwa1-6,
    // ID_OU_SW, pass, LekarzImie, LekarzaNaz, receptaDrukWymiary ("0", "1" or "2", else "0"),
    // receptaDrukZestaw and ereceptadane; every other field keeps its initial value.
    static _ReceptaWystawcaInfo PozycjaListy(const _ReceptaWystawcaInfo &profil);
    // Refills the list from the database, by name. Without an open database, or when the read
    // fails, the list is left empty and the result says why.
    [[nodiscard]] static Rezultat<> Wczytaj(TDataModuleFak &dane, _WystawcyLista &lista);
    // One link per profile, "<BR><a href=\"ID\">NAME</a><BR>", names HTML-escaped, an empty
    // name shown as "?", prefixed "usuń -> " in delete mode.
    static QString Html(const _WystawcyLista &lista, bool trybUsuwania);
    // What the list shows in place of the profiles when they could not be read: the message,
    // HTML-escaped, one line per line.
    static QString HtmlBledu(const QString &komunikat);
};
