#include "sender/ZapisWyniku.h"
#include "sender/PlikBezpieczny.h"
#include "sender/PlikiWyniku.h"
#include "sender/RezerwaMiejsca.h"
#include "sender/WynikWymiany.h"

#include "common/IniFile.h"
#include "common/ZPowodem.h"

#include "support/PodgladSynchronizacji.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

qint64 rozmiar(const QString &sciezka)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(sciezka).constData(), &st) == 0 ? qint64(st.st_size) : -1;
}

// The room is held in two parts given back one by one; the file replaces a link planted under its name,
// and goes with its last part, with a release or with the object.
TEST(RezerwaMiejsca, HoldsItsRoomInPartsAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString notatki = dir.filePath(QStringLiteral("notatki.txt"));
    TestSupport::writeAll(notatki, "moje");
    const QString sciezka = dir.filePath(QStringLiteral(".{A}.out.rezerwa"));
    ASSERT_TRUE(QFile::link(notatki, sciezka));
    {
        RezerwaMiejsca rezerwa;
        ASSERT_TRUE(rezerwa.zajmij(sciezka, 4096, 2));
        EXPECT_EQ(rezerwa.czesci(), 2);
        EXPECT_TRUE(QFileInfo(sciezka).isFile() && !QFileInfo(sciezka).isSymLink());
        EXPECT_EQ(TestSupport::mode(sciezka), 0600);
        EXPECT_EQ(TestSupport::readAll(notatki), QByteArray("moje"));
        const qint64 calosc = rozmiar(sciezka);
        EXPECT_GE(calosc, 8192);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(sciezka).constData(), &st), 0);
        EXPECT_GE(qint64(st.st_blocks) * 512, calosc); // allocated, not sparse
        rezerwa.oddajCzesc();
        EXPECT_EQ(rezerwa.czesci(), 1);
        EXPECT_EQ(rozmiar(sciezka), calosc / 2);
        rezerwa.oddajCzesc();
        EXPECT_EQ(rezerwa.czesci(), 0);
        EXPECT_FALSE(QFileInfo::exists(sciezka));
        ASSERT_TRUE(rezerwa.zajmij(sciezka, 1, 3));
        rezerwa.zwolnij();
        EXPECT_FALSE(QFileInfo::exists(sciezka));
        ASSERT_TRUE(rezerwa.zajmij(sciezka, 1, 1));
    }
    EXPECT_FALSE(QFileInfo::exists(sciezka));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notatki.txt")});
}

// A per-file limit holds no room back from anyone: nothing is held and nothing fails. A folder that is
// not there fails.
TEST(RezerwaMiejsca, AFileSizeLimitHoldsNothingAMissingFolderFails)
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral(".r"));
    RezerwaMiejsca rezerwa;
    {
        TestSupport::LimitRozmiaruPlikow limit(4096);
        EXPECT_TRUE(rezerwa.zajmij(sciezka, 4096, 2));
    }
    EXPECT_EQ(rezerwa.czesci(), 0);
    EXPECT_FALSE(QFileInfo::exists(sciezka));
    const Rezultat<> brak = rezerwa.zajmij(dir.filePath(QStringLiteral("nie-ma/.r")), 4096, 2);
    ASSERT_FALSE(brak);
    EXPECT_TRUE(brak.blad().startsWith(
        QStringLiteral("Nie można zarezerwować miejsca w folderze %1: ").arg(dir.filePath(QStringLiteral("nie-ma")))))
        << brak.blad().toStdString();
}

// The reserve's name is hidden, beside the result, and no request's own name.
TEST(RezerwaMiejsca, TheReserveIsNeverARequestOrItsResult)
{
    for (const char *nazwa : {"{A}.txt", "a", ".a", "..a.rezerwa", ".a.out.rezerwa", "a.out", ".{A}.out.rezerwa"}) {
        const QString zapytanie = QStringLiteral("/f/") + QString::fromLatin1(nazwa);
        const QString rezerwa = PlikiWyniku::sciezkaRezerwy(zapytanie);
        EXPECT_NE(rezerwa, zapytanie) << nazwa;
        EXPECT_NE(rezerwa, PlikiWyniku::sciezkaWyniku(zapytanie)) << nazwa;
        EXPECT_TRUE(QFileInfo(rezerwa).fileName().startsWith(QLatin1Char('.'))) << nazwa;
        EXPECT_EQ(QFileInfo(rezerwa).path(), QStringLiteral("/f")) << nazwa;
    }
    EXPECT_EQ(PlikiWyniku::sciezkaRezerwy(QStringLiteral("/f/{A}.txt")), QStringLiteral("/f/.{A}.out.rezerwa"));
}

// A lasting write syncs its data before the rename and the folder after it, so neither the bytes nor the
// new name can be lost; a placeholder waits for neither.
TEST(PlikBezpieczny, ALastingWriteSyncsTheFileThenTheFolder)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("{A}.out"));
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    {
        PodgladSynchronizacji dysk;
        ASSERT_TRUE(PlikBezpieczny::zapisz(plik, "wynik"));
        const QList<PodgladSynchronizacji::Plik> pliki = dysk.pliki();
        ASSERT_EQ(pliki.size(), 2);
        EXPECT_EQ(QFileInfo(pliki.at(0).sciezka).path(), folder);
        EXPECT_EQ(pliki.at(0).rozmiar, 5);
        EXPECT_EQ(pliki.at(1).sciezka, folder);
    }
    PodgladSynchronizacji dysk;
    ASSERT_TRUE(PlikBezpieczny::zapisz(plik, "INIT", PlikBezpieczny::Trwalosc::Zastepczy));
    EXPECT_TRUE(dysk.pliki().isEmpty());
}

WynikWymiany przyjety()
{
    WynikWymiany w;
    w.wyczyscSloty();
    w.Status = QStringLiteral("OK");
    w.KluczPakietuRecept = QStringLiteral("KLUCZ-P");
    w.KodPakietuRecept = QStringLiteral("4321");
    w.liczbaDokumentow = 2;
    w.slot(1).KluczRecepty = QStringLiteral("K1");
    w.slot(2).KluczRecepty = QStringLiteral("K2");
    return w;
}

QString wartosc(const QString &plik, const QString &klucz)
{
    IniFile ini(plik);
    return ini.load() ? ini.readString(QStringLiteral("Answer"), klucz) : QString();
}

QString informacje(const QString &plik)
{
    QString tekst;
    for (int k = 1; k <= wartosc(plik, QStringLiteral("Informacje_num")).toInt(); ++k) {
        tekst += wartosc(plik, QStringLiteral("Informacje_%1").arg(k));
    }
    return tekst.replace(QStringLiteral("#$#"), QStringLiteral("\r\n"));
}

// A result too long for its room loses the middle of its texts, never a key; the copies that could not be
// kept, told at the diagnostic text's end, stay.
TEST(PlikiWyniku, TheShortFormKeepsTheKeysWhole)
{
    const QString kopia = QStringLiteral("\r\nNie można zapisać pliku /f/recepta_valid.xml: brak miejsca");
    const struct {
        const char *nazwa;
        QString informacje;
        QString komunikat;
        bool utf8;
    } przypadki[] = {
        {"short already", QStringLiteral("R1\r\nuwaga"), QStringLiteral("Pakiet zapisany"), false},
        {"long rule list", QStringLiteral("R -> OSTRZEZENIE\r\n").repeated(2000) + kopia, QStringLiteral("k"), false},
        {"long Polish texts in UTF-8",
         QStringLiteral("żółć\r\n").repeated(3000) + kopia,
         QStringLiteral("źdźbło").repeated(1000),
         true},
    };
    QTemporaryDir dir;
    const QString zapytanie = dir.filePath(QStringLiteral("{A}.txt"));
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        WynikWymiany w = przyjety();
        w.Informacje = p.informacje;
        w.Komunikat = p.komunikat;
        const QByteArray krotki = PlikiWyniku::trescZwiezla(w, QStringLiteral("5.3.3.0"), p.utf8, 4096);
        const QByteArray caly = PlikiWyniku::tresc(w, QStringLiteral("5.3.3.0"), p.utf8);
        EXPECT_LE(krotki.size(), 4096);
        ASSERT_TRUE(TestSupport::writeAll(PlikiWyniku::sciezkaWyniku(zapytanie), krotki));
        const QString plik = PlikiWyniku::sciezkaWyniku(zapytanie);
        EXPECT_EQ(wartosc(plik, QStringLiteral("KluczPakietuRecept")), QStringLiteral("KLUCZ-P"));
        EXPECT_EQ(wartosc(plik, QStringLiteral("KodPakietuRecept")), QStringLiteral("4321"));
        const QString opis = informacje(plik);
        if (caly.size() <= 4096) {
            EXPECT_EQ(krotki, caly);
            continue;
        }
        EXPECT_TRUE(opis.startsWith(p.informacje.left(20))) << opis.left(40).toStdString();
        EXPECT_TRUE(opis.contains(PlikiWyniku::kSkrot));
        EXPECT_TRUE(opis.endsWith(kopia)) << opis.right(80).toStdString();
        EXPECT_LE(wartosc(plik, QStringLiteral("Komunikat")).size(), p.komunikat.size());
    }
}

// The stages of a client run's result file under a file-size limit: once the placeholder is marked, it
// (or what was written once the answer was read) stays when the final result does not fit, and the keys
// line ends the failure; before the mark (room held or not) no result stays.
TEST(ZapisWyniku, AResultThatCannotBeWrittenLeavesTheMarkedOneAndNamesTheKeys)
{
    const QString linia = QStringLiteral(
        "Nie zapisano wyniku wysyłki przyjętej przez P1! Klucz: KLUCZ-P, kod dostępu: 4321, klucze recept: 1=K1, "
        "2=K2");
    enum class Etap { Zastepczy, Zarezerwowany, Oznaczony, PoOdpowiedzi };
    const struct {
        const char *nazwa;
        Etap etap;
        WynikWymiany wynik;
        QString status; // of the result that stays; empty: none stays
        QString koniecBledu;
    } przypadki[] = {
        {"written after the answer", Etap::PoOdpowiedzi, przyjety(), QStringLiteral("OK"), linia},
        {"marked placeholder only", Etap::Oznaczony, przyjety(), QStringLiteral("INIT"), linia},
        {"marked, no keys to name", Etap::Oznaczony, WynikWymiany{}, QStringLiteral("INIT"), QString()},
        {"room held, never connected", Etap::Zarezerwowany, WynikWymiany{}, QString(), QString()},
        {"nothing sent", Etap::Zastepczy, WynikWymiany{}, QString(), QString()},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QTemporaryDir dir;
        const QString zapytanie = dir.filePath(QStringLiteral("{A}.txt"));
        const QString plik = PlikiWyniku::sciezkaWyniku(zapytanie);
        ZapisWyniku zapis(QStringLiteral("5.3.3.0"));
        zapis.ustawCel(zapytanie, false);
        ASSERT_TRUE(zapis.zapiszZastepczy(WynikWymiany{}));
        EXPECT_EQ(wartosc(plik, QStringLiteral("Wysylanie")), QString());
        if (p.etap != Etap::Zastepczy) {
            ASSERT_TRUE(zapis.zarezerwuj());
        }
        if (p.etap == Etap::Oznaczony || p.etap == Etap::PoOdpowiedzi) {
            ASSERT_TRUE(zapis.oznacz(WynikWymiany{}));
            EXPECT_EQ(wartosc(plik, QStringLiteral("Status")), QStringLiteral("INIT"));
            EXPECT_EQ(wartosc(plik, QStringLiteral("Wysylanie")), QStringLiteral("Tak"));
        }
        if (p.etap == Etap::PoOdpowiedzi) {
            ASSERT_TRUE(zapis.zapiszPoOdpowiedzi(p.wynik));
        }
        // The final result, its copies named, is longer than any file may be now.
        WynikWymiany koncowy = p.wynik;
        koncowy.Informacje = QStringLiteral("Nie można zapisać pliku /f/recepta_valid.xml: brak miejsca");
        Rezultat<> zapisany;
        {
            TestSupport::LimitRozmiaruPlikow limit(200);
            zapisany = zapis.zapiszKoncowy(koncowy);
        }
        ASSERT_FALSE(zapisany);
        EXPECT_TRUE(zapisany.blad().startsWith(QStringLiteral("Nie można zapisać pliku %1: ").arg(plik)))
            << zapisany.blad().toStdString();
        EXPECT_EQ(zapisany.blad().endsWith(QLatin1Char('\n') + linia), !p.koniecBledu.isEmpty())
            << zapisany.blad().toStdString();
        EXPECT_EQ(wartosc(plik, QStringLiteral("Status")), p.status);
        if (p.etap == Etap::PoOdpowiedzi) {
            EXPECT_EQ(wartosc(plik, QStringLiteral("KluczPakietuRecept")), QStringLiteral("KLUCZ-P"));
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  p.status.isEmpty() ? QStringList() : QStringList{QStringLiteral("{A}.out")});
    }
}

// A result written short says in its problem text that the platform's warnings could not be kept, why, and
// where the raw answer is when it was kept; after a failure's own text. A whole result says nothing of it.
TEST(ZapisWyniku, AShortResultSaysWhatItLeftOutAndWhy)
{
    const QString ostrzezenia = QStringLiteral("R -> OSTRZEZENIE\r\nuwaga\r\n").repeated(1000);
    const struct {
        const char *nazwa;
        QString status;
        QString informacje;
        bool odpowiedzZachowana;
        bool skrocony;
    } przypadki[] = {
        {"whole result", QStringLiteral("OK"), QStringLiteral("R -> OSTRZEZENIE"), true, false},
        {"short, raw answer not kept", QStringLiteral("OK"), ostrzezenia, false, true},
        {"short, raw answer kept", QStringLiteral("OK"), ostrzezenia, true, true},
        {"short failure", QStringLiteral("ERROR"), ostrzezenia, false, true},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QTemporaryDir dir;
        const QString zapytanie = dir.filePath(QStringLiteral("{A}.txt"));
        const QString plik = PlikiWyniku::sciezkaWyniku(zapytanie);
        ZapisWyniku zapis(QStringLiteral("5.3.3.0"));
        zapis.ustawCel(zapytanie, false);
        ASSERT_TRUE(zapis.zapiszZastepczy(WynikWymiany{}));
        if (p.odpowiedzZachowana) {
            zapis.zachowanoOdpowiedz();
        }
        WynikWymiany wynik = przyjety();
        wynik.Status = p.status;
        wynik.StatusInfo = p.status == QLatin1String("OK") ? QString() : QStringLiteral("Blad [x]");
        wynik.Informacje = p.informacje;
        Rezultat<> zapisany;
        {
            TestSupport::LimitRozmiaruPlikow limit(ZapisWyniku::kRozmiarZwiezly);
            zapisany = zapis.zapiszKoncowy(wynik);
        }
        ASSERT_TRUE(zapisany) << zapisany.blad().toStdString();
        EXPECT_EQ(wartosc(plik, QStringLiteral("KluczPakietuRecept")), QStringLiteral("KLUCZ-P"));
        EXPECT_EQ(wartosc(plik, QStringLiteral("KodPakietuRecept")), QStringLiteral("4321"));
        // Line by line: the file writes every line break as "#$#".
        QString uwaga;
        if (p.skrocony) {
            uwaga = ZPowodem(ZapisWyniku::kSkroconyWynik,
                             QStringLiteral("Nie można zapisać pliku %1: Plik zbyt duży").arg(plik));
            if (p.odpowiedzZachowana) {
                uwaga += QLatin1Char('\n')
                         + ZapisWyniku::kOdpowiedzWPliku.arg(PlikiWyniku::sciezkaOdpowiedzi(zapytanie));
            }
        }
        const QString oczekiwane = wynik.StatusInfo.isEmpty() || uwaga.isEmpty()
                                       ? wynik.StatusInfo + uwaga
                                       : wynik.StatusInfo + QLatin1Char('\n') + uwaga;
        EXPECT_EQ(wartosc(plik, QStringLiteral("StatusInfo")).replace(QStringLiteral("#$#"), QStringLiteral("\n")),
                  oczekiwane);
    }
}

// The whole result written once the answer was read stays when the final result is the same: a second copy
// that does not fit beside it never replaces it with the short form.
TEST(ZapisWyniku, AWholeResultOnDiskIsNotCutByTheSameFinalOne)
{
    QTemporaryDir dir;
    const QString zapytanie = dir.filePath(QStringLiteral("{A}.txt"));
    const QString plik = PlikiWyniku::sciezkaWyniku(zapytanie);
    ZapisWyniku zapis(QStringLiteral("5.3.3.0"));
    zapis.ustawCel(zapytanie, false);
    ASSERT_TRUE(zapis.zapiszZastepczy(WynikWymiany{}));
    ASSERT_TRUE(zapis.zarezerwuj());
    ASSERT_TRUE(zapis.oznacz(WynikWymiany{}));
    WynikWymiany wynik = przyjety();
    wynik.Informacje = QStringLiteral("R -> OSTRZEZENIE\r\nuwaga\r\n").repeated(1000);
    ASSERT_TRUE(zapis.zapiszPoOdpowiedzi(wynik));
    const QByteArray caly = TestSupport::readAll(plik);
    Rezultat<> zapisany;
    {
        TestSupport::LimitRozmiaruPlikow limit(ZapisWyniku::kRozmiarZwiezly);
        zapisany = zapis.zapiszKoncowy(wynik);
    }
    EXPECT_TRUE(zapisany) << zapisany.blad().toStdString();
    EXPECT_EQ(TestSupport::readAll(plik), caly);
    EXPECT_EQ(wartosc(plik, QStringLiteral("StatusInfo")), QString());
}

// The mark cannot be written: the room held goes back, nothing may be sent, and the unmarked placeholder
// stays for the final result to replace.
TEST(ZapisWyniku, AMarkThatCannotBeWrittenHoldsNothing)
{
    QTemporaryDir dir;
    const QString zapytanie = dir.filePath(QStringLiteral("{A}.txt"));
    ZapisWyniku zapis(QStringLiteral("5.3.3.0"));
    zapis.ustawCel(zapytanie, false);
    ASSERT_TRUE(zapis.zapiszZastepczy(WynikWymiany{}));
    ASSERT_TRUE(zapis.zarezerwuj());
    Rezultat<> oznaczony;
    {
        TestSupport::LimitRozmiaruPlikow limit(10);
        oznaczony = zapis.oznacz(WynikWymiany{});
    }
    EXPECT_FALSE(oznaczony);
    EXPECT_EQ(wartosc(PlikiWyniku::sciezkaWyniku(zapytanie), QStringLiteral("Wysylanie")), QString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("{A}.out")});
}

} // namespace
