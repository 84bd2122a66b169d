/*
 * Builds the e-prescription grid on the shared WierszeEDokumentow base. The constructor passes the
 * grid kind, the visible headers and the full column count. Komorka turns one stored row into the
 * text of one cell, and the base reaches it through TekstKomorki, while KluczWiersza gives each
 * row's package key.
 */
#include "issuing/EReceptyModel.h"

#include "platform/ZnacznikiKomorek.h"

using namespace ZnacznikiKomorek;

// Eight headers are given for ten columns; the last two columns are the hidden date and the
// package key.
EReceptyModel::EReceptyModel(QObject *parent)
    : WierszeEDokumentow(KomorkiEDokumentow::Siatka::Recepty,
                         {QStringLiteral("Data"),
                          QStringLiteral("Typ"),
                          QStringLiteral("Rodzaj"),
                          QStringLiteral("Op."),
                          QStringLiteral("Nazwa"),
                          QStringLiteral("Refund."),
                          QStringLiteral("Status"),
                          QStringLiteral("PIN")},
                         LiczbaKolumn, parent)
{}

QString EReceptyModel::Komorka(const Wiersz &w, int kolumna)
{
    const QString data = w.data.toString(QStringLiteral("dd-MM-yyyy"));
    switch (kolumna) {
    case KolumnaData:
        // Only the first row of a date shows the date; later rows of the same date show "-". The
        // relative day always goes on the second line.
        return (w.pierwszyZDnia ? data : QStringLiteral("-")) + NowaLinia + Tekst(w.dzien);
    case KolumnaTyp:
        return Tekst(w.typ);
    case KolumnaRodzaj:
        return Tekst(w.rodzaj);
    case KolumnaOpakowania:
        return Tekst(w.liczba);
    case KolumnaNazwa:
        // A dose that is blank after trimming adds nothing; otherwise a space and a line break put
        // it under the bold name.
        return Pogrubiony(w.nazwa)
               + (w.dawka.trimmed().isEmpty() ? QString() : QStringLiteral(" ") + NowaLinia + Tekst(w.dawka));
    case KolumnaRefundacja:
        // Full payment shows only "-"; any other level shows the level with the entitlement code
        // beneath it.
        return w.odplatnosc == QLatin1String("100%") ? QStringLiteral("-")
                                                     : Tekst(w.odplatnosc) + NowaLinia + Tekst(w.uprawnienie);
    case KolumnaStatus:
        // Document numbers go under the status only for an uncertain row that has some.
        return Tekst(KomorkiEDokumentow::TekstStatusu(w.status, w.niepewny, w.wInnymProgramie, w.niesprawdzony))
               + (w.niepewny && !w.numery.isEmpty() ? NowaLinia + Tekst(w.numery) : QString());
    case KolumnaPin:
        // Only the first four characters of the PIN are shown.
        return Tekst(w.pin.left(4));
    case KolumnaDataUkryta:
        // The hidden date is plain dd-MM-yyyy text with no markup.
        return data;
    case KolumnaKluczPakietu:
        // The package key is returned as stored, without passing through Tekst.
        return w.kluczPakiet;
    default:
        return QString();
    }
}
