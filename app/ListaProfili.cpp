#include "app/ListaProfili.h"

#include "app/WystawcyLista.h"
#include "data/TDataModuleFak.h"
#include "platform/HtmlLabel.h"

void ListaProfili::Wczytaj(TDataModuleFak &dane, _WystawcyLista &lista)
{
    lista.Wyczysc();
    if (!dane.WykonajSQL(QStringLiteral("select * from D_SWIAD order by PROFIL_NAZWA"), true)) {
        return;
    }
    Zapytanie &q = dane.ADOQuery;
    for (; !q.eof(); q.next()) {
        _ReceptaWystawcaInfo p;
        p.ids = q.liczba(QStringLiteral("ids"));
        p.PROFIL_NR = q.tekst(QStringLiteral("PROFIL_NR"));
        p.PROFIL_NAZWA = q.tekst(QStringLiteral("PROFIL_NAZWA"));
        p.naglowek = q.tekst(QStringLiteral("naglowek"));
        p.nazwa1 = q.tekst(QStringLiteral("nazwa1"));
        p.nazwa2 = q.tekst(QStringLiteral("nazwa2"));
        p.nazwa3 = q.tekst(QStringLiteral("nazwa3"));
        p.nazwa4 = q.tekst(QStringLiteral("nazwa4"));
        p.nazwa5 = q.tekst(QStringLiteral("nazwa5"));
        p.nazwa6 = q.tekst(QStringLiteral("nazwa6"));
        p.ID_OU_SW = q.tekst(QStringLiteral("ID_OU_SW"));
        p.pass = q.tekst(QStringLiteral("pass"));
        p.LekarzImie = q.tekst(QStringLiteral("LekarzImie"));
        p.LekarzaNaz = q.tekst(QStringLiteral("LekarzaNaz"));
        p.receptaDrukWymiary = q.tekst(QStringLiteral("receptaDrukWymiary"));
        if (p.receptaDrukWymiary != QLatin1String("0") && p.receptaDrukWymiary != QLatin1String("1")
            && p.receptaDrukWymiary != QLatin1String("2")) {
            p.receptaDrukWymiary = QStringLiteral("0");
        }
        p.receptaDrukZestaw = q.tekst(QStringLiteral("receptaDrukZestaw"));
        p.ereceptadane = q.tekst(QStringLiteral("ereceptadane"));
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
