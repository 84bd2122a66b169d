/*
 * Tests the exchange with the sender program: a request is built from a profile and a patient,
 * checked, saved as a private cp1250 or UTF-8 file, handed to the sender with its passwords on
 * standard input, and the sender's result is read and turned into error rows. Each test gets a
 * fresh temporary folder set up as the program's folders, with a test sender installed there; some
 * tests replace it with a small shell script whose ending is chosen per case. Files staged in the
 * program folder (wynik.out, odpP1.txt, bledy.txt, awaria) give the test sender what to hand back,
 * as the cases show. After a run the tests use plikiWymiany to check that the request folder is
 * empty, or holds only the raw answer where that is meant to stay. The usual order is build, save,
 * run, read the result, then clean up with PlikiPrzebiegu::Sprzataj or SprzatajPoBledzie.
 */
#include "edocs/WymianaZNadawca.h"

#include "common/BladSystemu.h"
#include "common/Cp1250.h"
#include "common/KluczeWysylki.h"
#include "common/PlikiWymiany.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "edocs/PlikiPrzebiegu.h"
#include "support/FolderProgramuTestowy.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <fcntl.h>

namespace {

using Wynik = WymianaZNadawca::Wynik;

// A result with its texts only: no keys and no documents.
Wynik wynikZ(QString wersja, QString status, QString statusInfo, QString komunikat, QString opis)
{
    // Default-constructed, so the key fields such as KluczPakietuRecept keep their defaults; the
    // tests compare only the five texts set here.
    Wynik w;
    w.Wersja = std::move(wersja);
    w.Status = std::move(status);
    w.StatusInfo = std::move(statusInfo);
    w.Komunikat = std::move(komunikat);
    w.Opis = std::move(opis);
    return w;
}

// Owner, group and other bits; the "User" bits depend on who runs the test.
constexpr int kBityDostepu = 0x7077;

// CR LF lines: a register number, issuer type 1 and the certificate path, then three password
// lines. The saved request leaves the passwords out, and they reach the sender's input in this
// order, as the run test checks.
const QString kProfil = QStringLiteral("nrKsiegiRejestrowejNumer=000000012345\r\n"
                                       "_TypWystawcyDokumentu=1\r\n"
                                       "_CertUser=/certy/user.p12\r\n"
                                       "_CertTLSPass=tls-1\r\n"
                                       "_CertWSSPass=wss-2\r\n"
                                       "_CertUserPass=usr-3\r\n");

// Passes every check: an 11-digit PESEL, no other document, no birth date or sex of its own, and
// an NFZ branch text that starts with its two-digit code, which the request keeps alone as 05.
_PacjentInfo dobryPacjent()
{
    _PacjentInfo p;
    p.idp = 7;
    p.pesel = QStringLiteral("44051401359");
    p.imie = QStringLiteral("Jan");
    p.nazwisko = QStringLiteral("Kowalski");
    p.kod = QStringLiteral("00-001");
    p.miejscowosc = QStringLiteral("Łódź");
    p.ulica = QStringLiteral("Długa");
    p.numerDomu = QStringLiteral("5");
    p.mumerMieszkania = QStringLiteral("2");
    p.oddzialNFZ = QStringLiteral("05 Łódzki");
    return p;
}

// Issuer with id 1 whose e-prescription data is the given profile text; tests edit that text to
// drop or change lines.
_ReceptaWystawcaInfo profil(const QString &ereceptadane = kProfil)
{
    _ReceptaWystawcaInfo w;
    w.ids = 1;
    w.ereceptadane = ereceptadane;
    return w;
}

class WymianaZNadawcaTest : public ::testing::Test
{
protected:
    // A separate temporary folder per test means files staged or left by one test never reach
    // another; the version set here comes back as the first failure row.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(TestSupport::UstawFolderyProgramu(m_dir.path()));
        gKonfiguracja.Foldery.WersjaProgramu = QStringLiteral("5.3.3.0");
        // Installs the default test sender; tests that need a particular ending replace it through
        // the overload below.
        zainstalujNadawce();
    }

    // A failed ASSERT here is a fatal failure, so gtest skips the test body after SetUp.
    void zainstalujNadawce() { ASSERT_TRUE(TestSupport::WstawNadawceTestowego()); }
    // A sender that reads the passwords on its input to their end, so their writer meets no closed pipe, then
    // runs the shell's commands given.
    void zainstalujNadawce(const QByteArray &polecenia) const
    {
        // The script drains its input before the given commands, so the program writing the
        // passwords can finish its write; a one-line command such as exit 1 then decides how the
        // script ends.
        ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("Vesperin")),
                                          QByteArray("#!/bin/sh\ncat > /dev/null\n") + polecenia + "\n"));
        // Owner read, write and execute only; without the execute bit the run fails as a missing
        // sender, as the not-executable case shows.
        ASSERT_TRUE(QFile::setPermissions(prog(QStringLiteral("Vesperin")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // FolderProgramu is joined with no separator, so it must already end in one.
    QString prog(const QString &nazwa) const { return gKonfiguracja.Foldery.FolderProgramu + nazwa; }
    // Reads, as UTF-8, a file the test sender left in the program folder, such as its recorded
    // arguments or input.
    QString zapis(const QString &nazwa) const { return QString::fromUtf8(TestSupport::readAll(prog(nazwa))); }
    void odpowiedz(const QString &wynik) const
    {
        // Stages wynik.out, the text the test sender gives back as its result on the next run.
        TestSupport::writeAll(prog(QStringLiteral("wynik.out")), wynik.toUtf8());
    }
    QStringList plikiWymiany() const
    {
        // Lists files only, hidden ones too, so a dot file would be listed but a leftover folder
        // would not; an empty list means the run left nothing behind.
        return QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList(QDir::Files | QDir::Hidden);
    }

    // Patient block and both profile checks; gives the request list.
    NameValueList zbudujZapytanie(WymianaZNadawca &wymiana)
    {
        // Holds every profile line, passwords included, as the first test's comparison with
        // kProfil shows; ZapiszZapytanie leaves the passwords out when saving.
        NameValueList zapytanie = wymiana.PoczatekZapytania();
        QStringList komunikaty;
        QString komunikat;
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void and this helper returns the list.
        EXPECT_TRUE(wymiana.DodajDanePacjenta(zapytanie, &komunikaty)) << komunikaty.join(u'|').toStdString();
        EXPECT_TRUE(WymianaZNadawca::SprawdzProfil(zapytanie, true, &komunikat));
        // Marks the request as a send rather than a verification; the unknown-result test tells
        // the operation apart by this switch.
        zapytanie.append(QStringLiteral("weryfikacja"), QStringLiteral("Nie"));
        return zapytanie;
    }

    // The profile's lines with these switch lines after them, saved; gives the request path.
    QString zapiszZPrzelacznikami(WymianaZNadawca &wymiana, const QStringList &przelaczniki)
    {
        // No patient block and no checks: only the switch lines decide which operation the failure
        // texts describe.
        NameValueList zapytanie = wymiana.PoczatekZapytania();
        for (const QString &linia : przelaczniki) {
            zapytanie.appendLine(linia);
        }
        return WartoscRezultatu(wymiana.ZapiszZapytanie(zapytanie));
    }

    // The request list saved; gives the request path.
    QString zapiszZapytanie(WymianaZNadawca &wymiana)
    {
        return WartoscRezultatu(wymiana.ZapiszZapytanie(zbudujZapytanie(wymiana)));
    }

    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed, and the
    // program's folders go with it.
    QTemporaryDir m_dir;
};

// One failing patient case: its trace name, the change made to a good patient, and the exact
// messages expected, in order.
struct PrzypadekPacjenta {
    const char *nazwa;
    std::function<void(_PacjentInfo &)> zmien;
    QStringList komunikaty;
};

TEST_F(WymianaZNadawcaTest, FailingPatientChecksGiveTheirMessagesInOrderAndAddNothing)
{
    const QString peselZly =
        QStringLiteral("Dla pacjenta nie podano prawidłowego numeru PESEL lub nie podano innego identyfikatora!");
    const QString dataPusta = QStringLiteral("Wypełnij datę urodzenia pacjenta!");
    // A patient with no PESEL but a complete other document, birth date and sex; the cases below
    // each break one of these.
    auto zDokumentem = [](_PacjentInfo &p) {
        p.pesel.clear();
        p.inny_dokument_typ = 5;
        p.inny_dokument_panstwo = QStringLiteral("NIEMCY");
        p.inny_dokument_numer = QStringLiteral("C01X00T47");
        p.data_ur = QStringLiteral("01-02-1990");
        p.plec = QStringLiteral("M");
    };
    const std::vector<PrzypadekPacjenta> przypadki = {
        {"no PESEL, no document", [](_PacjentInfo &p) { p.pesel.clear(); }, {peselZly}},
        {"short PESEL, incomplete document",
         [](_PacjentInfo &p) {
             // Ten digits, one short of a PESEL; a document type alone, with no country or number,
             // does not make up for it, so the PESEL message comes.
             p.pesel = QStringLiteral("4405140135");
             p.inny_dokument_typ = 5;
         },
         {peselZly}},
        {"no birth date",
         [&](_PacjentInfo &p) {
             zDokumentem(p);
             p.data_ur.clear();
         },
         {dataPusta}},
        {"malformed birth date",
         [&](_PacjentInfo &p) {
             zDokumentem(p);
             // 31 February does not exist, so the format message comes first and the empty-date
             // message follows: two messages for one field.
             p.data_ur = QStringLiteral("31-02-1990");
         },
         {QStringLiteral("Data urodzenia pacjenta [31-02-1990] ma niepoprawny format lub została źle podana."),
          dataPusta}},
        {"no sex",
         [&](_PacjentInfo &p) {
             zDokumentem(p);
             p.plec.clear();
         },
         {QStringLiteral("Wypełnij poprawnie płeć pacjenta!")}},
        {"no town",
         [](_PacjentInfo &p) { p.miejscowosc.clear(); },
         {QStringLiteral("Wypełnij Adres pacjenta [Miejscowość]!")}},
        {"bad NFZ branch",
         [](_PacjentInfo &p) { p.oddzialNFZ = QStringLiteral("X"); },
         {QStringLiteral("Dla pacjenta nie poddano prawidłowego oddziału NFZ] (popraw dane pacjenta)!\r\n\r\nUwaga! "
                         "Dla obcokrajowców lub osób z UE wpisz oddział NFZ ze względu na adres przebywania")}},
    };
    for (const PrzypadekPacjenta &przypadek : przypadki) {
        SCOPED_TRACE(przypadek.nazwa);
        _PacjentInfo pacjent = dobryPacjent();
        przypadek.zmien(pacjent);
        WymianaZNadawca wymiana(pacjent, profil(), gKonfiguracja.Foldery);
        NameValueList zapytanie = wymiana.PoczatekZapytania();
        QStringList komunikaty;
        // A failed check returns false and, as the next two lines check, adds nothing; the request
        // still equals the bare profile.
        EXPECT_FALSE(wymiana.DodajDanePacjenta(zapytanie, &komunikaty));
        EXPECT_EQ(komunikaty, przypadek.komunikaty);
        EXPECT_EQ(zapytanie.text(), NameValueList(kProfil).text());
    }
    // Checking alone never creates the request folder; only saving does.
    EXPECT_FALSE(QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).exists());
}

TEST_F(WymianaZNadawcaTest, ProfileChecksNeedTheRegisterNumberAndForAnEntityItsUnit)
{
    const QString bezNumeru = QStringLiteral("W ustawieniach profilu nie podanu numeru działalności w ramach wpisu "
                                             "do rejestru.\r\nPopraw dane w ustawieniach profilu!");
    const QString bezJednostki = QStringLiteral("W ustawieniach profilu nie podanu nazwy jednostki lub komórki w "
                                                "ramach podmiotu.\r\nPopraw dane w ustawieniach profilu!");
    struct Przypadek {
        QString profil;
        bool obie;
        QString komunikat;
    };
    // With obie true, type 1 needs the register number, while types 2 and 3, and a profile with no
    // type at all, need the unit name. With obie false the number is not required: the type 3 and
    // type 2 rows have no number, and the first fails only on the unit while the second passes
    // with one.
    const std::vector<Przypadek> przypadki = {
        {QStringLiteral("_TypWystawcyDokumentu=1"), true, bezNumeru},
        {QStringLiteral("nrKsiegiRejestrowejNumer=1\r\n_TypWystawcyDokumentu=2"), true, bezJednostki},
        {QStringLiteral("nrKsiegiRejestrowejNumer=1"), true, bezJednostki},
        {QStringLiteral("_TypWystawcyDokumentu=3"), false, bezJednostki},
        {QStringLiteral("nrKsiegiRejestrowejNumer=1\r\n_TypWystawcyDokumentu=1"), true, QString()},
        {QStringLiteral("_TypWystawcyDokumentu=2\r\nnazwa_podmiotu_jedn_komorka=Poradnia"), false, QString()},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.profil.toStdString());
        QString komunikat;
        // The result is true exactly when no message is set, and the message stays empty on
        // success.
        EXPECT_EQ(WymianaZNadawca::SprawdzProfil(NameValueList(p.profil), p.obie, &komunikat), p.komunikat.isEmpty());
        EXPECT_EQ(komunikat, p.komunikat);
    }
}

TEST_F(WymianaZNadawcaTest, RequestIsSavedPrivateWithoutPasswordsWhichGoToTheSendersInput)
{
    WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
    const QString sciezka = zapiszZapytanie(wymiana);
    const QFileInfo plik(sciezka);
    // Comparing absolute paths with a trailing slash checks that the request sits directly in the
    // request folder, not below it.
    EXPECT_EQ(plik.absolutePath() + QLatin1Char('/'),
              QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).absolutePath() + QLatin1Char('/'));
    // The name is a fresh upper-case GUID in braces, followed by .txt.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}\\.txt$"))
            .match(plik.fileName())
            .hasMatch());
    // Only owner read and write, since the request holds patient data; the folder itself is
    // owner-only too.
    EXPECT_EQ(plik.permissions() & kBityDostepu, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QFileInfo(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).permissions() & kBityDostepu,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The password lines are gone from the profile part. Birth date 19440514 and sex M are present
    // even though the patient sets neither, so they come from the PESEL. The town fills both the
    // post-town and town entries, and the NFZ branch keeps only its leading code.
    const QString oczekiwane = QStringLiteral("nrKsiegiRejestrowejNumer=000000012345\r\n"
                                              "_TypWystawcyDokumentu=1\r\n"
                                              "_CertUser=/certy/user.p12\r\n"
                                              "pacjent_oddzial_nfz=05\r\n"
                                              "peselPacjenta=44051401359\r\n"
                                              "pacjent_inny_dokument_typ=0\r\n"
                                              "pacjent_inny_dokument_panstwo=\r\n"
                                              "pacjent_inny_dokument_numer=\r\n"
                                              "pacjent_panstwo_kod=\r\n"
                                              "idPacjenta=7\r\n"
                                              "imie1Pacjenta=Jan\r\n"
                                              "imie2Pacjenta=\r\n"
                                              "nazwiskoPacjenta=Kowalski\r\n"
                                              "plecPacjent=M\r\n"
                                              "birthPacjent=19440514\r\n"
                                              "adrPanstwoPacjent=POLSKA\r\n"
                                              "adrKodPacjent=00-001\r\n"
                                              "adrPocztaPacjent=Łódź\r\n"
                                              "adrMscPacjent=Łódź\r\n"
                                              "adrUlicaPacjent=Długa\r\n"
                                              "adrUlicaNumerPacjent=5\r\n"
                                              "adrNumerMieszkaniaPacjent=2\r\n"
                                              "weryfikacja=Nie\r\n");
    const QByteArray zapisane = TestSupport::readAll(sciezka);
    // The file is cp1250, not UTF-8, when every character fits that code page; the next test
    // covers the other case.
    EXPECT_EQ(zapisane, Cp1250::encode(oczekiwane));
    EXPECT_TRUE(zapisane.contains("adrMscPacjent=\xA3\xF3"
                                  "d\x9F\r\n")); // "Łódź" in cp1250
    // No password key or value reaches the disk.
    EXPECT_FALSE(zapisane.contains("Pass"));
    // Stages an OK result for the run; this test checks the run's other effects.
    odpowiedz(QStringLiteral("[Answer]\r\nStatus=OK\r\n"));
    QList<bool> oknoOczekiwania;
    // Replaces the static wait-window hook with one that records every show and hide call.
    const TestSupport::ZachowanaWartosc<decltype(WymianaZNadawca::OknoOczekiwania)> okno(
        WymianaZNadawca::OknoOczekiwania, [&oknoOczekiwania](bool widoczne) { oknoOczekiwania << widoczne; });
    // Success here does not depend on a result being written, as the no-result case below shows.
    ASSERT_TRUE(Udany(wymiana.UruchomNadawce(sciezka)));
    // The window is shown once before the sender runs and hidden once afterwards, in that order.
    EXPECT_EQ(oknoOczekiwania, (QList<bool>{true, false}));
    // The test sender recorded its arguments one per line: the word client, then the request path.
    EXPECT_EQ(zapis(QStringLiteral("argumenty.txt")), QStringLiteral("client\n") + sciezka);
    // The three passwords reach the sender through standard input, in profile order with CR LF
    // line ends, rather than through the file.
    EXPECT_EQ(zapis(QStringLiteral("stdin.bin")),
              QStringLiteral("_CertTLSPass=tls-1\r\n_CertWSSPass=wss-2\r\n_CertUserPass=usr-3\r\n"));
    // The test sender saw the request's mode as 0o600, owner read and write only.
    EXPECT_EQ(zapis(QStringLiteral("tryb.txt")), QStringLiteral("0o600"));
    // A finished run removes the request itself.
    EXPECT_FALSE(QFileInfo::exists(sciezka));
}

TEST_F(WymianaZNadawcaTest, CertificatePathOutsideCp1250MakesAUtf8RequestTheSenderReadsIntact)
{
    // A Cyrillic path cannot be written in cp1250.
    const QString cyrylica = QStringLiteral("/home/Иван/user.p12");
    WymianaZNadawca wymiana(dobryPacjent(),
                            profil(QString(kProfil).replace(QStringLiteral("/certy/user.p12"), cyrylica)),
                            gKonfiguracja.Foldery);
    const QString sciezka = zapiszZapytanie(wymiana);
    // Such a request is written in UTF-8 and starts with a byte order mark.
    EXPECT_TRUE(TestSupport::readAll(sciezka).startsWith("\xEF\xBB\xBF"));
    ASSERT_TRUE(Udany(wymiana.UruchomNadawce(sciezka)));
    // The path arrives unchanged, so the encoding the file was saved in and its mark agree.
    EXPECT_EQ(zapis(QStringLiteral("CertUser.txt")), cyrylica);
    // Removes whatever the run left in the request folder.
    EXPECT_TRUE(Udany(PlikiPrzebiegu::Sprzataj(sciezka)));
}

TEST_F(WymianaZNadawcaTest, ShortPeselWithDocumentWritesTheStoredSex)
{
    _PacjentInfo pacjent = dobryPacjent();
    // A ten-digit number with a complete other document passes, and in that case the stored sex is
    // written rather than one read from the number.
    pacjent.pesel = QStringLiteral("4405140135");
    pacjent.inny_dokument_typ = 5;
    pacjent.inny_dokument_panstwo = QStringLiteral("NIEMCY");
    pacjent.inny_dokument_numer = QStringLiteral("C01X00T47");
    pacjent.data_ur = QStringLiteral("14-05-1944");
    pacjent.plec = QStringLiteral("F");
    WymianaZNadawca wymiana(pacjent, profil(), gKonfiguracja.Foldery);
    NameValueList zapytanie;
    QStringList komunikaty;
    ASSERT_TRUE(wymiana.DodajDanePacjenta(zapytanie, &komunikaty));
    EXPECT_EQ(zapytanie.value(QStringLiteral("plecPacjent")), QStringLiteral("F"));
    // The document's country is written as a code in pacjent_panstwo_kod; for the country given
    // here that code is 276.
    EXPECT_EQ(zapytanie.value(QStringLiteral("pacjent_panstwo_kod")), QStringLiteral("276"));
    // The request started empty rather than from the profile, so the count is the patient block
    // alone: the 19 entries of the saved request above, from pacjent_oddzial_nfz to
    // adrNumerMieszkaniaPacjent.
    EXPECT_EQ(zapytanie.count(), 19);
}

// A result case: its trace name, the text of the result file, and the five texts expected from it.
struct PrzypadekWyniku {
    const char *nazwa;
    QString plik;
    Wynik wynik;
};

TEST_F(WymianaZNadawcaTest, ResultValuesAreReadWithSlicesJoinedAndLineBreaksDecoded)
{
    // Absent keys give empty texts. A count that does not parse reads as no slices, so
    // Informacje_1 is ignored. Slices are read from 1 until one is missing: 1 and 2 give pq, 3 is
    // absent, so 4 is never reached and the huge count costs nothing.
    const std::vector<PrzypadekWyniku> przypadki = {
        {"INIT without slices",
         QStringLiteral("[Answer]\r\nWersja=2.1\r\nStatus=INIT\r\n"),
         wynikZ(QStringLiteral("2.1"), QStringLiteral("INIT"), {}, {}, {})},
        {"break split over slices",
         QStringLiteral("[Answer]\r\nStatus=ERROR\r\nStatusInfo=a#$#b\r\nKomunikat=k#$#l\r\nInformacje_num=2\r\n"
                        "Informacje_1=x#$\r\nInformacje_2=#y\r\n"),
         wynikZ({},
                QStringLiteral("ERROR"),
                QStringLiteral("a\r\nb"),
                QStringLiteral("k\r\nl"),
                QStringLiteral("x\r\ny"))},
        {"count that is no number",
         QStringLiteral("[Answer]\r\nStatus=ERROR\r\nInformacje_num=dwa\r\nInformacje_1=x\r\n"),
         wynikZ({}, QStringLiteral("ERROR"), {}, {}, {})},
        {"absurd count stops at the first missing slice",
         QStringLiteral(
             "[Answer]\r\nInformacje_num=2000000000\r\nInformacje_1=p\r\nInformacje_2=q\r\nInformacje_4=z\r\n"),
         wynikZ({}, {}, {}, {}, QStringLiteral("pq"))},
    };
    // CzytajWynik takes the request path and reads the result file beside it, at the path
    // SciezkaWyniku derives; the request file itself does not need to exist.
    const QString sciezka = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery) + QStringLiteral("{X}.txt");
    ASSERT_TRUE(QDir().mkpath(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)));
    for (const PrzypadekWyniku &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // toLatin1 is enough because every case is ASCII; each pass overwrites the previous result
        // file.
        ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaWyniku(sciezka), p.plik.toLatin1()));
        const Rezultat<Wynik> wynik = WymianaZNadawca::CzytajWynik(sciezka);
        ASSERT_TRUE(Udany(wynik));
        EXPECT_EQ(wynik->Wersja, p.wynik.Wersja);
        EXPECT_EQ(wynik->Status, p.wynik.Status);
        EXPECT_EQ(wynik->StatusInfo, p.wynik.StatusInfo);
        EXPECT_EQ(wynik->Komunikat, p.wynik.Komunikat);
        EXPECT_EQ(wynik->Opis, p.wynik.Opis);
    }
}

TEST_F(WymianaZNadawcaTest, DiagnosticTextOfTwentyThousandSlicesIsReadWhole)
{
    constexpr int kPlastry = 20000;
    QString plik = QStringLiteral("[Answer]\r\nStatus=ERROR\r\nStatusInfo=x\r\nKomunikat=k\r\nWersja=5.3.3.0\r\n");
    QString oczekiwany;
    for (int i = 1; i <= kPlastry; ++i) {
        // Each slice is a zero-padded six-digit number and a semicolon, repeated 70 times: 490
        // characters per slice, so 20000 slices make 9800000 characters.
        const QString plaster = QStringLiteral("%1;").arg(i, 6, 10, QLatin1Char('0')).repeated(70);
        plik += QStringLiteral("Informacje_%1=").arg(i) + plaster + QStringLiteral("\r\n");
        oczekiwany += plaster;
    }
    // A repeated key counts with its first value, as every key of the file does.
    plik += QStringLiteral("informacje_7=inny\r\nInformacje_num=%1\r\nKluczPakietuRecept=K\r\n").arg(kPlastry);
    const QString sciezka = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery) + QStringLiteral("{X}.txt");
    ASSERT_TRUE(QDir().mkpath(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)));
    ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaWyniku(sciezka), plik.toLatin1()));
    const Rezultat<Wynik> wynik = WymianaZNadawca::CzytajWynik(sciezka);
    ASSERT_TRUE(Udany(wynik));
    // Sizes are compared first so that a mismatch prints two numbers; the whole text is then
    // compared inside EXPECT_TRUE, which on failure does not print both nine-million-character
    // strings.
    EXPECT_EQ(wynik->Opis.size(), oczekiwany.size());
    EXPECT_TRUE(wynik->Opis == oczekiwany);
    // A key placed after the slices is still read.
    EXPECT_EQ(wynik->KluczPakietuRecept, QStringLiteral("K"));
}

TEST_F(WymianaZNadawcaTest, FailureRowsLeaveOutEmptyTextsAndMaskEveryPassword)
{
    // A profile with no user certificate password.
    WymianaZNadawca wymiana(dobryPacjent(),
                            profil(QString(kProfil).remove(QStringLiteral("_CertUserPass=usr-3\r\n"))),
                            gKonfiguracja.Foldery);
    const QString sciezka = zapiszZapytanie(wymiana);
    // The raw answer from the platform, which becomes the last row.
    TestSupport::writeAll(PlikiPrzebiegu::SciezkaOdpowiedzi(sciezka), "<odp>Błąd</odp>");
    const Wynik init = wynikZ(QString(), QStringLiteral("INIT"), QString(), QString(), QString());
    const QVector<WymianaZNadawca::Wiersz> wiersze =
        wymiana.WierszeBledu(sciezka, init, WymianaZNadawca::kEtykietaParametrowAnulowania, true);
    QStringList etykiety;
    for (const auto &w : wiersze) {
        etykiety << w.etykieta;
    }
    EXPECT_EQ(etykiety,
              (QStringList{QStringLiteral("Wersja programu e-Recepta"),
                           WymianaZNadawca::kEtykietaParametrowAnulowania,
                           QStringLiteral("Odpowiedź od serwera P1")}));
    EXPECT_EQ(wiersze[0].tekst, QStringLiteral("5.3.3.0"));
    const QString parametry = wiersze[1].tekst;
    // The parameters start on a new line after their label.
    EXPECT_TRUE(parametry.startsWith(QStringLiteral("\r\nnrKsiegiRejestrowejNumer=")));
    EXPECT_TRUE(parametry.contains(QStringLiteral("\r\n_CertTLSPass=xxx\r\n_CertWSSPass=xxx\r\n")));
    // Every password key is listed with the value xxx, including the user one the profile lacks,
    // which comes last after weryfikacja=Nie.
    EXPECT_TRUE(parametry.endsWith(QStringLiteral("weryfikacja=Nie\r\n_CertUserPass=xxx\r\n")));
    // No real password value appears in the rows.
    EXPECT_FALSE(parametry.contains(QStringLiteral("tls-1")));
    EXPECT_EQ(wiersze[2].tekst, QStringLiteral("<odp>Błąd</odp>"));

    // A second failure shows only its own description.
    const Wynik drugi =
        wynikZ(QStringLiteral("2.1"), QStringLiteral("ERROR"), QString(), QString(), QStringLiteral("drugi"));
    // The send label here, where the first call used the cancellation label.
    const auto wiersze2 = wymiana.WierszeBledu(sciezka, drugi, WymianaZNadawca::kEtykietaParametrowWysylki);
    ASSERT_EQ(wiersze2[0].etykieta, QStringLiteral("Opis"));
    EXPECT_EQ(wiersze2[0].tekst, QStringLiteral("drugi"));
    EXPECT_TRUE(Udany(PlikiPrzebiegu::Sprzataj(sciezka)));
}

TEST_F(WymianaZNadawcaTest, EveryPathOfTheRunLeavesNoExchangeFile)
{
    // How the sender is set up: the test one, none at all, one without the execute bit, or one
    // told to crash by the awaria file.
    enum class Nadawca { Dziala, Brak, NieWykonywalny, Awaria };
    struct Przypadek {
        const char *nazwa;
        Nadawca nadawca;
        QString wynik; // empty: no result file
        // uruchomiony: UruchomNadawce should succeed; jestWynik: CzytajWynik should then find a
        // result.
        bool uruchomiony;
        bool jestWynik;
    };
    const std::vector<Przypadek> przypadki = {
        {"OK", Nadawca::Dziala, QStringLiteral("[Answer]\r\nStatus=OK\r\n"), true, true},
        {"failure", Nadawca::Dziala, QStringLiteral("[Answer]\r\nStatus=ERROR\r\n"), true, true},
        {"no result", Nadawca::Dziala, QString(), true, false},
        {"crash", Nadawca::Awaria, QStringLiteral("[Answer]\r\nStatus=OK\r\n"), true, false},
        {"no sender", Nadawca::Brak, QString(), false, false},
        {"sender not executable", Nadawca::NieWykonywalny, QString(), false, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case starts from a program folder with none of the staged files, so nothing carries
        // over from the previous case.
        QFile::remove(prog(QStringLiteral("Vesperin")));
        QFile::remove(prog(QStringLiteral("wynik.out")));
        QFile::remove(prog(QStringLiteral("odpP1.txt")));
        QFile::remove(prog(QStringLiteral("awaria")));
        if (p.nadawca != Nadawca::Brak) {
            // Reinstalls the default test sender that the removal above deleted.
            zainstalujNadawce();
        }
        if (p.nadawca == Nadawca::NieWykonywalny) {
            QFile::setPermissions(prog(QStringLiteral("Vesperin")), QFile::ReadOwner | QFile::WriteOwner);
        }
        if (p.nadawca == Nadawca::Awaria) {
            TestSupport::writeAll(prog(QStringLiteral("awaria")), "");
        }
        if (!p.wynik.isEmpty()) {
            odpowiedz(p.wynik);
            // A raw answer is staged with every result, which gives cleanup one more file to
            // remove.
            TestSupport::writeAll(prog(QStringLiteral("odpP1.txt")), "<odp/>");
        }
        WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
        const QString sciezka = zapiszZapytanie(wymiana);
        const Rezultat<> uruchomiony = wymiana.UruchomNadawce(sciezka);
        // Only a missing or non-executable sender fails to start; a crash still counts as started
        // and shows up when the result is read.
        EXPECT_EQ(uruchomiony.ok(), p.uruchomiony);
        if (!p.uruchomiony) {
            // A missing sender and a non-executable one both give the missing-sender message.
            EXPECT_EQ(uruchomiony.blad(), WymianaZNadawca::kBrakNadawcy);
        } else {
            const Rezultat<Wynik> wynik = WymianaZNadawca::CzytajWynik(sciezka);
            EXPECT_EQ(wynik.ok(), p.jestWynik);
            if (!p.jestWynik) {
                // A run with no result file, whether it crashed or not, gives the missing-answer
                // message.
                EXPECT_EQ(wynik.blad(), WymianaZNadawca::kBrakOdpowiedzi);
            }
        }
        // Whatever happened, cleanup succeeds and leaves the request folder empty.
        EXPECT_TRUE(Udany(PlikiPrzebiegu::Sprzataj(sciezka)));
        EXPECT_EQ(plikiWymiany(), QStringList());
    }
}

// A sender that cannot keep the run's lock beside the data file open (here its descriptor is not open at all) runs
// nothing: the start is told as failed, with why, and the request goes, so no sender reads it later.
TEST_F(WymianaZNadawcaTest, ASenderThatCannotHoldTheRunsLockDoesNotRun)
{
    // A descriptor number assumed to be unused; the next line checks that it is really closed
    // before the test relies on that.
    constexpr int kZamkniety = 1000;
    ASSERT_EQ(::fcntl(kZamkniety, F_GETFD), -1);
    WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
    // Hands the run this descriptor as its lock, so passing the lock to the sender fails with
    // EBADF.
    wymiana.BlokadaPrzebiegu(kZamkniety);
    const QString sciezka = zapiszZapytanie(wymiana);
    const Rezultat<> uruchomiony = wymiana.UruchomNadawce(sciezka);
    ASSERT_FALSE(uruchomiony);
    EXPECT_EQ(uruchomiony.blad().toStdString(),
              ZPowodem(WymianaZNadawca::kBlokadaNiePrzekazana, BladSystemu::opis(EBADF)).toStdString());
    // The test sender leaves zapytanie.bin when it runs, so the file's absence shows it never
    // started.
    EXPECT_FALSE(QFile::exists(prog(QStringLiteral("zapytanie.bin")))) << "the sender ran";
    // The request is deleted even though nothing ran.
    EXPECT_FALSE(QFile::exists(sciezka));
}

// A sender that wrote no result is told as its process ended: one that ended before the program ran (as a child that
// could not keep the run's lock ends when its report of why is lost, or one the system cannot load the program into)
// as never run, one a signal ended (also before the program ran) as ended by that signal. Only a sender that ran and
// ended as it does is told with the missing answer's message. Each says that nothing was sent: no placeholder was
// marked before a post.
TEST_F(WymianaZNadawcaTest, ASenderThatWroteNoResultIsToldAsItsProcessEnded)
{
    // exit 127 is the shell's status for a command it could not run, and it is read as a sender
    // that never ran; kill -KILL $$ ends the script's own process with a signal; exit 1 is a run
    // that ended with an error.
    const struct {
        const char *nazwa;
        const char *koniec;
        QString poczatek;
    } przypadki[] = {
        {"ended before the program ran", "exit 127", WymianaZNadawca::kNieUruchomiono},
        {"ended by a signal", "kill -KILL $$", WymianaZNadawca::kPrzerwany.arg(SIGKILL)},
        {"ran and ended with an error", "exit 1", WymianaZNadawca::kBrakOdpowiedzi},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The script drains its input and then ends as the case says, without writing a result.
        zainstalujNadawce(p.koniec);
        WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
        QString sciezka;
        // Wymien saves, runs, reads and cleans up in one call, and returns the request path
        // through sciezka.
        const Rezultat<Wynik> wynik = wymiana.Wymien(zbudujZapytanie(wymiana), &sciezka);
        ASSERT_FALSE(wynik);
        EXPECT_EQ(wynik.blad().toStdString(),
                  (p.poczatek + QStringLiteral("\r\n") + WymianaZNadawca::kNicNieWyslano).toStdString());
        // MogloPrzyjac stays false, since nothing can have reached the platform.
        EXPECT_FALSE(wymiana.MogloPrzyjac());
        EXPECT_EQ(plikiWymiany(), QStringList());
    }
}

// A sender that wrote its result and then ended otherwise than a run of it ends (a signal ended it, or its process
// ended as one the program never ran in) is told by the result it left, never as a process that ended before it wrote
// one: the missing answer, and whether its post began, as its placeholder says.
TEST_F(WymianaZNadawcaTest, ASenderThatLeftAResultIsToldByItWhateverEndedItsProcess)
{
    const struct {
        const char *nazwa;
        const char *koniec;
    } konce[] = {
        {"ended by a signal", "kill -KILL $$"},
        {"ended as never run", "exit 127"},
    };
    const struct {
        const char *nazwa;
        const char *wynik;
        bool oznaczony;
    } wyniki[] = {
        {"its post begun", "[Answer]\\r\\nStatus=INIT\\r\\nWysylanie=Tak\\r\\n", true},
        {"before its post", "[Answer]\\r\\nStatus=INIT\\r\\n", false},
    };
    for (const auto &k : konce) {
        for (const auto &w : wyniki) {
            SCOPED_TRACE(std::string(k.nazwa) + ", " + w.nazwa);
            // ${2%.txt} strips .txt from the second argument, the request path after the word
            // client, so the script writes {GUID}.out beside the request, where the result is
            // looked for.
            zainstalujNadawce(QByteArray("printf '") + w.wynik + "' > \"${2%.txt}.out\"\n" + k.koniec);
            WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
            QString sciezka;
            const Rezultat<Wynik> wynik = wymiana.Wymien(zbudujZapytanie(wymiana), &sciezka);
            ASSERT_FALSE(wynik);
            // An INIT result counts as no answer; whether it carries Wysylanie=Tak alone decides
            // between may-have-accepted and nothing-sent, whatever ended the process.
            EXPECT_EQ(wynik.blad().toStdString(),
                      (WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\r\n")
                       + (w.oznaczony ? WymianaZNadawca::kMogloPrzyjac : WymianaZNadawca::kNicNieWyslano))
                          .toStdString());
            EXPECT_EQ(wymiana.MogloPrzyjac(), w.oznaczony);
            EXPECT_EQ(plikiWymiany(), QStringList());
        }
    }
}

// A result file that is there but cannot be read is told with the missing answer's message and the reason.
TEST_F(WymianaZNadawcaTest, AResultFileThatCannotBeReadIsToldWithItsReason)
{
    const QString sciezka = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery) + QStringLiteral("{X}.txt");
    const QString plikWyniku = PlikiPrzebiegu::SciezkaWyniku(sciezka);
    ASSERT_TRUE(QDir().mkpath(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)));
    // The explicit length of 19 keeps the embedded NUL bytes, where the pointer-only constructor
    // would stop at the first one; NULs in place of line ends make a file in no known settings
    // format.
    ASSERT_TRUE(TestSupport::writeAll(plikWyniku, QByteArray("[Answer]\0Status=OK\0", 19)));
    const Rezultat<Wynik> wynik = WymianaZNadawca::CzytajWynik(sciezka);
    ASSERT_FALSE(wynik);
    // Here the reason follows two LF characters, not CR LF, and names the result file's path.
    EXPECT_EQ(wynik.blad(),
              WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\n\nNie można odczytać pliku ") + plikWyniku
                  + QStringLiteral(": plik nie zawiera ustawień w znanym formacie."));
}

TEST_F(WymianaZNadawcaTest, UnwritableFolderGivesTheSaveMessageAndLeavesNothing)
{
    // A plain file named plik stands where the documents folder should be, so no folder can be
    // created under it.
    ASSERT_TRUE(TestSupport::writeAll(m_dir.filePath(QStringLiteral("plik")), "x"));
    gKonfiguracja.Foldery.FolderDokumentow = m_dir.filePath(QStringLiteral("plik")) + QLatin1Char('/');
    WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
    // Any content would do here, since creating the folder fails first.
    const Rezultat<QString> zapisane = wymiana.ZapiszZapytanie(NameValueList(kProfil));
    ASSERT_FALSE(zapisane);
    const QString blad = zapisane.blad();
    // Cuts the message after the first .txt]!, which ends the part naming the request; the +6 is
    // that marker's length. If the marker were missing, indexOf would give -1 and left would keep
    // 5 characters, so the checks below would fail.
    const QString co = blad.left(blad.indexOf(QStringLiteral(".txt]!")) + 6);
    EXPECT_TRUE(
        co.startsWith(QStringLiteral("Nie można zapisać pliku zapytania [") + gKonfiguracja.Foldery.FolderDokumentow));
    EXPECT_TRUE(co.endsWith(QStringLiteral(".txt]!"))) << qPrintable(blad);
    // The system's reason follows under it: the folder cannot be made inside a file.
    EXPECT_TRUE(blad.startsWith(ZPowodem(co, QStringLiteral("Nie można utworzyć folderu ")))) << qPrintable(blad);
}

// A sender that could not write its result says why, and names the keys of an accepted package, on its
// error output: the missing answer's message carries them. Its last 16 KiB are kept, from a whole line.
TEST_F(WymianaZNadawcaTest, AMissingResultIsToldWithWhatTheSenderWroteOnItsErrorOutput)
{
    const QByteArray klucze = "Nie zapisano wyniku wysyłki przyjętej przez P1! Klucz: KLUCZ-P, kod dostępu: 4321";
    QByteArray szum;
    // 100000 numbered lines, far more than the 16 KiB kept, so only the end of this output can
    // appear in the message.
    for (int i = 0; i < 100000; ++i) {
        szum += "szum " + QByteArray::number(i) + "\n";
    }
    const struct {
        const char *nazwa;
        QByteArray bledy;
        bool jestWynik;
        QString dopisek; // after the missing answer's message and an empty line
    } przypadki[] = {
        {"keys",
         "Nie można zapisać pliku /x/{A}.out: No space left on device\n" + klucze + "\n",
         false,
         QStringLiteral("Nie można zapisać pliku /x/{A}.out: No space left on device\r\n") + QString::fromUtf8(klucze)},
        {"nothing", QByteArray(), false, QString()},
        {"a result read as usual", klucze + "\n", true, QString()},
        {"a long output keeps its end", szum + klucze + "\n", false, QString()},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QFile::remove(prog(QStringLiteral("wynik.out")));
        QFile::remove(prog(QStringLiteral("bledy.txt")));
        // bledy.txt is staged only for cases that have error output.
        if (!p.bledy.isEmpty()) {
            TestSupport::writeAll(prog(QStringLiteral("bledy.txt")), p.bledy);
        }
        if (p.jestWynik) {
            odpowiedz(QStringLiteral("[Answer]\r\nStatus=OK\r\n"));
        }
        WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
        QString sciezka;
        const Rezultat<Wynik> wynik = wymiana.Wymien(zbudujZapytanie(wymiana), &sciezka);
        EXPECT_EQ(wynik.ok(), p.jestWynik);
        const QString komunikat = wynik.blad();
        if (p.jestWynik) {
            EXPECT_EQ(komunikat, QString());
        } else if (p.bledy.size() > 100000) {
            // The keys at the end of the output mean the post was accepted, hence the
            // may-have-accepted note. The message is built with szum and a space as its reason;
            // the checks below drop those five characters to get the part before the output.
            const QString przedrostek =
                ZPowodem(WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\r\n") + WymianaZNadawca::kMogloPrzyjac,
                         QStringLiteral("szum "));
            EXPECT_TRUE(komunikat.startsWith(przedrostek)) << komunikat.left(80).toStdString();
            // The end of the output is kept: the last noise line, then the keys line.
            EXPECT_TRUE(komunikat.endsWith(QStringLiteral("szum 99999\r\n") + QString::fromUtf8(klucze)));
            // The message, an empty line and no more than 16 KiB of the output (its line ends made CR LF).
            EXPECT_LE(QString(komunikat).remove(QLatin1Char('\r')).toUtf8().size(),
                      przedrostek.chopped(5).remove(QLatin1Char('\r')).toUtf8().size() + 16384);
            // No line is cut at its start.
            const QStringList linie = komunikat.mid(przedrostek.size() - 5).split(QStringLiteral("\r\n"));
            // Every line except the last, which is the keys line, must be a whole noise line; a
            // line cut at its start would not begin with szum.
            EXPECT_TRUE(std::all_of(linie.cbegin(), linie.cend() - 1, [](const QString &l) {
                return QRegularExpression(QStringLiteral("^szum [0-9]+$")).match(l).hasMatch();
            }));
        } else {
            // Keys on the error output: the platform took the documents.
            const QString poczatek =
                WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\r\n")
                + (p.dopisek.isEmpty() ? WymianaZNadawca::kNicNieWyslano : WymianaZNadawca::kMogloPrzyjac);
            // Without keys in the output the nothing-sent note is used, and the output, if there
            // is any, follows as the reason.
            EXPECT_EQ(komunikat, ZPowodem(poczatek, p.dopisek));
            EXPECT_EQ(wymiana.MogloPrzyjac(), !p.dopisek.isEmpty());
        }
        EXPECT_TRUE(Udany(PlikiPrzebiegu::Sprzataj(sciezka)));
    }
}

// A run whose post may have begun and that left no final result is told by what its request asked for: a
// verification issued nothing, a cancellation may have cancelled its document, a send may have issued its
// documents. A run that stopped before its post sent nothing, whatever it asked for.
// A connection broken after the post comes back as an error whose description the sender words for a send;
// the result window tells a verification or a cancellation by what it may have done.
TEST_F(WymianaZNadawcaTest, ABrokenConnectionAfterThePostIsDescribedByTheOperation)
{
    // The text the sender writes when its connection broke after the post.
    const QString przerwane = PlikiWymiany::Wynik::przerwanePoWyslaniu();
    const QString poPrzerwaniu = WymianaZNadawca::kPrzerwanePoWyslaniu + QStringLiteral("\r\n");
    // A send keeps the sender's text as it is. A verification or either kind of cancellation
    // replaces it with the broken-after-post line and its own note. Any other description stays
    // unchanged, even for a verification.
    const struct {
        const char *nazwa;
        QStringList przelaczniki;
        QString opis;
        QString oczekiwany;
    } przypadki[] = {
        {"send", {}, przerwane, przerwane},
        {"verification",
         {QStringLiteral("weryfikacja=Tak")},
         przerwane,
         poPrzerwaniu + WymianaZNadawca::kWeryfikacjaNieznana},
        {"cancellation",
         {QStringLiteral("anulowanieRecepty=Tak")},
         przerwane,
         poPrzerwaniu + WymianaZNadawca::kAnulowanieReceptyNieznane},
        {"referral cancellation",
         {QStringLiteral("skierowanie=Tak"), QStringLiteral("skierowanieAnulowanie=Tak")},
         przerwane,
         poPrzerwaniu + WymianaZNadawca::kAnulowanieSkierowaniaNieznane},
        {"another failure of a verification",
         {QStringLiteral("weryfikacja=Tak")},
         QStringLiteral("inny"),
         QStringLiteral("inny")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
        // The switch lines saved in the request tell WierszeBledu which operation ran.
        const QString sciezka = zapiszZPrzelacznikami(wymiana, p.przelaczniki);
        const Wynik blad = wynikZ(QStringLiteral("2.1"), QStringLiteral("ERROR"), {}, {}, p.opis);
        const auto wiersze = wymiana.WierszeBledu(sciezka, blad, WymianaZNadawca::kEtykietaParametrowWysylki);
        ASSERT_EQ(wiersze[0].etykieta, QStringLiteral("Opis"));
        EXPECT_EQ(wiersze[0].tekst, p.oczekiwany);
        EXPECT_TRUE(Udany(PlikiPrzebiegu::Sprzataj(sciezka)));
    }
}

// What arrived of an answer the sender could not take after its post stays after the result window and the
// window names it; a broken connection that brought nothing, and any other failure, leave no file.
TEST_F(WymianaZNadawcaTest, WhatArrivedOfAnAnswerNotTakenAfterThePostStaysAndIsNamed)
{
    const QString przerwane = PlikiWymiany::Wynik::przerwanePoWyslaniu();
    // The size note the sender puts after the mark when an answer was too large; 32 MiB is
    // 33554432 bytes.
    const QString zaDuza = QStringLiteral("\r\nOdpowiedź serwera jest większa niż 32 MiB (33554432 bajtów) i została "
                                          "odrzucona");
    // The mark must be the whole description or be followed by the size note; the mark with x
    // after it counts as some other failure, and no file is kept.
    const struct {
        const char *nazwa;
        QStringList przelaczniki;
        QString opis;
        bool jestOdpowiedz;
        QString oczekiwany; // before the line that names the raw answer
        // zostaje: the raw answer file should survive SprzatajPoBledzie.
        bool zostaje;
    } przypadki[] = {
        {"send cut after the keys", {}, przerwane, true, przerwane, true},
        {"send past the size cap", {}, przerwane + zaDuza, true, przerwane + zaDuza, true},
        {"verification past the size cap",
         {QStringLiteral("weryfikacja=Tak")},
         przerwane + zaDuza,
         true,
         WymianaZNadawca::kPrzerwanePoWyslaniu + QStringLiteral("\r\n") + WymianaZNadawca::kWeryfikacjaNieznana
             + zaDuza,
         true},
        {"send cut before anything arrived", {}, przerwane, false, przerwane, false},
        {"another failure", {}, QStringLiteral("inny"), true, QStringLiteral("inny"), false},
        {"a text that only begins as the mark",
         {},
         przerwane + QStringLiteral("x"),
         true,
         przerwane + QStringLiteral("x"),
         false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
        const QString sciezka = zapiszZPrzelacznikami(wymiana, p.przelaczniki);
        const QString odpowiedz = PlikiPrzebiegu::SciezkaOdpowiedzi(sciezka);
        // The raw answer exists only in cases where something arrived.
        if (p.jestOdpowiedz) {
            TestSupport::writeAll(odpowiedz, "<odp>KLUCZ-3</odp>");
        }
        const Wynik blad = wynikZ(QStringLiteral("2.1"), QStringLiteral("ERROR"), {}, {}, p.opis);
        const auto wiersze = wymiana.WierszeBledu(sciezka, blad, WymianaZNadawca::kEtykietaParametrowWysylki);
        ASSERT_EQ(wiersze[0].etykieta, QStringLiteral("Opis"));
        // When the answer is kept, a line naming the file by its native path follows the
        // description.
        EXPECT_EQ(wiersze[0].tekst,
                  p.oczekiwany
                      + (p.zostaje ? QStringLiteral("\r\n")
                                         + WymianaZNadawca::kZachowanaOdpowiedz.arg(QDir::toNativeSeparators(odpowiedz))
                                   : QString()));
        // SprzatajPoBledzie decides from the result: it keeps the raw answer only for a connection
        // broken after the post when something arrived.
        EXPECT_TRUE(Udany(WymianaZNadawca::SprzatajPoBledzie(sciezka, blad)));
        // Either the kept answer is the only file left, or nothing is.
        EXPECT_EQ(plikiWymiany(), p.zostaje ? QStringList{QFileInfo(odpowiedz).fileName()} : QStringList());
        // Removed by hand so the next case starts without an answer.
        QFile::remove(odpowiedz);
    }

    // Up to the sender's size cap may stay: the window shows its start, the file has the whole.
    WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
    const QString sciezka = zapiszZapytanie(wymiana);
    const QString odpowiedz = PlikiPrzebiegu::SciezkaOdpowiedzi(sciezka);
    // 19 bytes of tag and newline plus kMaksOdpowiedziWOknie - 19 x's make a start exactly
    // kMaksOdpowiedziWOknie bytes long, followed by 1 MiB of y.
    const QByteArray poczatek = "<odp>KLUCZ-3</odp>\n" + QByteArray(WymianaZNadawca::kMaksOdpowiedziWOknie - 19, 'x');
    TestSupport::writeAll(odpowiedz, poczatek + QByteArray(1024 * 1024, 'y'));
    const auto wiersze = wymiana.WierszeBledu(
        sciezka, wynikZ({}, QStringLiteral("ERROR"), {}, {}, przerwane), WymianaZNadawca::kEtykietaParametrowWysylki);
    ASSERT_EQ(wiersze.constLast().etykieta, QStringLiteral("Odpowiedź od serwera P1"));
    // Only the first kMaksOdpowiedziWOknie bytes are shown, followed by the cut notice naming the
    // file.
    EXPECT_EQ(wiersze.constLast().tekst,
              QString::fromLatin1(poczatek) + QStringLiteral("\r\n")
                  + WymianaZNadawca::kOdpowiedzSkrocona.arg(QDir::toNativeSeparators(odpowiedz)));
    EXPECT_TRUE(
        Udany(WymianaZNadawca::SprzatajPoBledzie(sciezka, wynikZ({}, QStringLiteral("ERROR"), {}, {}, przerwane))));
    // The file stays whole, 1 MiB longer than what the window showed.
    EXPECT_EQ(QFileInfo(odpowiedz).size(), poczatek.size() + 1024 * 1024);
    QFile::remove(odpowiedz);
}

// The exchange files hold personal data: one that cannot be removed is named with the system's reason, and
// the others go all the same.
TEST_F(WymianaZNadawcaTest, AnExchangeFileThatCannotBeRemovedIsNamedWithTheReason)
{
    const QString folder = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString sciezka = folder + QStringLiteral("{X}.txt");
    const QString odpowiedz = PlikiPrzebiegu::SciezkaOdpowiedzi(sciezka);
    // A request, a result and a raw answer make up the run's files.
    TestSupport::writeAll(sciezka, "pacjent=Jan");
    TestSupport::writeAll(PlikiPrzebiegu::SciezkaWyniku(sciezka), "[Answer]\r\nStatus=OK\r\n");
    // A folder with something in it under the raw answer's name: no removal takes it, not even root's.
    ASSERT_TRUE(QDir().mkpath(odpowiedz + QStringLiteral("/w-srodku")));
    // The reason expected when the path to remove is a directory.
    const QString powod = BladSystemu::opis(EISDIR);
    const Rezultat<> sprzatane = PlikiPrzebiegu::Sprzataj(sciezka);
    ASSERT_FALSE(sprzatane);
    // The error names the raw answer's path together with the system's reason.
    EXPECT_EQ(sprzatane.blad(),
              ZPowodem(PlikiPrzebiegu::kNieUsunietoPliku.arg(QDir::toNativeSeparators(odpowiedz)), powod));
    // plikiWymiany lists files only, so the empty list shows that the request and the result were
    // removed while the raw answer's folder stayed.
    EXPECT_EQ(plikiWymiany(), QStringList());
    // This variant leaves the raw answer alone, so the blocking folder does not make it fail.
    EXPECT_TRUE(Udany(PlikiPrzebiegu::SprzatajZostawiajacOdpowiedz(sciezka)));

    // A request the missing sender leaves behind is told under the missing sender's message.
    const QString zapytanie = folder + QStringLiteral("{Y}.txt");
    // The request path is itself a folder with content, so removing it fails.
    ASSERT_TRUE(QDir().mkpath(zapytanie + QStringLiteral("/w-srodku")));
    // With no sender the run fails before starting, and it still tries to remove the request.
    ASSERT_TRUE(QFile::remove(prog(QStringLiteral("Vesperin"))));
    WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
    const Rezultat<> uruchomiony = wymiana.UruchomNadawce(zapytanie);
    ASSERT_FALSE(uruchomiony);
    // The removal failure is nested under the missing-sender message as its reason.
    EXPECT_EQ(uruchomiony.blad(),
              ZPowodem(WymianaZNadawca::kBrakNadawcy,
                       ZPowodem(PlikiPrzebiegu::kNieUsunietoPliku.arg(QDir::toNativeSeparators(zapytanie)), powod)));
    // Clears the two blocking folders.
    QDir(odpowiedz).removeRecursively();
    QDir(zapytanie).removeRecursively();
}

TEST_F(WymianaZNadawcaTest, AnUnknownResultIsToldByTheOperationTheRequestAskedFor)
{
    // A cancellation that also has weryfikacja=Tak counts as a cancellation; for a referral only
    // skierowanieAnulowanie counts, so anulowanieRecepty beside skierowanie is a send; and only
    // the exact value Tak turns a switch on.
    const struct {
        const char *nazwa;
        QStringList przelaczniki;
        QString los;
    } przypadki[] = {
        {"send", {QStringLiteral("weryfikacja=Nie")}, WymianaZNadawca::kMogloPrzyjac},
        {"verification", {QStringLiteral("weryfikacja=Tak")}, WymianaZNadawca::kWeryfikacjaNieznana},
        {"cancellation",
         {QStringLiteral("anulowanieRecepty=Tak"), QStringLiteral("weryfikacja=Tak")},
         WymianaZNadawca::kAnulowanieReceptyNieznane},
        {"referral send", {QStringLiteral("skierowanie=Tak")}, WymianaZNadawca::kMogloPrzyjac},
        {"referral cancellation",
         {QStringLiteral("skierowanie=Tak"), QStringLiteral("skierowanieAnulowanie=Tak")},
         WymianaZNadawca::kAnulowanieSkierowaniaNieznane},
        {"referral with a stray cancellation switch",
         {QStringLiteral("skierowanie=Tak"), QStringLiteral("anulowanieRecepty=Tak")},
         WymianaZNadawca::kMogloPrzyjac},
        {"a switch other than \"Tak\"", {QStringLiteral("anulowanieRecepty=tak")}, WymianaZNadawca::kMogloPrzyjac},
    };
    for (const auto &p : przypadki) {
        // Each case runs once with the placeholder marked as posting and once without the mark.
        for (const bool oznaczony : {true, false}) {
            SCOPED_TRACE(std::string(p.nazwa) + (oznaczony ? ", post begun" : ", before the post"));
            // An INIT placeholder, with or without Wysylanie=Tak, stands for a run that left no
            // final result.
            odpowiedz(oznaczony ? QStringLiteral("[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n")
                                : QStringLiteral("[Answer]\r\nStatus=INIT\r\n"));
            WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
            // Only the profile and the switches; this path needs no patient block.
            NameValueList zapytanie = wymiana.PoczatekZapytania();
            for (const QString &linia : p.przelaczniki) {
                zapytanie.appendLine(linia);
            }
            QString sciezka;
            const Rezultat<Wynik> wynik = wymiana.Wymien(zapytanie, &sciezka);
            ASSERT_FALSE(wynik);
            // An unmarked run always says nothing was sent; a marked one says what its operation
            // may have done.
            EXPECT_EQ(wynik.blad(),
                      WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\r\n")
                          + (oznaczony ? p.los : WymianaZNadawca::kNicNieWyslano));
            EXPECT_EQ(plikiWymiany(), QStringList());
        }
    }
}

// The platform's raw answer of a run whose result is unknown may be the only copy of the keys: it stays, and
// the message names it by its full path. Without a post, or with the keys on the error output, it goes with
// the run's other files.
TEST_F(WymianaZNadawcaTest, TheRawAnswerOfARunWhoseResultIsUnknownIsKeptAndNamed)
{
    const QByteArray odpowiedzP1 = "<odpowiedz>KLUCZ-P</odpowiedz>";
    // The keys the sender writes on its error output after an accepted post; linia gives the text
    // of that line.
    KluczeWysylki klucze;
    klucze.kluczPakietu = QStringLiteral("KLUCZ-P");
    klucze.kodDostepu = QStringLiteral("4321");
    // Two cases keep the answer: a marked placeholder and a result that cannot be read. An
    // unmarked placeholder, or keys already on the error output, lets it be removed.
    const struct {
        const char *nazwa;
        QByteArray wynik;
        QByteArray bledy;
        bool zachowana;
    } przypadki[] = {
        {"marked placeholder", "[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n", {}, true},
        {"result that cannot be read", QByteArray("[Answer]\0Status=OK\0", 19), {}, true},
        {"placeholder without the mark", "[Answer]\r\nStatus=INIT\r\n", {}, false},
        {"keys on the error output",
         "[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n",
         klucze.linia().toUtf8() + "\n",
         false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case stages the result, the raw answer and any error output afresh.
        TestSupport::writeAll(prog(QStringLiteral("wynik.out")), p.wynik);
        TestSupport::writeAll(prog(QStringLiteral("odpP1.txt")), odpowiedzP1);
        QFile::remove(prog(QStringLiteral("bledy.txt")));
        if (!p.bledy.isEmpty()) {
            TestSupport::writeAll(prog(QStringLiteral("bledy.txt")), p.bledy);
        }
        WymianaZNadawca wymiana(dobryPacjent(), profil(), gKonfiguracja.Foldery);
        QString sciezka;
        const Rezultat<Wynik> wynik = wymiana.Wymien(zbudujZapytanie(wymiana), &sciezka);
        ASSERT_FALSE(wynik);
        const QString plik = PlikiPrzebiegu::SciezkaOdpowiedzi(sciezka);
        // This test runs on a POSIX system, where native separators change nothing, so the message
        // is searched for the plain path.
        const QString nazwa = QStringLiteral("\r\n") + WymianaZNadawca::kZachowanaOdpowiedz.arg(plik);
        EXPECT_EQ(wynik.blad().contains(nazwa), p.zachowana) << wynik.blad().toStdString();
        if (p.zachowana) {
            // Only the raw answer remains, unchanged, and named by an absolute path.
            EXPECT_EQ(plikiWymiany(), QStringList{QFileInfo(plik).fileName()});
            EXPECT_EQ(TestSupport::readAll(plik), odpowiedzP1);
            EXPECT_TRUE(QFileInfo(plik).isAbsolute());
        } else {
            EXPECT_EQ(plikiWymiany(), QStringList());
        }
        // Removed before the next case.
        QFile::remove(plik);
    }
}

} // namespace
