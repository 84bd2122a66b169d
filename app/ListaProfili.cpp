#include "app/ListaProfili.h"

#include "app/WystawcyLista.h"
#include "data/ProfilePuleWBazie.h"
#include "data/TDataModuleFak.h"

void ListaProfili::Wczytaj(TDataModuleFak &dane, _WystawcyLista &lista)
{
    lista.Wyczysc();
    for (const _ReceptaWystawcaInfo &p : ProfilePuleWBazie::WczytajProfileWgNazwy(dane))
        lista.Dodaj(p);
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
        html += QStringLiteral("<BR><a href=\"%1\">%2</a><BR>").arg(QString::number(p.ids), nazwa);
    }
    return html;
}
