/*
 * Sorts the marked e-documents around the TrwajaceWysylki pickup and words those that refuse a
 * delete. PoOdbiorze reads twice with the pickup between and files each row of the second read
 * into one Podzial list. Odmowa and Lista then format those lists.
 */
#include "registers/OznaczoneDokumenty.h"

#include <QStringList>

namespace {

// Builds one line. For example, a cancelled referral named N with number 12 and patient P gives
// "E-skierowanie: N (numer: 12) - anulowanie, pacjent: P". An empty number or patient leaves its
// part out.
QString dokument(const OznaczoneDokumenty::Wiersz &w, bool zPacjentem)
{
    return (w.skierowanie ? QStringLiteral("E-skierowanie: ") : QStringLiteral("E-recepta: ")) + w.nazwa
           + (w.numer.isEmpty() ? QString() : QStringLiteral(" (numer: ") + w.numer + QLatin1Char(')'))
           + (w.anulowanie ? QStringLiteral(" - anulowanie") : QString())
           + (zPacjentem && !w.pacjent.isEmpty() ? QStringLiteral(", pacjent: ") + w.pacjent : QString());
}

} // namespace

const QString OznaczoneDokumenty::kOdbiorWInnymFolderze =
    QStringLiteral("Wysyłkę lub anulowanie dokumentów wymienionych poniżej rozpoczął program z innym folderem wymiany "
                   "z programem Vesperin (na innym komputerze albo koncie użytkownika). Platforma mogła je przyjąć, a "
                   "wynik tej wysyłki odbierze i zapisze w bazie danych tylko tamten program - uruchom go i poczekaj, "
                   "aż odbierze wynik:");

const QString OznaczoneDokumenty::kNiesprawdzone =
    QStringLiteral("Nie można sprawdzić, czy wysyłka lub anulowanie dokumentów wymienionych poniżej, rozpoczęte przez "
                   "inny program korzystający z tej samej bazy danych, jeszcze trwa - tamten program może je właśnie "
                   "wysyłać:");

QSet<QString> OznaczoneDokumenty::Podzial::OznaczeniaNiepewnych() const
{
    QSet<QString> oznaczenia;
    for (const Wiersz &w : niepewne)
        oznaczenia << w.oznaczenie;
    return oznaczenia;
}

Rezultat<OznaczoneDokumenty::Podzial>
OznaczoneDokumenty::PoOdbiorze(TDataModuleFak &dm, const std::function<Rezultat<QList<Wiersz>>()> &odczyt,
                               const Komunikat &komunikat)
{
    // A failed read ends the split with that failure, whether it comes before or after the pickup.
    const Rezultat<QList<Wiersz>> przedOdbiorem = odczyt();
    if (!przedOdbiorem)
        return przedOdbiorem.niepowodzenie();
    QSet<QString> wczesniejsze;
    for (const Wiersz &w : *przedOdbiorem)
        wczesniejsze << w.oznaczenie;
    // With no TrwajaceWysylki set, all sets are empty. Rows found by both reads then become
    // niepewne, and rows new in the second read become wysylane.
    const Niezakonczone niezakonczone = TrwajaceWysylki ? TrwajaceWysylki(dm, komunikat) : Niezakonczone();
    const Rezultat<QList<Wiersz>> poOdbiorze = odczyt();
    if (!poOdbiorze)
        return poOdbiorze.niepowodzenie();
    Podzial podzial;
    // The checks run in order: an untestable lock wins over another folder, which wins over an
    // ended run. Whatever is left is refused as live.
    for (const Wiersz &w : *poOdbiorze) {
        if (const auto powod = niezakonczone.niesprawdzone.constFind(w.oznaczenie);
            powod != niezakonczone.niesprawdzone.cend()) {
            podzial.niesprawdzone << w;
            // Each reason is listed once, even when several documents share it.
            if (!podzial.powody.contains(*powod))
                podzial.powody << *powod;
        } else if (niezakonczone.obce.contains(w.oznaczenie)) {
            podzial.obce << w;
        } else if (wczesniejsze.contains(w.oznaczenie) && !niezakonczone.trwajace.contains(w.oznaczenie)) {
            // Only a mark that the first read already saw and that no live run holds counts as
            // left by an ended run.
            podzial.niepewne << w;
        } else {
            podzial.wysylane << w;
        }
    }
    return podzial;
}

QString OznaczoneDokumenty::Odmowa(const Podzial &podzial, const QString &wysylane, bool zPacjentem)
{
    const QString akapit = QStringLiteral("\r\n\r\n");
    QStringList tekst;
    if (!podzial.wysylane.isEmpty())
        tekst << wysylane + akapit + Lista(podzial.wysylane, zPacjentem);
    if (!podzial.niesprawdzone.isEmpty())
        tekst << kNiesprawdzone + akapit + Lista(podzial.niesprawdzone, zPacjentem) + akapit
                     + podzial.powody.join(akapit);
    if (!podzial.obce.isEmpty())
        tekst << kOdbiorWInnymFolderze + akapit + Lista(podzial.obce, zPacjentem);
    // Sections are separated by blank lines. Niepewne never appear here, so the text is empty when
    // no refusal list has rows.
    return tekst.join(akapit);
}

QString OznaczoneDokumenty::Lista(const QList<Wiersz> &wiersze, bool zPacjentem)
{
    QStringList linie;
    for (const Wiersz &w : wiersze)
        linie << dokument(w, zPacjentem);
    return linie.join(QStringLiteral("\r\n"));
}
