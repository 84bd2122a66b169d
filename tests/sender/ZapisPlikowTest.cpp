#include "ZapytanieTestowe.h"
#include "support/FakeP1Serwer.h"

#include "sender/Nadawca.h"
#include "sender/PlikBezpieczny.h"
#include "sender/PlikiWyniku.h"
#include "sender/RezerwaMiejsca.h"
#include "sender/WynikWymiany.h"
#include "sender/ZapisWyniku.h"

#include "common/Cp1250.h"
#include "common/IniFile.h"
#include "common/KluczeWysylki.h"
#include "common/ZPowodem.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Vesperin's settings pointing both hosts at the fake P1; the environment that makes it read them.
QProcessEnvironment srodowiskoNadawcy(const QTemporaryDir &config, const QString &host)
{
    QDir(config.path()).mkpath(QStringLiteral("Vesperin"));
    TestSupport::writeAll(config.filePath(QStringLiteral("Vesperin/Vesperin.ini")),
                          Cp1250::encode(QStringLiteral("[P1]\r\nHostTestowy=%1\r\nHostProdukcyjny=%1\r\nPlikCA=%2\r\n")
                                             .arg(host, TestowePki::plik(QStringLiteral("ca.pem")))));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

QString wartoscWyniku(const QString &plik, const QString &sekcja, const QString &klucz)
{
    IniFile ini(plik);
    return ini.load() ? ini.readString(sekcja, klucz) : QString();
}

QString wartoscWyniku(const QString &plik, const char *klucz)
{
    return wartoscWyniku(plik, QStringLiteral("Answer"), QString::fromLatin1(klucz));
}

// The diagnostic text of a result file, its slices joined.
QString informacjeWyniku(const QString &plik)
{
    QString tekst;
    const int liczba = wartoscWyniku(plik, "Informacje_num").toInt();
    for (int k = 1; k <= liczba; ++k) {
        tekst += wartoscWyniku(plik, QStringLiteral("Answer"), QStringLiteral("Informacje_%1").arg(k));
    }
    return tekst;
}

// The Vesperin program run as Kardelo runs it, under a file-size limit of `limit` bytes, with the signal
// a write past the limit sends at its default action (ending the process), as a user's shell leaves it.
struct ProgramZLimitem {
    QTemporaryDir config;
    QTemporaryDir folder;
    int kod = -1;
    QByteArray bledy;

    QString plik(const char *nazwa) const { return folder.filePath(QString::fromUtf8(nazwa)); }

    bool uruchom(const QString &host, qint64 limit)
    {
        const QString skrypt =
            QStringLiteral("import os, resource, signal, sys\n"
                           "signal.signal(signal.SIGXFSZ, signal.SIG_DFL)\n"
                           "resource.setrlimit(resource.RLIMIT_FSIZE, (int(sys.argv[1]), int(sys.argv[1])))\n"
                           "os.execv(sys.argv[2], sys.argv[2:])\n");
        QProcess p;
        p.setProcessEnvironment(srodowiskoNadawcy(config, host));
        p.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 skrypt,
                 QString::number(limit),
                 TestSupport::binPath(QStringLiteral("Vesperin")),
                 QStringLiteral("client"),
                 plik("{Z}.txt")});
        if (!p.waitForStarted(TestSupport::kCzekanieMs)) {
            return false;
        }
        p.closeWriteChannel();
        const bool ok = p.waitForFinished(TestSupport::kCzekanieMs);
        kod = p.exitCode();
        bledy = p.readAllStandardError();
        return ok;
    }

    // Files the writers left half way: none may stay.
    QStringList tymczasowe() const
    {
        return QDir(folder.path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
    }

    QString wynik(const char *klucz) const { return wartoscWyniku(plik("{Z}.out"), klucz); }
};

// The Vesperin program run as Kardelo runs it, its request on a tmpfs of its own with `wolne` bytes free
// (tests/fakes/maly_dysk.py in a user and mount namespace of its own). What it left there is copied out.
struct ProgramNaMalymDysku {
    QTemporaryDir config;
    QTemporaryDir folder;
    int kod = -1;
    QByteArray bledy;

    // Mounting a tmpfs needs a user namespace of our own (or root); 4 KiB pages make the free figures exact.
    static bool mozliwy()
    {
        return sysconf(_SC_PAGESIZE) == 4096
               && QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-Urm"), QStringLiteral("true")}) == 0;
    }

    // The request folder as Vesperin saw it, and a file of what it left there.
    QString dysk() const { return folder.filePath(QStringLiteral("dysk")); }
    QString plik(const char *nazwa) const
    {
        return folder.filePath(QStringLiteral("wyniki/") + QString::fromUtf8(nazwa));
    }
    QStringList pozostale() const
    {
        return QDir(folder.filePath(QStringLiteral("wyniki"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    bool uruchom(const QString &host, const QByteArray &zapytanie, qint64 wolne)
    {
        const QString plikZapytania = folder.filePath(QStringLiteral("{Z}.txt"));
        TestSupport::writeAll(plikZapytania, zapytanie);
        QProcess p;
        p.setProcessEnvironment(srodowiskoNadawcy(config, host));
        p.start(QStringLiteral("unshare"),
                {QStringLiteral("-Urm"),
                 QStringLiteral("python3"),
                 TestSupport::fakesPath(QStringLiteral("maly_dysk.py")),
                 QStringLiteral("--dysk"),
                 dysk(),
                 QStringLiteral("--zapytanie"),
                 plikZapytania,
                 QStringLiteral("--wolne"),
                 QString::number(wolne),
                 QStringLiteral("--wyniki"),
                 folder.filePath(QStringLiteral("wyniki")),
                 QStringLiteral("--"),
                 TestSupport::binPath(QStringLiteral("Vesperin")),
                 QStringLiteral("client")});
        const bool ok = p.waitForFinished(TestSupport::kCzekanieMs) && p.exitCode() == 0;
        if (!ok) {
            bledy = p.readAllStandardError();
            return false;
        }
        kod = TestSupport::readAll(folder.filePath(QStringLiteral("wyniki.kod"))).toInt();
        bledy = TestSupport::readAll(folder.filePath(QStringLiteral("wyniki.stderr")));
        return true;
    }

    QString wynik(const char *klucz) const { return wartoscWyniku(plik("{Z}.out"), klucz); }
};

const QByteArray kStary = "stary\r\n";

// Every file Vesperin writes, under a limit it cannot meet: the write is reported as failed, the old file
// stays whole (or, for a stale result, goes) and no cut copy is left behind.
TEST(ZapisPlikow, AWriteThatDoesNotFitIsReportedAndLeavesNoCutFile)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    enum class Plik { Dokument, Odpowiedz, Wynik };
    const struct {
        const char *nazwa;
        Plik plik;
        qint64 limit;
        DokumentyFixture::Zmiany zmiany;
    } przypadki[] = {
        // The preview's document does not fit; the small result file does.
        {"preview document", Plik::Dokument, 1200, {{QStringLiteral("GenerowaniePodglad"), QStringLiteral("Tak")}}},
        // The package is stored: its result stands, and the copies that could not be kept are told beside it.
        {"raw answer and document copy",
         Plik::Odpowiedz,
         1200,
         {{QStringLiteral("zapiszRecepte"), QStringLiteral("Tak")}}},
        // Not even the result file fits: nothing is sent and no stale result stands for this request.
        {"result file", Plik::Wynik, 0, {}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"),
                               TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}}});
        ASSERT_TRUE(serwer.dziala());
        ProgramZLimitem program;
        TestSupport::writeAll(program.plik("{Z}.txt"), Cp1250::encode(ZapytanieTestowe::recepty(1, p.zmiany).text()));
        const QString dokument = program.plik("recepta_valid.xml");
        const QString odpowiedz = program.plik("{Z}_odpP1.txt");
        for (const QString &stary : {dokument, odpowiedz, program.plik("{Z}.out")}) {
            TestSupport::writeAll(stary, kStary);
        }
        ASSERT_TRUE(program.uruchom(serwer.host(), p.limit));
        EXPECT_EQ(program.tymczasowe(), QStringList());
        EXPECT_EQ(TestSupport::readAll(dokument), kStary);
        const QString informacje = program.wynik("Informacje_1");
        switch (p.plik) {
        case Plik::Dokument:
            EXPECT_EQ(serwer.liczbaZapytan(), 0);
            EXPECT_EQ(program.wynik("Status"), QStringLiteral("ERROR"));
            EXPECT_EQ(program.wynik("StatusInfo"), QStringLiteral("Problem z zapisem pliku %1").arg(dokument));
            EXPECT_TRUE(informacje.startsWith(QStringLiteral("Nie można zapisać pliku %1: ").arg(dokument)))
                << informacje.toStdString();
            break;
        case Plik::Odpowiedz:
            EXPECT_EQ(serwer.zakoncz(), 1);
            EXPECT_EQ(program.wynik("Status"), QStringLiteral("OK"));
            EXPECT_EQ(program.wynik("KluczPakietuRecept"), QStringLiteral("KLUCZPAKIETU123"));
            EXPECT_TRUE(informacje.contains(QStringLiteral("Nie można zapisać pliku %1: ").arg(dokument)))
                << informacje.toStdString();
            EXPECT_TRUE(informacje.contains(QStringLiteral("Nie można zapisać pliku %1: ").arg(odpowiedz)))
                << informacje.toStdString();
            EXPECT_EQ(TestSupport::readAll(odpowiedz), kStary);
            break;
        case Plik::Wynik:
            EXPECT_EQ(serwer.liczbaZapytan(), 0);
            EXPECT_FALSE(QFileInfo::exists(program.plik("{Z}.out")));
            EXPECT_EQ(program.kod, 1);
            EXPECT_TRUE(QString::fromUtf8(program.bledy)
                            .contains(QStringLiteral("Nie można zapisać pliku %1: ").arg(program.plik("{Z}.out"))))
                << program.bledy.constData();
            break;
        }
    }
}

const QString kOdmowa = QStringLiteral("Brak miejsca na dysku na zapisanie wyniku - dokumentów nie wysłano do P1");

// An answer of the fake P1 made from the stored package's: `zmiana` edits its text.
QString odpowiedzP1(const QTemporaryDir &dir, const std::function<void(QByteArray &)> &zmiana)
{
    QByteArray odpowiedz =
        TestSupport::readAll(TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml")));
    zmiana(odpowiedz);
    const QString plik = dir.filePath(QStringLiteral("odpowiedz.xml"));
    TestSupport::writeAll(plik, odpowiedz);
    return plik;
}

// An answer's edit that adds `liczba` warnings of verification rules.
std::function<void(QByteArray &)> zRegulami(int liczba)
{
    return [liczba](QByteArray &odp) {
        QByteArray reguly;
        for (int i = 0; i < liczba; ++i) {
            reguly += "<ns2:wynikWeryfikacjiReguly><ns2:kodRegulyWeryfikacji>R" + QByteArray::number(i)
                      + "</ns2:kodRegulyWeryfikacji><ns2:wynikWeryfikacji>OSTRZEZENIE</ns2:wynikWeryfikacji>"
                        "<ns2:opisProblemu>uwaga</ns2:opisProblemu></ns2:wynikWeryfikacjiReguly>";
        }
        const QByteArray zbior = "</ns2:wynikWeryfikacjiZbioruRegul>";
        odp.insert(odp.indexOf(zbior), reguly);
    };
}

// A copy of the answered send is either there or named in the result's diagnostic text.
void sprawdzKopie(const QStringList &pozostale, const QString &informacje, const QString &folder)
{
    for (const QString &kopia : {QStringLiteral("recepta_valid.xml"), QStringLiteral("{Z}_odpP1.txt")}) {
        const QString niezapisana = QStringLiteral("Nie można zapisać pliku %1/%2: ").arg(folder, kopia);
        EXPECT_NE(pozostale.contains(kopia), informacje.contains(niezapisana)) << kopia.toStdString() << "\n"
                                                                               << informacje.toStdString();
    }
}

// A send the platform answered on a request folder that is all but full: the result with its keys is
// written before the copies take the last free pages. Where even the room for the result cannot be held,
// nothing is sent.
TEST(ZapisPlikow, AnAnsweredSendOnAFullDiskLeavesItsResult)
{
    if (!ProgramNaMalymDysku::mozliwy()) {
        GTEST_SKIP() << "no tmpfs of our own here (user namespaces off, or pages not of 4 KiB)";
    }
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    enum class Koniec { BezWyniku, Odmowa, Wyslano };
    const struct {
        qint64 wolne;
        Koniec koniec;
    } przypadki[] = {
        // Not even the "INIT" placeholder fits: nothing is sent and no result is left.
        {0, Koniec::BezWyniku},
        // The placeholder fits, the room for the result does not: refused before sending.
        {4096, Koniec::Odmowa},
        {8192, Koniec::Odmowa},
        // The room is held, the marked placeholder that says the post began does not fit: nothing is sent.
        {12288, Koniec::Odmowa},
        {16384, Koniec::Wyslano},
        // Room enough for the document copy, which then took the last pages the result needed.
        {28672, Koniec::Wyslano},
        {32768, Koniec::Wyslano},
    };
    const QStringList mozliwePliki{QStringLiteral("recepta_valid.xml"),
                                   QStringLiteral("{Z}.out"),
                                   QStringLiteral("{Z}.txt"),
                                   QStringLiteral("{Z}_odpP1.txt")};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.wolne);
        FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"),
                               TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}}});
        ASSERT_TRUE(serwer.dziala());
        ProgramNaMalymDysku program;
        const NameValueList zapytanie =
            ZapytanieTestowe::recepty(1, {{QStringLiteral("zapiszRecepte"), QStringLiteral("Tak")}});
        ASSERT_TRUE(program.uruchom(serwer.host(), Cp1250::encode(zapytanie.text()), p.wolne))
            << program.bledy.constData();
        const QStringList pozostale = program.pozostale();
        // No placeholder, reserve or half-written file stays.
        for (const QString &plik : pozostale) {
            EXPECT_TRUE(mozliwePliki.contains(plik)) << plik.toStdString();
        }
        switch (p.koniec) {
        case Koniec::BezWyniku:
            EXPECT_EQ(serwer.liczbaZapytan(), 0);
            EXPECT_FALSE(pozostale.contains(QStringLiteral("{Z}.out")));
            EXPECT_EQ(program.kod, 1);
            EXPECT_TRUE(program.bledy.contains("{Z}.out")) << program.bledy.constData();
            break;
        case Koniec::Odmowa:
            EXPECT_EQ(serwer.liczbaZapytan(), 0);
            EXPECT_EQ(program.wynik("Status"), QStringLiteral("ERROR"));
            EXPECT_EQ(program.wynik("StatusInfo"), kOdmowa);
            EXPECT_EQ(program.kod, 0) << program.bledy.constData();
            break;
        case Koniec::Wyslano:
            EXPECT_EQ(serwer.zakoncz(), 1);
            EXPECT_EQ(program.wynik("Status"), QStringLiteral("OK")) << program.bledy.constData();
            EXPECT_EQ(program.wynik("KluczPakietuRecept"), QStringLiteral("KLUCZPAKIETU123"));
            EXPECT_EQ(program.wynik("KodPakietuRecept"), QStringLiteral("4321"));
            EXPECT_EQ(
                wartoscWyniku(program.plik("{Z}.out"), QStringLiteral("Answer_1"), QStringLiteral("KluczRecepty")),
                QStringLiteral("KLUCZ-1"));
            sprawdzKopie(pozostale, informacjeWyniku(program.plik("{Z}.out")), program.dysk());
            break;
        }
    }
}

// The same loss where each file may take only 8 KiB: a result too long for that is written short, its
// keys whole; one whose keys alone do not fit leaves the placeholder marked as sent and the keys on the
// error output.
TEST(ZapisPlikow, AResultThatDoesNotFitKeepsItsKeys)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    constexpr qint64 kLimit = 8192;
    const QByteArray dlugiKlucz(9000, 'K');
    enum class Koniec { Skrocony, KluczeNaWyjsciuBledow };
    const struct {
        const char *nazwa;
        std::function<void(QByteArray &)> zmiana;
        Koniec koniec;
    } przypadki[] = {
        {"rule list of 12 KiB", zRegulami(300), Koniec::Skrocony},
        {"package key of 9000 characters",
         [&dlugiKlucz](QByteArray &odp) { odp.replace("KLUCZPAKIETU123", dlugiKlucz); },
         Koniec::KluczeNaWyjsciuBledow},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QTemporaryDir dir;
        FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"), odpowiedzP1(dir, p.zmiana)}}});
        ASSERT_TRUE(serwer.dziala());
        ProgramZLimitem program;
        TestSupport::writeAll(
            program.plik("{Z}.txt"),
            Cp1250::encode(
                ZapytanieTestowe::recepty(1, {{QStringLiteral("zapiszRecepte"), QStringLiteral("Tak")}}).text()));
        ASSERT_TRUE(program.uruchom(serwer.host(), kLimit));
        EXPECT_EQ(serwer.zakoncz(), 1);
        EXPECT_EQ(program.tymczasowe(), QStringList());
        const QStringList pozostale = QDir(program.folder.path()).entryList(QDir::Files | QDir::Hidden);
        switch (p.koniec) {
        case Koniec::Skrocony: {
            EXPECT_EQ(program.wynik("Status"), QStringLiteral("OK")) << program.bledy.constData();
            EXPECT_EQ(program.wynik("KluczPakietuRecept"), QStringLiteral("KLUCZPAKIETU123"));
            EXPECT_EQ(program.wynik("KodPakietuRecept"), QStringLiteral("4321"));
            const QString informacje = informacjeWyniku(program.plik("{Z}.out"));
            EXPECT_TRUE(informacje.startsWith(QStringLiteral("Numer recepty: 1#$##$#R0#$# -> OSTRZEZENIE#$#uwaga")))
                << informacje.toStdString();
            EXPECT_TRUE(informacje.contains(QStringLiteral("skrócono - całość nie zmieściła się w pliku wyniku")))
                << informacje.toStdString();
            sprawdzKopie(pozostale, informacje, program.folder.path());
            break;
        }
        case Koniec::KluczeNaWyjsciuBledow: {
            EXPECT_EQ(program.wynik("Status"), QStringLiteral("INIT"));
            EXPECT_EQ(program.wynik("Wysylanie"), QStringLiteral("Tak"));
            EXPECT_EQ(program.kod, 1);
            const std::optional<KluczeWysylki> klucze = KluczeWysylki::zWyjsciaBledow(QString::fromUtf8(program.bledy));
            ASSERT_TRUE(klucze) << program.bledy.left(300).constData();
            EXPECT_EQ(klucze->kluczPakietu, QString::fromLatin1(dlugiKlucz));
            EXPECT_EQ(klucze->kodDostepu, QStringLiteral("4321"));
            EXPECT_EQ(klucze->kluczeRecept, (QMap<int, QString>{{1, QStringLiteral("KLUCZ-1")}}));
            break;
        }
        }
        EXPECT_EQ(pozostale.filter(QStringLiteral("rezerwa")), QStringList());
    }
}

// A send the platform answered with a long list of warnings, whose whole result does not fit (each file may
// take only 8 KiB, or the disk is all but full): the short result holds the keys and says in its problem
// text that the warnings could not be kept and why; the raw answer did not fit either and is not named.
TEST(ZapisPlikow, AShortResultSaysTheWarningsWereNotKeptAndWhy)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QTemporaryDir dir;
    // A whole result of 21 KiB: more than the room the final result finds on the disk.
    const QString odpowiedz = odpowiedzP1(dir, zRegulami(600));
    const QByteArray zapytanie = Cp1250::encode(ZapytanieTestowe::recepty(1).text());
    enum class Ograniczenie { RozmiarPliku, MalyDysk };
    const struct {
        const char *nazwa;
        Ograniczenie ograniczenie;
        QString powod;
    } przypadki[] = {
        {"per-file size limit", Ograniczenie::RozmiarPliku, QStringLiteral("Plik zbyt duży")},
        {"all but full disk", Ograniczenie::MalyDysk, QStringLiteral("Brak wolnego miejsca na urządzeniu")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (p.ograniczenie == Ograniczenie::MalyDysk && !ProgramNaMalymDysku::mozliwy()) {
            continue;
        }
        FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"), odpowiedz}}});
        ASSERT_TRUE(serwer.dziala());
        QString wynik;
        QString folder;
        std::optional<ProgramZLimitem> zLimitem;
        std::optional<ProgramNaMalymDysku> naDysku;
        if (p.ograniczenie == Ograniczenie::RozmiarPliku) {
            zLimitem.emplace();
            TestSupport::writeAll(zLimitem->plik("{Z}.txt"), zapytanie);
            ASSERT_TRUE(zLimitem->uruchom(serwer.host(), 8192));
            wynik = zLimitem->plik("{Z}.out");
            folder = zLimitem->folder.path();
        } else {
            naDysku.emplace();
            ASSERT_TRUE(naDysku->uruchom(serwer.host(), zapytanie, 16384)) << naDysku->bledy.constData();
            wynik = naDysku->plik("{Z}.out");
            folder = naDysku->dysk();
        }
        EXPECT_EQ(serwer.zakoncz(), 1);
        EXPECT_EQ(wartoscWyniku(wynik, "Status"), QStringLiteral("OK"));
        EXPECT_EQ(wartoscWyniku(wynik, "KluczPakietuRecept"), QStringLiteral("KLUCZPAKIETU123"));
        EXPECT_EQ(wartoscWyniku(wynik, "KodPakietuRecept"), QStringLiteral("4321"));
        EXPECT_EQ(wartoscWyniku(wynik, QStringLiteral("Answer_1"), QStringLiteral("KluczRecepty")),
                  QStringLiteral("KLUCZ-1"));
        EXPECT_EQ(wartoscWyniku(wynik, "StatusInfo").replace(QStringLiteral("#$#"), QStringLiteral("\n")),
                  ZPowodem(ZapisWyniku::kSkroconyWynik,
                           QStringLiteral("Nie można zapisać pliku %1/{Z}.out: %2").arg(folder, p.powod)));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(wynik).path() + QStringLiteral("/{Z}_odpP1.txt")));
    }
}

// Each file may take the placeholder but not the placeholder marked as sent: the post never starts, and
// no result of the run stays.
TEST(ZapisPlikow, ARunWhoseMarkCannotBeWrittenSendsNothing)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    const qint64 limit = PlikiWyniku::tresc(WynikWymiany{}, Nadawca::Wersja, false).size() + 8;
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"),
                           TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}}});
    ASSERT_TRUE(serwer.dziala());
    ProgramZLimitem program;
    TestSupport::writeAll(program.plik("{Z}.txt"), Cp1250::encode(ZapytanieTestowe::recepty(1).text()));
    ASSERT_TRUE(program.uruchom(serwer.host(), limit));
    EXPECT_EQ(serwer.liczbaZapytan(), 0);
    EXPECT_FALSE(QFileInfo::exists(program.plik("{Z}.out")));
    EXPECT_EQ(program.kod, 1);
    EXPECT_FALSE(KluczeWysylki::zWyjsciaBledow(QString::fromUtf8(program.bledy))) << program.bledy.constData();
    EXPECT_EQ(QDir(program.folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("{Z}.txt")});
}

// A large answer (a result of megabytes) under per-file limits far below it: the write past the limit ends
// nothing, the accepted send's result is written short with its keys, and no half-written file or reserve
// stays.
TEST(ZapisPlikow, ALargeAnswerUnderAFileSizeLimitKeepsItsKeys)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QTemporaryDir dir;
    const QString odpowiedz = odpowiedzP1(dir, zRegulami(30000));
    for (const qint64 limit : {qint64(8) * 1024, qint64(256) * 1024}) {
        SCOPED_TRACE(limit);
        FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"), odpowiedz}}});
        ASSERT_TRUE(serwer.dziala());
        ProgramZLimitem program;
        TestSupport::writeAll(program.plik("{Z}.txt"), Cp1250::encode(ZapytanieTestowe::recepty(1).text()));
        ASSERT_TRUE(program.uruchom(serwer.host(), limit));
        EXPECT_EQ(serwer.zakoncz(), 1);
        EXPECT_EQ(program.kod, 0) << program.bledy.constData();
        EXPECT_EQ(program.wynik("Status"), QStringLiteral("OK"));
        EXPECT_EQ(program.wynik("KluczPakietuRecept"), QStringLiteral("KLUCZPAKIETU123"));
        EXPECT_EQ(program.wynik("KodPakietuRecept"), QStringLiteral("4321"));
        EXPECT_TRUE(informacjeWyniku(program.plik("{Z}.out")).contains(QStringLiteral("skrócono - całość")));
        EXPECT_EQ(program.tymczasowe(), QStringList());
        EXPECT_EQ(QDir(program.folder.path()).entryList({QStringLiteral("*.rezerwa")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

// What runs that were killed left in the request folder (their reserves and half-written files) goes with
// the next run; the files of a run still going, which it holds locked, a killed run's half-written result whose
// claim still stands (its pickup keeps it), and files of others stay.
TEST(ZapisPlikow, TheNextRunRemovesWhatEndedRunsLeft)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"),
                           TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}}});
    ASSERT_TRUE(serwer.dziala());
    ProgramZLimitem program;
    TestSupport::writeAll(program.plik("{Z}.txt"), Cp1250::encode(ZapytanieTestowe::recepty(1).text()));
    const QStringList porzucone{QStringLiteral(".{S}.out.rezerwa"),
                                QStringLiteral(".{S}.out.k3j9x.tmp"),
                                QStringLiteral(".recepta_valid.xml.1z2y.tmp"),
                                QStringLiteral(".{Z}.out.rezerwa")};
    for (const QString &nazwa : porzucone) {
        TestSupport::writeAll(program.folder.filePath(nazwa), "pozostalosc");
    }
    // A live run's reserve and half-written result, held as that run holds them.
    RezerwaMiejsca zywaRezerwa;
    ASSERT_TRUE(zywaRezerwa.zajmij(program.folder.filePath(QStringLiteral(".{L}.out.rezerwa")), 4096, 2));
    const int zywyZapis = PlikBezpieczny::utworzZablokowany(
        AT_FDCWD, QFile::encodeName(program.folder.filePath(QStringLiteral(".{L}.out.5abc.tmp"))));
    ASSERT_GE(zywyZapis, 0);
    const auto zamknij = qScopeGuard([zywyZapis] { ::close(zywyZapis); });
    // Not the sender's: Kardelo's own half-written request, a user's file.
    // A killed run's half-written result beside its claim: the pickup of that claim keeps it.
    const QStringList obce{QStringLiteral(".{Z}.txt.k3j2"),
                           QStringLiteral(".notatki.tmp"),
                           QStringLiteral("{D}.zajecie"),
                           QStringLiteral(".{D}.out.7qq.tmp")};
    for (const QString &nazwa : obce) {
        TestSupport::writeAll(program.folder.filePath(nazwa), "obcy");
    }
    ASSERT_TRUE(program.uruchom(serwer.host(), qint64(1) << 30));
    EXPECT_EQ(serwer.zakoncz(), 1);
    EXPECT_EQ(program.wynik("Status"), QStringLiteral("OK")) << program.bledy.constData();
    const QStringList zostaly = QDir(program.folder.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &nazwa : porzucone) {
        EXPECT_FALSE(zostaly.contains(nazwa)) << nazwa.toStdString();
    }
    for (const QString &nazwa :
         obce + QStringList{QStringLiteral(".{L}.out.rezerwa"), QStringLiteral(".{L}.out.5abc.tmp")}) {
        EXPECT_TRUE(zostaly.contains(nazwa)) << nazwa.toStdString();
    }
    EXPECT_EQ(zywaRezerwa.czesci(), 2);
}

} // namespace
