/*
 * Robustness tests of the sender. They cover output paths planted as links, answers that are no
 * valid XML or that are endless, cut short or reset, and answers without some keys. They also
 * cover long rule lists, /proc files, costly or EC certificates, placeholder-like envelope values,
 * control characters, an unwritable result file, stale results and UTF-8 requests. Runs go through
 * two helpers: PrzebiegOdpornosci drives WymianaP1 directly, and PrzebiegOkna runs TForm2 as the
 * client command line does, writing the result file. FakeP1Serwer plays the platform: each route
 * maps the package-save operation to an answer file, or to a special route string starting with
 * "!". Most tests first assert that the test PKI folder exists, since requests use its
 * certificates.
 */
#include "ZapytanieTestowe.h"
#include "support/FakeP1Serwer.h"
#include "support/RezultatTestu.h"

#include "sender/AnalizaOdpowiedzi.h"
#include "sender/Certyfikat.h"
#include "sender/KopertaSoap.h"
#include "sender/PlikBezpieczny.h"
#include "sender/PlikZapytania.h"
#include "sender/PlikiWyniku.h"
#include "sender/TForm2.h"
#include "sender/WymianaP1.h"
#include "sender/XmlDokument.h"
#include "sender/ZapisWyniku.h"

#include "common/Cp1250.h"
#include "common/IniFile.h"
#include "common/PlikiWymiany.h"
#include "common/PolaczenieHttps.h"
#include "common/ZPowodem.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The route key FakeP1Serwer is given: the service path and, after '|', the operation's urn.
const QString kZapis = QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept");

// Answers used as fixtures are read from the source tree, not from the build folder.
QString fixtureOdpornosci(const char *plik)
{
    return TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/")) + QString::fromLatin1(plik);
}

// A self-signed PKCS#12 file made with the openssl tool: `klucz` "rsa" or "ec", `iteracje` 0 for the default.
QString zrobPfx(const QTemporaryDir &dir, const QString &klucz, int iteracje = 0)
{
    // The file is named after the key type, so an "rsa" and an "ec" file can share one folder.
    const QString plik = dir.filePath(klucz + QStringLiteral(".p12"));
    const QString opcje = klucz == QLatin1String("ec") ? QStringLiteral("ec -pkeyopt ec_paramgen_curve:prime256v1")
                                                       : QStringLiteral("rsa:2048");
    // -nodes leaves the intermediate key unencrypted. The PKCS#12 file gets TestowePki::haslo as
    // its password, so the code under test opens it with the usual password. -iter is only passed
    // when a count is given.
    const QString skrypt =
        QStringLiteral("openssl req -x509 -newkey %1 -nodes -keyout '%2/k.key' -out '%2/k.pem' -days 2 -subj /CN=T "
                       "2>/dev/null && openssl pkcs12 -export %3 -inkey '%2/k.key' -in '%2/k.pem' -passout pass:%4 "
                       "-out '%5'")
            .arg(opcje,
                 dir.path(),
                 iteracje ? QStringLiteral("-iter %1").arg(iteracje) : QString(),
                 TestowePki::haslo(),
                 plik);
    QProcess sh;
    sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), skrypt});
    // An empty path means openssl failed or did not finish in time; callers assert that the path
    // is non-empty.
    return sh.waitForFinished(TestSupport::kCzekanieMs) && sh.exitCode() == 0 ? plik : QString();
}

// One exchange in this process, its request "{X}.txt" in a folder of its own.
struct PrzebiegOdpornosci {
    QTemporaryDir folder;
    WynikWymiany wynik;

    QString plik(const char *nazwa) const { return folder.filePath(QString::fromUtf8(nazwa)); }

    // Port 1 of the local host is the default for runs that are expected to end before anything is
    // sent.
    void wykonaj(const NameValueList &zapytanie, const QString &host = QStringLiteral("127.0.0.1:1"))
    {
        UstawieniaNadawcy u;
        u.plikCA = TestowePki::plik(QStringLiteral("ca.pem"));
        // The overall limit bounds each run, so a hanging server cannot stall the test.
        u.limitCalkowitySek = 20;
        WymianaP1 wymiana(u);
        WymianaP1::Wejscie we;
        we.zapytanie = zapytanie;
        we.folderZapytania = folder.path();
        we.sciezkaZapytania = plik("{X}.txt");
        we.host = host;
        // This only fills wynik; no result file is written unless the test calls
        // PlikiWyniku::zapiszWynik itself.
        wymiana.wykonaj(we, wynik);
    }
};

// A client run of the sender's window in this process, as Kardelo starts it.
struct PrzebiegOkna {
    QTemporaryDir folder;
    WynikWymiany wynik;

    QString plik(const char *nazwa) const { return folder.filePath(QString::fromUtf8(nazwa)); }

    // The raw bytes become the request file, so tests control its encoding and any malformed
    // lines.
    void wykonaj(const QByteArray &tresc, const QString &host)
    {
        TestSupport::writeAll(plik("{W}.txt"), tresc);
        UstawieniaNadawcy u;
        // Both hosts are the same, so platforma_testowa's value never changes where the request
        // goes.
        u.hostTestowy = host;
        u.hostProdukcyjny = host;
        u.plikCA = TestowePki::plik(QStringLiteral("ca.pem"));
        u.limitCalkowitySek = 20;
        TForm2 form({QStringLiteral("client"), plik("{W}.txt")}, u);
        // Runs the whole client run, including writing "{W}.out" and any raw answer, before the
        // result is read.
        form.FormActivate();
        wynik = form.wynik();
    }
};

// Links planted in the request folder: to an existing file of the user and to a missing one.
TEST(Odpornosc, OutputsReplaceLinksAndNeverWriteThroughThem)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // Preview writes the prescription document and its stylesheet, the referral preview writes the
    // referral document, and sending also writes the raw answer "{X}_odpP1.txt".
    struct Przypadek {
        const char *nazwa;
        DokumentyFixture::Zmiany zmiany;
        bool wysylka;
        QStringList linki; // names in the request folder that are planted links
    } przypadki[] = {
        {"preview",
         {{QStringLiteral("GenerowaniePodglad"), QStringLiteral("Tak")}},
         false,
         {QStringLiteral("recepta_valid.xml"), QStringLiteral("CDA_PL_IG_1.3.1.xsl")}},
        {"referral preview",
         {{QStringLiteral("GenerowaniePodglad"), QStringLiteral("Tak")}, {QStringLiteral("skierowanie"), "Tak"}},
         false,
         {QStringLiteral("skierowanie_valid.xml")}},
        {"send",
         {{QStringLiteral("zapiszRecepte"), QStringLiteral("Tak")}},
         true,
         {QStringLiteral("{X}_odpP1.txt"), QStringLiteral("recepta_valid.xml")}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::unique_ptr<FakeP1Serwer> serwer;
        if (p.wysylka) {
            // Only the sending case needs a server; the previews never connect.
            serwer = std::make_unique<FakeP1Serwer>(FakeP1Serwer::Opcje{{{kZapis, fixtureOdpornosci("zapis_ok.xml")}}});
            ASSERT_TRUE(serwer->dziala());
        }
        // The user's notes live outside the request folder, so any write through a link would show
        // up there.
        QTemporaryDir obok;
        const QString notatki = obok.filePath(QStringLiteral("notes.txt"));
        TestSupport::writeAll(notatki, "moje notatki");
        PrzebiegOdpornosci run;
        for (int i = 0; i < p.linki.size(); ++i) {
            // Even links point at the user's notes, odd ones at a file that does not exist.
            const QString cel = i % 2 == 0 ? notatki : obok.filePath(QStringLiteral("nowy%1").arg(i));
            ASSERT_TRUE(QFile::link(cel, run.folder.filePath(p.linki[i])));
        }
        // The result file is planted as a link too, pointing at the notes.
        ASSERT_TRUE(QFile::link(notatki, run.plik("{X}.out")));
        run.wykonaj(ZapytanieTestowe::recepty(1, p.zmiany), serwer ? serwer->host() : QStringLiteral("127.0.0.1:1"));
        EXPECT_EQ(run.wynik.Status, QStringLiteral("OK")) << run.wynik.StatusInfo.toStdString();
        ASSERT_TRUE(PlikiWyniku::zapiszWynik(run.plik("{X}.txt"), run.wynik, QStringLiteral("5.3.3.0")));
        // The notes must be unchanged and no file may appear at a missing target; either would
        // mean an output followed a link.
        EXPECT_EQ(TestSupport::readAll(notatki), QByteArray("moje notatki"));
        EXPECT_EQ(QDir(obok.path()).entryList(QDir::Files), QStringList{QStringLiteral("notes.txt")});
        for (const QString &nazwa : p.linki + QStringList{QStringLiteral("{X}.out")}) {
            EXPECT_TRUE(PlikBezpieczny::jestZwyklymPlikiem(run.folder.filePath(nazwa))) << nazwa.toStdString();
            // 0x0077 covers the group and other bits of QFile::Permissions, so every output must
            // be accessible to its owner only.
            EXPECT_EQ(QFileInfo(run.folder.filePath(nazwa)).permissions() & 0x0077, 0) << nazwa.toStdString();
        }
    }
}

// Answers that are no valid XML document: kept byte for byte, refused with the parser's " []". An answer
// refused unread says why in Komunikat of the result file; one that is merely no XML leaves it empty.
TEST(Odpornosc, AnswerWithADoctypeOrNoXmlIsRefusedAndKeptAsItCame)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    const QByteArray zapisOk = TestSupport::readAll(fixtureOdpornosci("zapis_ok.xml"));
    const QByteArray komunikat = "<ns5:komunikat>Pakiet recept zapisany</ns5:komunikat>";
    // A DOCTYPE that declares a 1000-byte entity referenced 100 times in the message.
    QByteArray bomba = zapisOk;
    bomba.replace("<soap:Envelope",
                  "<!DOCTYPE soap:Envelope [<!ENTITY a \"" + QByteArray(1000, 'A') + "\">]>\n<soap:Envelope");
    bomba.replace(komunikat, "<ns5:komunikat>" + QByteArray("&a;").repeated(100) + "</ns5:komunikat>");
    QByteArray atrybuty = zapisOk;
    QByteArray lista;
    // The loop runs to kMaksAtrybutow inclusive, so the tag carries one attribute more than the
    // limit.
    for (int i = 0; i <= XmlDokument::kMaksAtrybutow; ++i) {
        lista += " a" + QByteArray::number(i) + "=\"1\"";
    }
    atrybuty.replace("<wynik>", "<wynik" + lista + ">");
    // Bytes that are neither valid UTF-8 nor XML; the refusal gives no Komunikat for this one.
    const QByteArray nieXml = "Blad bramy \xff\xfe zle bajty \xc5\x82\r\n";
    const struct {
        QByteArray odpowiedz;
        QString komunikat;
    } przypadki[] = {
        {bomba, QStringLiteral("Niepoprawny dokument XML: deklaracja DOCTYPE nie jest przyjmowana")},
        {atrybuty, QStringLiteral("Niepoprawny dokument XML: znacznik ma więcej niż 256 atrybutów")},
        {nieXml, QString()},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.komunikat.toStdString());
        QTemporaryDir dir;
        const QString plik = dir.filePath(QStringLiteral("odp.xml"));
        TestSupport::writeAll(plik, p.odpowiedz);
        FakeP1Serwer serwer({{{kZapis, plik}}});
        ASSERT_TRUE(serwer.dziala());
        PrzebiegOkna okno;
        okno.wykonaj(Cp1250::encode(ZapytanieTestowe::recepty(1).text()), serwer.host());
        EXPECT_EQ(okno.wynik.Status, QStringLiteral("ERROR"));
        EXPECT_EQ(okno.wynik.StatusInfo, QStringLiteral(" []"));
        EXPECT_EQ(okno.wynik.Komunikat, p.komunikat);
        // The raw answer file must equal what the server sent, byte for byte.
        EXPECT_EQ(TestSupport::readAll(okno.plik("{W}_odpP1.txt")), p.odpowiedz);
        // The result file read back must agree with the in-memory result on Status and Komunikat.
        IniFile ini(okno.plik("{W}.out"));
        ASSERT_TRUE(ini.load());
        EXPECT_EQ(ini.readString(QStringLiteral("Answer"), QStringLiteral("Status")), QStringLiteral("ERROR"));
        EXPECT_EQ(ini.readString(QStringLiteral("Answer"), QStringLiteral("Komunikat")), p.komunikat);
    }
}

TEST(Odpornosc, EndlessAnswerStopsAtTheBodyCap)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // "!endless" makes the fake server stream an answer body that never ends.
    FakeP1Serwer serwer({{{kZapis, QStringLiteral("!endless")}}});
    ASSERT_TRUE(serwer.dziala());
    PrzebiegOdpornosci run;
    run.wykonaj(ZapytanieTestowe::recepty(1), serwer.host());
    EXPECT_EQ(run.wynik.Status, QStringLiteral("ERROR"));
    EXPECT_EQ(run.wynik.StatusInfo, QStringLiteral("Problem z połączeniem HTTP [SynchronousRequest]"));
    // Informacje names the cap that stopped the read.
    EXPECT_TRUE(run.wynik.Informacje.contains(QStringLiteral("32 MiB"))) << run.wynik.Informacje.toStdString();
    // What arrived up to the cap is kept: the platform may have issued the documents before its answer ran on.
    EXPECT_EQ(QFileInfo(run.plik("{X}_odpP1.txt")).size(), PolaczenieHttps::kDomyslnyLimitTresci);
}

// A value of the result file's section Answer, its line breaks decoded; "Informacje" joins the slices.
QString wartoscWyniku(const IniFile &ini, const QString &klucz)
{
    QString tekst;
    if (klucz == QLatin1String("Informacje")) {
        for (int k = 1; k <= ini.readInteger(QStringLiteral("Answer"), QStringLiteral("Informacje_num"), 0); ++k) {
            tekst += ini.readString(QStringLiteral("Answer"), PlikiWymiany::Wynik::informacje(k));
        }
    } else {
        tekst = ini.readString(QStringLiteral("Answer"), klucz);
    }
    return tekst.replace(QStringLiteral("#$#"), QStringLiteral("\r\n"));
}

// An answer not taken once the request had gone out (past the size cap, cut short, reset) may come from a
// platform that issued the documents: the result is the one of a connection broken after the post, with no
// keys, and what arrived is the raw answer, byte for byte up to the cap, where the keys can still be read.
TEST(Odpornosc, AnAnswerNotTakenAfterThePostIsMarkedAndKeptAsItArrived)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    const QString plikOk = fixtureOdpornosci("zapis_ok.xml");
    const QByteArray zapisOk = TestSupport::readAll(plikOk);
    // The offset right after the package result; the assertion makes sure every key, up to
    // KLUCZ-3, lies before it.
    const qsizetype poKluczach = zapisOk.indexOf("</ns2:wynikZapisuPakietuRecept>");
    const qsizetype polowa = zapisOk.size() / 2;
    ASSERT_GT(poKluczach, zapisOk.indexOf("KLUCZ-3"));
    const QString przerwane = PlikiWymiany::Wynik::przerwanePoWyslaniu();
    const qint64 limit = PolaczenieHttps::kDomyslnyLimitTresci;
    const struct {
        const char *nazwa;
        QString trasa;
        QString informacje;
        QByteArray poczatek; // what the raw answer begins with
        qint64 rozmiar;      // its size; -1: at most `poczatek` (a reset may drop what was still on its way)
    } przypadki[] = {
        {"past the size cap",
         QStringLiteral("!ponad:") + plikOk,
         przerwane + QStringLiteral("\r\n") + PolaczenieHttps::bladRozmiaru(limit),
         zapisOk,
         limit},
        {"cut after the keys",
         QStringLiteral("!urwane:%1:%2").arg(poKluczach).arg(plikOk),
         przerwane,
         zapisOk.left(poKluczach),
         poKluczach},
        {"cut in the middle",
         QStringLiteral("!urwane:%1:%2").arg(polowa).arg(plikOk),
         przerwane,
         zapisOk.left(polowa),
         polowa},
        {"reset after the keys", QStringLiteral("!reset:%1:%2").arg(poKluczach).arg(plikOk), przerwane, {}, -1},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        FakeP1Serwer serwer({{{kZapis, p.trasa}}});
        ASSERT_TRUE(serwer.dziala());
        PrzebiegOkna okno;
        // Three documents, so three document sections are checked for missing keys.
        okno.wykonaj(Cp1250::encode(ZapytanieTestowe::recepty(3).text()), serwer.host());
        // Stops the server, which must report a single request.
        EXPECT_EQ(serwer.zakoncz(), 1);
        IniFile ini(okno.plik("{W}.out"));
        ASSERT_TRUE(Udany(ini.load()));
        EXPECT_EQ(wartoscWyniku(ini, QStringLiteral("Status")), QStringLiteral("ERROR"));
        EXPECT_EQ(wartoscWyniku(ini, QStringLiteral("StatusInfo")),
                  QStringLiteral("Problem z połączeniem HTTP [SynchronousRequest]"));
        EXPECT_EQ(wartoscWyniku(ini, QStringLiteral("Informacje")), p.informacje);
        // No keys are taken, even when the cut came after all of them had arrived.
        EXPECT_EQ(wartoscWyniku(ini, QStringLiteral("KluczPakietuRecept")), QString());
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(ini.readString(PlikiWymiany::Wynik::sekcjaDokumentu(i), QStringLiteral("KluczRecepty")), QString());
        }
        const QByteArray surowa = TestSupport::readAll(okno.plik("{W}_odpP1.txt"));
        // A reset may lose buffered bytes, so the raw answer can be any prefix of what was sent,
        // even an empty one.
        if (p.rozmiar < 0) {
            EXPECT_TRUE(zapisOk.left(poKluczach).startsWith(surowa)) << surowa.toStdString();
        } else {
            EXPECT_EQ(surowa.size(), p.rozmiar);
            EXPECT_TRUE(surowa.startsWith(p.poczatek));
        }
    }
}

// What arrived of such an answer that cannot be kept is a failure of its own, told under the mark and its reason.
TEST(Odpornosc, ARawAnswerThatCannotBeKeptIsToldUnderTheMark)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    const QString plikOk = fixtureOdpornosci("zapis_ok.xml");
    const qsizetype polowa = TestSupport::readAll(plikOk).size() / 2;
    FakeP1Serwer serwer({{{kZapis, QStringLiteral("!urwane:%1:%2").arg(polowa).arg(plikOk)}}});
    ASSERT_TRUE(serwer.dziala());
    PrzebiegOkna okno;
    // A folder in place of the raw answer file makes writing it fail.
    ASSERT_TRUE(QDir().mkdir(okno.plik("{W}_odpP1.txt")));
    okno.wykonaj(Cp1250::encode(ZapytanieTestowe::recepty(1).text()), serwer.host());
    EXPECT_EQ(serwer.zakoncz(), 1);
    IniFile ini(okno.plik("{W}.out"));
    ASSERT_TRUE(Udany(ini.load()));
    // Line by line: the result file's breaks come back as CR LF.
    const QString informacje = wartoscWyniku(ini, QStringLiteral("Informacje")).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Informacje must begin with the mark for a connection broken after the post, followed by the
    // write error's reason naming the path.
    EXPECT_TRUE(informacje.startsWith(
        ZPowodem(PlikiWymiany::Wynik::przerwanePoWyslaniu(),
                 QStringLiteral("Nie można zapisać pliku %1: ").arg(okno.plik("{W}_odpP1.txt")))))
        << informacje.toStdString();
}

// An accepted package with documents the answer holds no key for: the success stands with the keys it has,
// and StatusInfo names the others by their place in the package and their number, with the raw answer.
TEST(Odpornosc, AnAcceptedPackageWithoutSomeKeysNamesThoseDocuments)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    const QByteArray zapisOk = TestSupport::readAll(fixtureOdpornosci("zapis_ok.xml"));
    const struct {
        QList<int> bezKlucza;
        const char *naglowek;
        const char *zakonczenie;
    } przypadki[] = {
        {{3}, "Platforma P1 nie zwróciła klucza recepty:", "Sprawdź ją w systemie P1."},
        {{1, 3}, "Platforma P1 nie zwróciła kluczy recept:", "Sprawdź je w systemie P1."},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.naglowek);
        QByteArray odpowiedz = zapisOk;
        // Removing "KLUCZ-i" leaves document i in the answer without a key.
        for (int i : p.bezKlucza) {
            odpowiedz.replace("KLUCZ-" + QByteArray::number(i), QByteArray());
        }
        QTemporaryDir dir;
        const QString plik = dir.filePath(QStringLiteral("odp.xml"));
        TestSupport::writeAll(plik, odpowiedz);
        FakeP1Serwer serwer({{{kZapis, plik}}});
        ASSERT_TRUE(serwer.dziala());
        PrzebiegOkna okno;
        okno.wykonaj(Cp1250::encode(ZapytanieTestowe::recepty(3).text()), serwer.host());
        IniFile ini(okno.plik("{W}.out"));
        ASSERT_TRUE(Udany(ini.load()));
        EXPECT_EQ(wartoscWyniku(ini, QStringLiteral("Status")), QStringLiteral("OK"));
        EXPECT_EQ(wartoscWyniku(ini, QStringLiteral("KluczPakietuRecept")), QStringLiteral("KLUCZPAKIETU123"));
        QStringList linie{QString::fromUtf8(p.naglowek)};
        for (int i = 1; i <= 3; ++i) {
            const QString sekcja = PlikiWymiany::Wynik::sekcjaDokumentu(i);
            const QString klucz = ini.readString(sekcja, QStringLiteral("KluczRecepty"));
            EXPECT_EQ(klucz, p.bezKlucza.contains(i) ? QString() : QStringLiteral("KLUCZ-%1").arg(i));
            const QString numer = ini.readString(sekcja, QStringLiteral("NumerRecepty"));
            EXPECT_FALSE(numer.isEmpty());
            // Each document without a key is listed by its place in the package and its
            // NumerRecepty, which comes from the request.
            if (p.bezKlucza.contains(i)) {
                linie << QStringLiteral("- nr %1 w pakiecie, numer recepty %2").arg(i).arg(numer);
            }
        }
        // The closing advice, followed by the line naming the raw answer file where the keys can
        // still be checked.
        linie << QString::fromUtf8(p.zakonczenie) << ZapisWyniku::kOdpowiedzWPliku.arg(okno.plik("{W}_odpP1.txt"));
        EXPECT_EQ(wartoscWyniku(ini, QStringLiteral("StatusInfo")), linie.join(QStringLiteral("\r\n")));
        // The raw answer is kept in this case too, package key included.
        EXPECT_TRUE(TestSupport::readAll(okno.plik("{W}_odpP1.txt")).contains("KLUCZPAKIETU123"));
    }
}

TEST(Odpornosc, RuleErrorsOfALongListAreAllRead)
{
    QByteArray regula =
        "<ns2:wynikWeryfikacjiReguly><ns2:kodRegulyWeryfikacji>R%1</ns2:kodRegulyWeryfikacji>"
        "<ns2:wynikWeryfikacji>NEGATYWNY</ns2:wynikWeryfikacji><ns2:opisProblemu>opis</ns2:opisProblemu>"
        "</ns2:wynikWeryfikacjiReguly>";
    QByteArray reguly;
    // 3000 negative rule results, R0 to R2999, each with the description "opis".
    for (int i = 0; i < 3000; ++i) {
        reguly += QByteArray(regula).replace("%1", QByteArray::number(i));
    }
    QByteArray odpowiedz = TestSupport::readAll(fixtureOdpornosci("zapis_ok.xml"));
    const QByteArray zbior = "<ns2:wynikWeryfikacji>POZYTYWNY</ns2:wynikWeryfikacji></ns2:wynikWeryfikacjiZbioruRegul>";
    // The set's positive verdict is replaced by a negative one that now encloses the rule list.
    odpowiedz.replace(odpowiedz.indexOf(zbior),
                      zbior.size(),
                      "<ns2:wynikWeryfikacji>NEGATYWNY</ns2:wynikWeryfikacji>" + reguly
                          + "</ns2:wynikWeryfikacjiZbioruRegul>");
    XmlDokument xml;
    ASSERT_TRUE(xml.wczytaj(odpowiedz));
    WynikWymiany wynik;
    QStringList log;
    // Analysis runs directly on the parsed answer, without a network exchange.
    AnalizaOdpowiedzi::analizuj(xml, RodzajOperacji{}, wynik, log);
    EXPECT_TRUE(wynik.Informacje.startsWith(QStringLiteral("Numer recepty: 1\r\n\r\nR0\r\n -> NEGATYWNY\r\nopis\r\n")));
    EXPECT_TRUE(wynik.Informacje.endsWith(QStringLiteral("\r\nR2999\r\n -> NEGATYWNY\r\nopis\r\n")));
    // Exactly 3000 arrows means no rule was dropped or read twice.
    EXPECT_EQ(wynik.Informacje.count(QStringLiteral(" -> ")), 3000);
}

// libxml2 checks each attribute of a tag against all the earlier ones: a tag with a great many of them is
// refused before parsing, the same way as any answer that is no valid XML.
TEST(Odpornosc, AnswerWithATagOfTooManyAttributesIsRefusedBeforeParsing)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    const QByteArray zapisOk = TestSupport::readAll(fixtureOdpornosci("zapis_ok.xml"));
    const struct {
        int atrybuty;
        const char *status;
        const char *statusInfo;
    } przypadki[] = {{XmlDokument::kMaksAtrybutow, "OK", ""},
                     {XmlDokument::kMaksAtrybutow + 1, "ERROR", " []"},
                     {100000, "ERROR", " []"}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.atrybuty);
        QByteArray atrybuty;
        for (int i = 0; i < p.atrybuty; ++i)
            atrybuty += " a" + QByteArray::number(i) + (i % 2 ? "='>'" : "=\"1\"");
        QByteArray odpowiedz = zapisOk;
        odpowiedz.replace("<wynik>", "<wynik" + atrybuty + ">");
        // Markup that is no start tag counts nothing.
        odpowiedz.replace("<soap:Body>", "<soap:Body><!-- a=1 b=2 --><![CDATA[ <c d=1 e=2> ]]><?pi f=1?>");
        QTemporaryDir dir;
        const QString plik = dir.filePath(QStringLiteral("odp.xml"));
        TestSupport::writeAll(plik, odpowiedz);
        FakeP1Serwer serwer({{{kZapis, plik}}});
        ASSERT_TRUE(serwer.dziala());
        PrzebiegOdpornosci run;
        run.wykonaj(ZapytanieTestowe::recepty(1), serwer.host());
        EXPECT_EQ(run.wynik.Status, QString::fromLatin1(p.status));
        EXPECT_EQ(run.wynik.StatusInfo, QString::fromLatin1(p.statusInfo));
        // Only a refused answer leaves a raw file as large as the whole answer.
        EXPECT_EQ(TestSupport::readAll(run.plik("{X}_odpP1.txt")).size() == odpowiedz.size(), p.status[0] == 'E');
    }
}

// The result file of an answer with 30 000 rule results carries every rule, sliced in order.
TEST(Odpornosc, ResultFileOfAnAnswerWithThirtyThousandRulesCarriesThemAll)
{
    constexpr int kReguly = 30000;
    QByteArray reguly;
    for (int i = 0; i < kReguly; ++i) {
        reguly += "<ns2:wynikWeryfikacjiReguly><ns2:kodRegulyWeryfikacji>R" + QByteArray::number(i)
                  + "</ns2:kodRegulyWeryfikacji><ns2:wynikWeryfikacji>NEGATYWNY</ns2:wynikWeryfikacji>"
                    "<ns2:opisProblemu>opis "
                  + QByteArray::number(i) + "</ns2:opisProblemu></ns2:wynikWeryfikacjiReguly>";
    }
    QByteArray odpowiedz = TestSupport::readAll(fixtureOdpornosci("zapis_ok.xml"));
    const QByteArray zbior = "<ns2:wynikWeryfikacji>POZYTYWNY</ns2:wynikWeryfikacji></ns2:wynikWeryfikacjiZbioruRegul>";
    odpowiedz.replace(odpowiedz.indexOf(zbior),
                      zbior.size(),
                      "<ns2:wynikWeryfikacji>NEGATYWNY</ns2:wynikWeryfikacji>" + reguly
                          + "</ns2:wynikWeryfikacjiZbioruRegul>");
    XmlDokument xml;
    ASSERT_TRUE(xml.wczytaj(odpowiedz));
    WynikWymiany wynik;
    // The document slots are reset and one document declared, as a real exchange would have set
    // them before analysis.
    wynik.wyczyscSloty();
    wynik.liczbaDokumentow = 1;
    QStringList log;
    AnalizaOdpowiedzi::analizuj(xml, RodzajOperacji{}, wynik, log);
    EXPECT_EQ(wynik.Informacje.count(QStringLiteral(" -> NEGATYWNY")), kReguly);
    EXPECT_TRUE(wynik.Informacje.endsWith(QStringLiteral("\r\nR29999\r\n -> NEGATYWNY\r\nopis 29999\r\n")));

    QTemporaryDir dir;
    const QString zapytanie = dir.filePath(QStringLiteral("{X}.txt"));
    // Here the test writes the result file itself, to inspect its layout.
    ASSERT_TRUE(PlikiWyniku::zapiszWynik(zapytanie, wynik, QStringLiteral("5.3.3.0")));
    const QStringList linie = Cp1250::decode(TestSupport::readAll(PlikiWyniku::sciezkaWyniku(zapytanie)))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The encoded text is cut into slices of 500 characters; for example, 1234 characters give
    // (1234 + 499) / 500 = 3 slices.
    const QString kod = PlikiWyniku::zakoduj(wynik.Informacje);
    const int plastry = int((kod.size() + 499) / 500);
    // One header, four fixed values, the slices, four values after them, and the [Answer_1] header
    // with three values of its own.
    ASSERT_EQ(linie.size(), 1 + 4 + plastry + 4 + 4);
    EXPECT_EQ(linie.mid(0, 5),
              (QStringList{QStringLiteral("[Answer]"),
                           QStringLiteral("Status=OK"),
                           QStringLiteral("StatusInfo="),
                           QStringLiteral("Komunikat=Pakiet recept zapisany"),
                           QStringLiteral("Wersja=5.3.3.0")}));
    QString zlozone;
    for (int k = 1; k <= plastry; ++k) {
        const QString przedrostek = QStringLiteral("Informacje_%1=").arg(k);
        // Slices start right after the five leading lines and must come in order 1 to N.
        ASSERT_TRUE(linie.at(4 + k).startsWith(przedrostek)) << k;
        zlozone += linie.at(4 + k).mid(przedrostek.size());
    }
    EXPECT_EQ(zlozone, kod);
    EXPECT_EQ(linie.at(5 + plastry), QStringLiteral("Informacje_num=%1").arg(plastry));
    EXPECT_TRUE(linie.at(6 + plastry).startsWith(QStringLiteral("KluczPakietuRecept=")));
    EXPECT_EQ(linie.at(9 + plastry), QStringLiteral("[Answer_1]"));
}

// Paths whose size says nothing: a file under /proc is read only up to the cap.
TEST(Odpornosc, ProcFilesAreReadOnlyUpToTheCap)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    PlikZapytania zapytanie;
    // /proc files report a size that says nothing about their content, so only the read cap stops
    // them.
    EXPECT_FALSE(zapytanie.wczytaj(QStringLiteral("/proc/self/pagemap")));
    // Preset to Blad, so the check shows that czytaj itself reported ZaDuzy.
    PlikBezpieczny::Odczyt powod = PlikBezpieczny::Odczyt::Blad;
    EXPECT_FALSE(PlikBezpieczny::czytaj(QStringLiteral("/proc/self/maps"), 100, &powod));
    EXPECT_EQ(powod, PlikBezpieczny::Odczyt::ZaDuzy);
    Certyfikat c;
    EXPECT_FALSE(c.wczytajPfx(QStringLiteral("/proc/self/pagemap"), QStringLiteral("x")));
    PrzebiegOdpornosci run;
    // A WSS certificate path under /proc makes the run fail at loading that certificate.
    run.wykonaj(ZapytanieTestowe::recepty(1, {{QStringLiteral("_CertWSS"), QStringLiteral("/proc/self/pagemap")}}));
    EXPECT_EQ(run.wynik.StatusInfo, QStringLiteral("Problem: [Certyfikat WSS] "));
}

TEST(Odpornosc, CertificateAskingForMillionsOfIterationsIsRefused)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QTemporaryDir dir;
    // 1500000 iterations of key derivation, far above the default.
    const QString plik = zrobPfx(dir, QStringLiteral("rsa"), 1500000);
    ASSERT_FALSE(plik.isEmpty());
    Certyfikat c;
    const Rezultat<> wczytany = c.wczytajPfx(plik, TestowePki::haslo());
    EXPECT_FALSE(wczytany);
    // The error names the iteration count that was asked for.
    EXPECT_TRUE(wczytany.blad().contains(QStringLiteral("1500000"))) << wczytany.blad().toStdString();
    PrzebiegOdpornosci run;
    run.wykonaj(ZapytanieTestowe::recepty(1, {{QStringLiteral("_CertUser"), plik}}));
    EXPECT_EQ(run.wynik.StatusInfo, QStringLiteral("Problem z certyfiktem użytkownika [LoadPfxFile]"));
}

TEST(Odpornosc, EllipticCurveUserKeyGivesTheReason)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QTemporaryDir dir;
    // An EC key loads, but signing needs RSA, so the run fails at the signature and says why.
    const QString plik = zrobPfx(dir, QStringLiteral("ec"));
    ASSERT_FALSE(plik.isEmpty());
    PrzebiegOdpornosci run;
    run.wykonaj(ZapytanieTestowe::recepty(1, {{QStringLiteral("_CertUser"), plik}}));
    EXPECT_EQ(run.wynik.StatusInfo, QStringLiteral("Problem z podpisem recepty [CreateXmlDSigSb]"));
    EXPECT_TRUE(run.wynik.Informacje.contains(QStringLiteral("RSA"))) << run.wynik.Informacje.toStdString();
}

TEST(Odpornosc, EnvelopeValueThatLooksLikeAPlaceholderStaysAsItIs)
{
    RequestFields f;
    // A value spelled like a placeholder must not be replaced by the business role.
    f.idPracownikaExt = QStringLiteral("@@rolaBiznesowa@@");
    f.idRolaBiznesowa = QStringLiteral("LEKARZ");
    KopertaSoap koperta;
    ASSERT_TRUE(koperta.zbuduj(OperacjaP1::ZapisRecept, f));
    const QByteArray tekst = WartoscRezultatu(koperta.tekst());
    EXPECT_TRUE(tekst.contains("<v201:wartosc>@@rolaBiznesowa@@</v201:wartosc>"));
    // "LEKARZ" appears only once, in its own field, so the placeholder-looking value was left
    // untouched.
    EXPECT_EQ(tekst.count("<v201:wartosc>LEKARZ</v201:wartosc>"), 1);
}

TEST(Odpornosc, ControlCharactersNeverReachTheResultFile)
{
    // NUL and 0x01 become '?', the tab is kept, and CR LF becomes "#$#".
    EXPECT_EQ(PlikiWyniku::zakoduj(QString::fromUtf8("Ta\0k\x01\tz\r\nx", 10)), QStringLiteral("Ta?k?\tz#$#x"));
    // The request ends with a second platforma_testowa line carrying a NUL byte; 26 is the length
    // including that byte.
    const QByteArray zapytanie =
        Cp1250::encode(ZapytanieTestowe::recepty(1, {{QStringLiteral("platforma_testowa"), QString()}}).text())
        + QByteArray("\r\nplatforma_testowa=Ta\0k\r\n", 26);
    PrzebiegOkna okno;
    okno.wykonaj(zapytanie, QStringLiteral("127.0.0.1:1"));
    EXPECT_EQ(okno.wynik.Status, QStringLiteral("ERROR"));
    const QByteArray out = TestSupport::readAll(okno.plik("{W}.out"));
    EXPECT_TRUE(out.contains("StatusInfo=")) << out.constData();
    // Whatever part of the request the result file quotes, the NUL never reaches it.
    EXPECT_FALSE(out.contains('\0'));
}

// The access code lives only in the result file: no package leaves unless that file can be written.
TEST(Odpornosc, NothingIsSentWhenTheResultCannotBeWritten)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    for (bool zPlikiem : {false, true}) {
        SCOPED_TRACE(zPlikiem);
        FakeP1Serwer serwer({{{kZapis, fixtureOdpornosci("zapis_ok.xml")}}});
        ASSERT_TRUE(serwer.dziala());
        PrzebiegOkna okno;
        // "{W}.out" a folder (another user's stale result that cannot be replaced, with a file in it or not).
        ASSERT_TRUE(QDir(okno.folder.path()).mkdir(QStringLiteral("{W}.out")));
        if (zPlikiem) {
            TestSupport::writeAll(okno.plik("{W}.out/stary"), "[Answer]\r\nStatus=OK\r\n");
        }
        okno.wykonaj(Cp1250::encode(ZapytanieTestowe::recepty(1).text()), serwer.host());
        // The server sees no request, the status stays INIT, and no raw answer file exists.
        EXPECT_EQ(serwer.liczbaZapytan(), 0);
        EXPECT_EQ(okno.wynik.Status, QStringLiteral("INIT"));
        EXPECT_FALSE(QFileInfo::exists(okno.plik("{W}_odpP1.txt")));
    }
}

TEST(Odpornosc, StaleResultIsReplacedBeforeAFailedRun)
{
    PrzebiegOkna okno;
    // A stale success with a package code, left by an earlier run.
    TestSupport::writeAll(okno.plik("{W}.out"), "[Answer]\r\nStatus=OK\r\nKodPakietuRecept=9999\r\n");
    // An empty birthPacjent makes the run fail before anything is sent.
    okno.wykonaj(Cp1250::encode(ZapytanieTestowe::recepty(1, {{QStringLiteral("birthPacjent"), QString()}}).text()),
                 QStringLiteral("127.0.0.1:1"));
    IniFile ini(okno.plik("{W}.out"));
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readString(QStringLiteral("Answer"), QStringLiteral("Status")), QStringLiteral("ERROR"));
    // The failed run replaced the whole file, so the stale code is gone.
    EXPECT_TRUE(ini.readString(QStringLiteral("Answer"), QStringLiteral("KodPakietuRecept")).isEmpty());
}

// A request with the UTF-8 mark is read as UTF-8 and answered in UTF-8; its first key counts.
TEST(Odpornosc, Utf8RequestWithAByteOrderMarkIsReadAndAnsweredInUtf8)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QTemporaryDir dir;
    const QString odpowiedz = dir.filePath(QStringLiteral("odp.xml"));
    TestSupport::writeAll(odpowiedz,
                          TestSupport::readAll(fixtureOdpornosci("zapis_ok.xml"))
                              .replace("Pakiet recept zapisany", "Pakiet zapisany: żółć"));
    FakeP1Serwer serwer({{{kZapis, odpowiedz}}});
    ASSERT_TRUE(serwer.dziala());
    NameValueList zapytanie =
        ZapytanieTestowe::recepty(1, {{QStringLiteral("nazwiskoPacjenta"), QStringLiteral("Żółkiewska")}});
    // _CertTLS is moved to a first line and emptied in its later place: the run only works if the
    // first occurrence wins.
    const QString tls = zapytanie.value(QStringLiteral("_CertTLS"));
    zapytanie.setValue(QStringLiteral("_CertTLS"), QString());
    NameValueList zPrzodu = NameValueList::fromLines({QStringLiteral("_CertTLS=") + tls});
    for (const QString &linia : zapytanie.lines()) {
        zPrzodu.appendLine(linia);
    }
    PrzebiegOkna okno;
    // true writes the request in UTF-8 with the byte order mark.
    okno.wykonaj(PlikZapytania::zakoduj(zPrzodu, true), serwer.host());
    EXPECT_EQ(okno.wynik.Status, QStringLiteral("OK")) << okno.wynik.StatusInfo.toStdString();
    ASSERT_EQ(serwer.zakoncz(), 1);
    XmlDokument koperta;
    ASSERT_TRUE(koperta.wczytaj(serwer.koperta(1)));
    // The signed document travels base64-encoded in the envelope; decoding it shows whether the
    // patient's name arrived as UTF-8.
    const QByteArray dokument = QByteArray::fromBase64(
        koperta
            .tekst(QStringLiteral(
                "soapenv:Body|v20:ZapisPakietuReceptRequest|pakietRecept|v202:recepty|v202:recepta|v202:tresc"))
            .toLatin1());
    EXPECT_TRUE(QString::fromUtf8(dokument).contains(QStringLiteral("Żółkiewska")));
    const QByteArray out = TestSupport::readAll(okno.plik("{W}.out"));
    // The result file starts with the UTF-8 byte order mark, as the request did.
    ASSERT_TRUE(out.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(QString::fromUtf8(out).contains(QStringLiteral("Komunikat=Pakiet zapisany: żółć")));
}

} // namespace
