/*
 * Fills the main window's profile list from the database and turns it into HTML links. Wczytaj
 * clears the list, reads the profiles by name and adds a trimmed copy of each one made by
 * PozycjaListy. Html then writes one link per list entry, with the profile id as the link target,
 * and HtmlBledu gives the text shown in place of the list when the read fails.
 */
#include "app/ListaProfili.h"

#include "data/ProfilePuleWBazie.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/TDataModuleFak.h"
#include "registers/WystawcyLista.h"

#include <QStringList>

_ReceptaWystawcaInfo ListaProfili::PozycjaListy(const _ReceptaWystawcaInfo &profil)
{
    _ReceptaWystawcaInfo p;
    p.ids = profil.ids;
    p.PROFIL_NR = profil.PROFIL_NR;
    p.PROFIL_NAZWA = profil.PROFIL_NAZWA;
    p.naglowek = profil.naglowek;
    p.nazwa1 = profil.nazwa1;
    p.nazwa2 = profil.nazwa2;
    p.nazwa3 = profil.nazwa3;
    p.nazwa4 = profil.nazwa4;
    p.nazwa5 = profil.nazwa5;
    p.nazwa6 = profil.nazwa6;
    p.ID_OU_SW = profil.ID_OU_SW;
    p.pass = profil.pass;
    p.LekarzImie = profil.LekarzImie;
    p.LekarzaNaz = profil.LekarzaNaz;
    const QStringList zestawy = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    // Any print-size value other than "0", "1" or "2", including an empty one, falls back to "0".
    p.receptaDrukWymiary = zestawy.contains(profil.receptaDrukWymiary) ? profil.receptaDrukWymiary : zestawy.first();
    p.receptaDrukZestaw = profil.receptaDrukZestaw;
    p.ereceptadane = profil.ereceptadane;
    return p;
}

Rezultat<> ListaProfili::Wczytaj(TDataModuleFak &dane, _WystawcyLista &lista)
{
    // The list is cleared first, so every failure path below returns with an empty list.
    lista.Wyczysc();
    if (!dane.ADOBaza.polaczona())
        return Rezultat<>::Blad(QStringLiteral("Brak połączenia z bazą danych."));
    const Rezultat<QList<_ReceptaWystawcaInfo>> profile = ProfilePuleWBazie::WczytajProfileWgNazwy(dane);
    if (!profile)
        return Rezultat<>::Blad(profile.blad());
    for (const _ReceptaWystawcaInfo &p : *profile)
        lista.Dodaj(PozycjaListy(p));
    return {};
}

QString ListaProfili::Html(const _WystawcyLista &lista, bool trybUsuwania)
{
    QString html;
    for (int i = 0; i < lista.Liczba(); ++i) {
        const _ReceptaWystawcaInfo &p = lista.Element(i);
        QString nazwa = p.PROFIL_NAZWA.isEmpty() ? QStringLiteral("?") : p.PROFIL_NAZWA.toHtmlEscaped();
        if (trybUsuwania) {
            nazwa = QStringLiteral("usuń -&gt; ") + nazwa;
        }
        // The href holds only the numeric id, so whatever handles the click gets the profile's id
        // back from the link.
        html += QStringLiteral("<BR><a href=\"%1\">%2</a><BR>").arg(QString::number(p.ids), nazwa);
    }
    return html;
}

QString ListaProfili::HtmlBledu(const QString &komunikat)
{
    // The text is escaped before the newlines become "<BR>", so the inserted tags are not escaped
    // themselves.
    return QStringLiteral("<BR>") + komunikat.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<BR>"));
}
