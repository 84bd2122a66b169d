#include "registers/EksportCSV.h"

#include "common/AtomicFile.h"
#include "common/Cp1250.h"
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

bool EksportCSV::Tresc(const PacjenciRejestr &rejestr, int wpis, QByteArray &tresc, QString &blad, bool *zastapiono)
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
    blad = odczyt.blad();
    const bool ok = odczyt.ok();
    if (!ok)
        return false;
    tresc = Utf8(wpis) ? tekst.toUtf8() : Cp1250::encode(tekst);
    if (zastapiono)
        *zastapiono = !Utf8(wpis) && !Cp1250::fits(tekst);
    return true;
}

bool EksportCSV::Zapisz(const PacjenciRejestr &rejestr, const QString &plik, int wpis, QString &blad, bool *zastapiono)
{
    QByteArray tresc;
    if (!Tresc(rejestr, wpis, tresc, blad, zastapiono))
        return false;
    const Rezultat<> zapisany = AtomicFile::write(plik, tresc, AtomicFile::Mode::Private);
    blad = zapisany.blad();
    return zapisany.ok();
}
