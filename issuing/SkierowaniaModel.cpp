/*
 * Builds the rich text of each e-referral cell from one WierszSiatkiSkierowan, joining escaped
 * values with the ZnacznikiKomorek line break and bold marks. The hidden columns return plain
 * dates or the raw key. The constructor names only five headers against LiczbaKolumn columns, so
 * columns 5 to 7 stay untitled.
 */
#include "issuing/SkierowaniaModel.h"

#include "platform/ZnacznikiKomorek.h"

using namespace ZnacznikiKomorek;

namespace {

QString tekstDaty(const QDate &data)
{
    // Day-month-year, the same form used by the shown and hidden date columns.
    return data.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace

SkierowaniaModel::SkierowaniaModel(QObject *parent)
    : WierszeEDokumentow(KomorkiEDokumentow::Siatka::Skierowania,
                         {QStringLiteral("Data"),
                          QStringLiteral("Nazwa"),
                          QStringLiteral("Refund."),
                          QStringLiteral("Status"),
                          QStringLiteral("PIN")},
                         LiczbaKolumn, parent)
{}

QString SkierowaniaModel::Komorka(const Wiersz &w, int kolumna)
{
    switch (kolumna) {
    case KolumnaData:
        return tekstDaty(w.data) + NowaLinia + Tekst(w.dzien);
    case KolumnaNazwa:
        return Tekst(w.tytul) + NowaLinia + Pogrubiony(w.kod);
    case KolumnaRefundacja:
        return Tekst(w.nfz);
    case KolumnaStatus:
        // The document numbers are added on a second line only for a row whose last send may have
        // been taken and that has numbers.
        return Tekst(KomorkiEDokumentow::TekstStatusu(w.status, w.niepewny, w.wInnymProgramie, w.niesprawdzony))
               + (w.niepewny && !w.numery.isEmpty() ? NowaLinia + Tekst(w.numery) : QString());
    case KolumnaPin:
        // Only the first four characters of the PIN are shown, escaped like the other stored
        // values.
        return Tekst(w.pin.left(4));
    case KolumnaDataUkryta:
        return tekstDaty(w.data);
    case KolumnaKlucz:
        // The key goes out unescaped because this hidden column is not drawn as markup.
        return w.klucz;
    case KolumnaDataAnulowania:
        return tekstDaty(w.dataAnulowania);
    default:
        return QString();
    }
}
