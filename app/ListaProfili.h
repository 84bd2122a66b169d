#pragma once

#include <QString>

class TDataModuleFak;
class _WystawcyLista;

// The profile list of the main window: the profiles read from D_SWIAD and their links.
class ListaProfili
{
public:
    // Refills the list from the database, by name; an empty list when the query fails.
    static void Wczytaj(TDataModuleFak &dane, _WystawcyLista &lista);
    // One link per profile, "<BR><a href=\"ID\">NAME</a><BR>", names HTML-escaped, an empty
    // name shown as "?", prefixed "usuń -> " in delete mode.
    static QString Html(const _WystawcyLista &lista, bool trybUsuwania);
};
