#include "app/ListaProfili.h"

#include "app/WystawcyLista.h"
#include "data/TDataModuleFak.h"
#include "platform/HtmlLabel.h"

void ListaProfili::Wczytaj(TDataModuleFak &dane, _WystawcyLista &lista)
{
    lista.Wyczysc();
    if (!dane.WykonajSQL(QStringLiteral("select * from D_SWIAD order by PROFIL_NAZWA collate PL"), true)) {
        return;
    }
    Zapytanie &q = dane.ADOQuery;
    for (; !q.eof(); q.next()) {
        _ReceptaWystawcaInfo p;
        TDataModuleFak::CzytajProfil(q, p);
        lista.Dodaj(p);
    }
}

QString ListaProfili::Html(const _WystawcyLista &lista, bool trybUsuwania)
{
    QString html;
    for (int i = 0; i < lista.Liczba(); ++i) {
        const _ReceptaWystawcaInfo &p = lista.Element(i);
        QString nazwa = p.PROFIL_NAZWA.isEmpty() ? QStringLiteral("?") : HtmlLabel::escape(p.PROFIL_NAZWA);
        if (trybUsuwania) {
            nazwa = HtmlLabel::escape(QStringLiteral("usuń -> ")) + nazwa;
        }
        html += QStringLiteral("<BR><a href=\"%1\">%2</a><BR>").arg(QString::number(p.ids), nazwa);
    }
    return html;
}
