#include "registers/EksportCSV.h"

#include "common/AtomicFile.h"
#include "common/Cp1250.h"
#include "data/KomunikatBazy.h"
#include "data/LiniaCSV.h"
#include "data/PacjenciRejestr.h"
#include "data/Zapytanie.h"

namespace {

QString wCudzyslowie(const QString &tekst)
{
    QString wynik = tekst;
    wynik.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + wynik + QLatin1Char('"');
}

QString tekstPola(const Zapytanie &q, int kolumna)
{
    const QString nazwa = q.nazwaKolumny(kolumna);
    if (nazwa == QLatin1String("proF") || nazwa == QLatin1String("proA"))
        return q.wartosc(kolumna).toBool() ? QStringLiteral("TAK") : QStringLiteral("NIE");
    return LiniaCSV::DoArkusza(q.wartosc(kolumna).toString());
}

} // namespace

const QStringList &EksportCSV::Wpisy()
{
    static const QStringList wpisy = {QStringLiteral("Plik CSV  (ANSI, średnik) Excel Format"),
                                      QStringLiteral("Plik CSV  (ANSI, przecinek)"),
                                      QStringLiteral("Plik CSV  (UTF-8, średnik)"),
                                      QStringLiteral("Plik CSV  (UTF-8, przecinek)")};
    return wpisy;
}

QChar EksportCSV::Separator(int wpis)
{
    return wpis % 2 == 0 ? QLatin1Char(';') : QLatin1Char(',');
}

bool EksportCSV::Utf8(int wpis)
{
    return wpis >= 2;
}

const QString &EksportCSV::KomunikatZnakow()
{
    static const QString tekst = QStringLiteral("Niektórych znaków nie można zapisać w wybranym kodowaniu");
    return tekst;
}

Rezultat<EksportCSV::Plik> EksportCSV::Tresc(const PacjenciRejestr &rejestr, int wpis)
{
    const QChar sep = Separator(wpis);
    const QString koniec = QStringLiteral("\r\n");
    QString tekst;
    int lp = 0;
    const Rezultat<> odczyt = rejestr.przejdzWszystkie([&](const Zapytanie &q) {
        if (lp == 0) {
            tekst += wCudzyslowie(QStringLiteral("LP"));
            for (int k = 0; k < q.liczbaKolumn(); ++k)
                if (q.nazwaKolumny(k) != QLatin1String("idp"))
                    tekst += sep + wCudzyslowie(q.nazwaKolumny(k));
            tekst += koniec;
        }
        tekst += wCudzyslowie(QString::number(++lp));
        for (int k = 0; k < q.liczbaKolumn(); ++k)
            if (q.nazwaKolumny(k) != QLatin1String("idp"))
                tekst += sep + wCudzyslowie(tekstPola(q, k));
        tekst += koniec;
        return true;
    });
    if (!odczyt)
        return Rezultat<Plik>::Blad(KomunikatBleduBazy(odczyt.blad()));
    return Plik{Utf8(wpis) ? tekst.toUtf8() : Cp1250::encode(tekst), !Utf8(wpis) && !Cp1250::fits(tekst)};
}

Rezultat<EksportCSV::Plik> EksportCSV::Zapisz(const PacjenciRejestr &rejestr, const QString &plik, int wpis)
{
    Rezultat<Plik> tresc = Tresc(rejestr, wpis);
    if (!tresc)
        return tresc;
    if (const Rezultat<> zapisany = AtomicFile::write(plik, tresc->tresc, AtomicFile::Mode::Private); !zapisany)
        return Rezultat<Plik>::Blad(zapisany.blad());
    return tresc;
}
