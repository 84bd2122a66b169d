/*
 * Drives the referrals tab's preview, send and cancel through the built sender program against
 * FakeP1Serwer, including sends that fail before or after the data reach the server. The fixture
 * stores one patient and one unsent referral in the test database. It loads a profile into a
 * WystawRecepte window in remote mode and wires Interakcja so that messages, error rows and opened
 * pages are collected in komunikaty and otwarte. Each call builds a fresh one-row grid from the
 * stored row with SiatkaTestowa::Skierowanie, so it sees the status, number and key left by the
 * call before. Results are checked on the stored row through wiersz() and on the window's remote
 * results.
 */
#include "edocs/ZakladkaSkierowan.h"

#include "data/Globals.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "edocs/NadawcaTestowy.h"
#include "edocs/SiatkaTestowa.h"
#include "edocs/ZalegleWyniki.h"
#include "issuing/WystawRecepte.h"
#include "support/BazaTestowa.h"
#include "support/FakeP1Serwer.h"
#include "support/FolderProgramuTestowy.h"
#include "support/RezultatTestu.h"

#include <QDirIterator>
#include <QFileInfo>

#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace NadawcaTestowy;
using TrybSkierowan = ZakladkaSkierowan::Tryb;

// Key=value lines separated by CRLF, inserted verbatim as the tresc column of the referral row.
const QString kRekord = QStringLiteral("Title=Skierowanie\r\n"
                                       "Code=1100 Poradnia kardiologiczna\r\n"
                                       "Pilne=Nie\r\n"
                                       "refundacja=Nie\r\n"
                                       "Rozpoznanie1=I10 Samoistne (pierwotne) nadciśnienie\r\n"
                                       "Rozpoznanie1Strona=\r\n"
                                       "Rozpoznanie2=\r\n"
                                       "Tresc=Proszę o konsultację.#$#Pilnie\r\n"
                                       "CelPorady=Ocena leczenia\r\n");

// Answer files in the source tree that FakeP1Serwer routes return; the tests expect
// skierowanie_ok.xml to yield key KLUCZSKIER and access code 7777.
QString fixtureSkierowania(const char *nazwa)
{
    return TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/") + QLatin1String(nazwa));
}

class SkierowaniaZVesperinemTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        // Each ASSERT stops the test before any referral work if the built sender cannot be set up
        // on the documents folder or the test PKI folder is empty.
        ASSERT_TRUE(TestSupport::UstawFolderZbudowanegoNadawcy(dokumenty.path()));
        ASSERT_FALSE(TestowePki::folder().isEmpty());

        // Profile P is loaded from the test database, given the test e-prescription data and
        // placed in the window, which is switched to remote mode.
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("P");
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        p.ereceptadane = profilTestowy();
        okno.Profil = p;
        okno.IdProfilu = p.ids;
        okno.TrybZdalny = true;
        okno.Pacjent = pacjent();
        // The new patient id goes both into the window and into the referral row, so previews and
        // pages carry the surname Kowalski.
        Zapytanie q(&modul->ADOBaza);
        ASSERT_TRUE(
            q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Jan', 'Kowalski')"), {}, false));
        okno.Pacjent.idp = int(q.ostatnieId());
        // An empty status marks the referral as unsent; its generated id is the ider that every
        // grid and wiersz() read.
        ASSERT_TRUE(q.wykonaj(QStringLiteral("insert into eskierowania (id_profil, id_pacjent, data, status, tresc, "
                                             "nazwa, nfz, typ) values (?, ?, ?, '', ?, 'Skierowanie', 'Nie', 10)"),
                              {p.ids, okno.Pacjent.idp, QDate::currentDate(), kRekord},
                              false));
        id = int(q.ostatnieId());

        // Callbacks record instead of showing anything; pytanie answers yes unless a test replaces
        // it.
        interakcja.komunikat = [this](const QString &t) { komunikaty << t; };
        interakcja.pytanie = [](const QString &) { return true; };
        // Error rows are flattened into one string, e.g. status S with rows (A,x) and (B,y) gives
        // S|A=x|B=y, so each error counts as one entry in komunikaty.
        interakcja.pokazBlad = [this](const QString &status, const QVector<WymianaZNadawca::Wiersz> &wiersze) {
            QString tekst = status;
            for (const auto &w : wiersze)
                tekst += QLatin1Char('|') + w.etykieta + QLatin1Char('=') + w.tekst;
            komunikaty << tekst;
        };
        // Records the page path and reports the page as opened.
        interakcja.otworzStrone = [this](const QString &s) {
            otwarte << s;
            return true;
        };
        // No-op by default; one test replaces it to refill the window's referral list.
        interakcja.odswiezListe = [](int) {};
    }

    void TearDown() override
    {
        // Clears this static pointer before the base teardown, so no value set during this test
        // reaches the next one.
        WymianaZNadawca::OknoOczekiwania = nullptr;
        BazaTestowa::TearDown();
    }

    // Reads the stored row for id. A missing row fails the test, but a default row is still
    // returned so the caller's checks run.
    WierszSkierowania wiersz()
    {
        const Rezultat<std::optional<WierszSkierowania>> w = ESkierowaniaWBazie::Wczytaj(*modul, id);
        EXPECT_TRUE(w && w->has_value());
        return w && w->has_value() ? **w : WierszSkierowania();
    }

    QTemporaryDir dokumenty;
    // Its Kontekst() feeds each ZakladkaSkierowan, and its WynikiZdalne and ModelSkierowan are
    // checked after sends.
    WystawRecepte okno{*DataModuleFak, gKonfiguracja};
    ZalegleWyniki zalegle;
    ZakladkaSkierowan::Interakcja interakcja;
    QStringList komunikaty, otwarte;
    int id = -1;
};

TEST_F(SkierowaniaZVesperinemTest, PreviewSendAndCancelThroughTheRealSender)
{
    // Two routes keyed by path and SOAP action, one for the send and one for the cancellation;
    // zakoncz later reports two requests taken.
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaSkierowaniaWS|urn:zapisDokumentuSkierowania"),
                           fixtureSkierowania("skierowanie_ok.xml")},
                          {QStringLiteral("/services/ObslugaSkierowaniaWS|urn:zapisDokumentuAnulowaniaSkierowania"),
                           fixtureSkierowania("anulowanie_skierowania_ok.xml")}},
                         2,
                         true});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    ZakladkaSkierowan zakladka(okno.Kontekst(), *modul, zalegle);

    // Preview: no message and no request. One page, skierowanie.html in the request folder, is
    // opened with the patient's surname in it, and the row stays unsent.
    zakladka.SkierowanieWyslij(TrybSkierowan::Podglad, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    ASSERT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'\n').toStdString();
    EXPECT_EQ(serwer.liczbaZapytan(), 0);
    ASSERT_EQ(otwarte,
              QStringList{WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery) + QStringLiteral("skierowanie.html")});
    EXPECT_TRUE(TestSupport::readAll(otwarte[0]).contains("Kowalski"));
    EXPECT_TRUE(wiersz().status.isEmpty());

    // Send: the row takes status OK, access code and key from skierowanie_ok.xml, plus a
    // 22-character number. The page named after that number is recorded in WynikiZdalne, and no
    // second page is opened.
    zakladka.SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    ASSERT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'\n').toStdString();
    WierszSkierowania w = wiersz();
    EXPECT_EQ(w.status, QStringLiteral("OK"));
    EXPECT_EQ(w.pin, QStringLiteral("7777"));
    EXPECT_EQ(w.klucz, QStringLiteral("KLUCZSKIER"));
    ASSERT_EQ(w.numer.size(), 22);
    const QString strona = ZakladkaSkierowan::StronaSkierowania(gKonfiguracja.Foldery, w.numer);
    EXPECT_TRUE(TestSupport::readAll(strona).contains("Kowalski"));
    ASSERT_EQ(okno.WynikiZdalne.count(id), 1u);
    EXPECT_EQ(okno.WynikiZdalne.at(id).Tekst2, strona);
    EXPECT_EQ(okno.WynikiZdalne.at(id).Pin, QStringLiteral("7777"));
    EXPECT_EQ(otwarte.size(), 1);

    // Cancel: status Anulowana, access code cleared, cancellation date set to today, and this
    // referral's remote result removed from the window.
    zakladka.SkierowanieWyslij(TrybSkierowan::Anuluj, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    ASSERT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'\n').toStdString();
    w = wiersz();
    EXPECT_EQ(w.status, QStringLiteral("Anulowana"));
    EXPECT_TRUE(w.pin.isEmpty());
    EXPECT_EQ(w.data_anulowania, QDate::currentDate());
    EXPECT_TRUE(okno.WynikiZdalne.empty());

    ASSERT_EQ(serwer.zakoncz(), 2);
    // No file left in the request folder may be executable.
    for (QDirIterator it(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery), QDir::Files); it.hasNext();) {
        const QFileInfo plik(it.next());
        EXPECT_FALSE(plik.isExecutable()) << plik.fileName().toStdString();
    }
}

TEST_F(SkierowaniaZVesperinemTest, SendAfterOneThatBrokeAfterTheDataWentOutAsksFirst)
{
    // Records each question and answers with odpowiedz, which starts as false.
    QStringList pytania;
    bool odpowiedz = false;
    interakcja.pytanie = [&](const QString &t) {
        pytania << t;
        return odpowiedz;
    };
    const QString wysylka = QStringLiteral("/services/ObslugaSkierowaniaWS|urn:zapisDokumentuSkierowania");
    ZakladkaSkierowan zakladka(okno.Kontekst(), *modul, zalegle);
    {
        FakeP1Serwer obcy({{}, 1, false, true}); // a server certificate nobody trusts: nothing goes out
        ASSERT_TRUE(obcy.dziala());
        KonfiguracjaNadawcy konfiguracja(obcy.host());
        // The certificate is refused, so the send fails before any data leave and one error goes
        // to komunikaty.
        zakladka.SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
        EXPECT_EQ(obcy.liczbaZapytan(), 0);
    }
    {
        // With !hangup the connection breaks after the request is taken. No question is asked,
        // because no earlier send was uncertain.
        FakeP1Serwer przerwany({{{wysylka, QStringLiteral("!hangup")}}});
        ASSERT_TRUE(przerwany.dziala());
        KonfiguracjaNadawcy konfiguracja(przerwany.host());
        zakladka.SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
        EXPECT_TRUE(pytania.isEmpty()) << "a send that never went out is no reason to ask";
        EXPECT_EQ(przerwany.zakoncz(), 1);
    }
    // One message per failure; only the second says the connection broke after the data were sent.
    ASSERT_EQ(komunikaty.size(), 2);
    const QString przerwane = QStringLiteral("Połączenie zostało przerwane po wysłaniu danych.");
    EXPECT_FALSE(komunikaty[0].contains(przerwane)) << komunikaty[0].toStdString();
    EXPECT_TRUE(komunikaty[1].contains(przerwane)) << komunikaty[1].toStdString();
    EXPECT_TRUE(wiersz().status.isEmpty());
    komunikaty.clear();

    FakeP1Serwer serwer({{{wysylka, fixtureSkierowania("skierowanie_ok.xml")}}, 1});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    // A preview never asks, even with an uncertain send on the row.
    zakladka.SkierowanieWyslij(TrybSkierowan::Podglad, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    EXPECT_TRUE(pytania.isEmpty()) << "a preview sends nothing";
    // The send now asks kPytanieNiepewnej first; answered no, nothing goes out and the row stays
    // unsent.
    zakladka.SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    EXPECT_EQ(pytania, QStringList{WymianaZNadawca::kPytanieNiepewnej});
    EXPECT_EQ(serwer.liczbaZapytan(), 0) << "\"Nie\" sends nothing";
    EXPECT_TRUE(wiersz().status.isEmpty());

    odpowiedz = true;
    // Answered yes: a second question is asked, then the send goes through and the row takes the
    // fixture's status and key.
    zakladka.SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    EXPECT_EQ(pytania.size(), 2);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'\n').toStdString();
    EXPECT_EQ(wiersz().status, QStringLiteral("OK"));
    EXPECT_EQ(wiersz().klucz, QStringLiteral("KLUCZSKIER"));
    EXPECT_EQ(serwer.zakoncz(), 1);
}

// The real sender killed while the platform holds its answer: the referral is marked as maybe taken and the
// next send asks first. Sent again, the platform takes it, but the sender cannot write a result that holds its
// 9000-character key: the key and access code it prints on its error output are stored on the row.
TEST_F(SkierowaniaZVesperinemTest, KilledAfterThePostMarksTheReferralAndKeysOnTheErrorOutputAreStored)
{
    QStringList pytania;
    interakcja.pytanie = [&pytania](const QString &t) {
        pytania << t;
        return true;
    };
    // Refilling calls the window's OdswiezSkierowania, so its model can be checked after the
    // failure.
    interakcja.odswiezListe = [this](int ider) { EXPECT_TRUE(Udany(okno.OdswiezSkierowania(ider))); };
    const QString wysylka = QStringLiteral("/services/ObslugaSkierowaniaWS|urn:zapisDokumentuSkierowania");
    ZakladkaSkierowan zakladka(okno.Kontekst(), *modul, zalegle);
    {
        // !czekaj holds the request; the hook kills the sender while the server waits, and zabite
        // counts one kill.
        FakeP1Serwer serwer({{{wysylka, QStringLiteral("!czekaj")}}});
        ASSERT_TRUE(serwer.dziala());
        KonfiguracjaNadawcy konfiguracja(serwer.host());
        int zabite = 0;
        serwer.przyZapytaniu([&zabite](int) { zabite += zabijNadawce(); });
        zakladka.SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
        EXPECT_EQ(zabite, 1);
        EXPECT_EQ(serwer.zakoncz(), 1);
    }
    // The message starts with the no-answer text followed by the maybe-taken text; the status
    // stays empty while the row is marked uncertain.
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\r\n")
                                         + WymianaZNadawca::kMogloPrzyjac))
        << komunikaty[0].toStdString();
    EXPECT_TRUE(wiersz().status.isEmpty());
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wiersz()));
    // The list is refilled and shows the referral as maybe taken, with the number of the document it went out as.
    ASSERT_EQ(okno.ModelSkierowan.rowCount(), 1);
    EXPECT_FALSE(wiersz().numer.isEmpty());
    // The status cell joins the uncertain-send text and the stored number with a line break.
    EXPECT_EQ(okno.ModelSkierowan.index(0, SkierowaniaModel::KolumnaStatus).data().toString(),
              KomorkiEDokumentow::kWysylkaNiepewna + QStringLiteral("<br>") + wiersz().numer);
    komunikaty.clear();

    // 9000 K characters replace KLUCZSKIER in a copy of the fixture; the 8192 limit held during
    // the send is below that length.
    const QString klucz(9000, QLatin1Char('K'));
    QByteArray odpowiedz = TestSupport::readAll(fixtureSkierowania("skierowanie_ok.xml"));
    odpowiedz.replace("KLUCZSKIER", klucz.toLatin1());
    const QString plikOdpowiedzi = dokumenty.filePath(QStringLiteral("odpowiedz.xml"));
    ASSERT_TRUE(TestSupport::writeAll(plikOdpowiedzi, odpowiedz));
    FakeP1Serwer serwer({{{wysylka, plikOdpowiedzi}}});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    const LimitPodczasWysylki limit(8192);
    // The row is still uncertain, so the question is asked once. The single message lists the key
    // and access code, and the row stores both with status OK.
    zakladka.SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    EXPECT_EQ(pytania, QStringList{WymianaZNadawca::kPytanieNiepewnej});
    EXPECT_EQ(komunikaty,
              QStringList{WymianaZNadawca::kKluczeBezPlikuWyniku + QStringLiteral("\r\n\r\nKlucz skierowania: ") + klucz
                          + QStringLiteral("\r\nKod dostępu: 7777")})
        << komunikaty.join(u'\n').left(400).toStdString();
    const WierszSkierowania w = wiersz();
    EXPECT_EQ(w.status, QStringLiteral("OK"));
    EXPECT_EQ(w.klucz, klucz);
    EXPECT_EQ(w.pin, QStringLiteral("7777"));
    EXPECT_EQ(w.numer.size(), 22);
    EXPECT_EQ(okno.WynikiZdalne.at(id).Pin, QStringLiteral("7777"));
    EXPECT_EQ(serwer.zakoncz(), 1);
}

// The real sender killed while the platform holds the answer of a referral's cancellation: the platform may
// have cancelled it, so the message says to check it in P1 before cancelling again; the referral shows as an
// uncertain cancellation and keeps its key and access code.
TEST_F(SkierowaniaZVesperinemTest, CancellationKilledAfterItsPostSaysTheReferralMayBeCancelled)
{
    // The row starts as sent, with a key, number NR-1 and access code 7777, so Anuluj has a sent
    // referral to cancel.
    jednaWartosc(QStringLiteral("update eskierowania set status = 'OK', klucz = 'KLUCZSKIER', numer = 'NR-1', "
                                "pin = '7777' where ider = ?"),
                 {id});
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaSkierowaniaWS|urn:zapisDokumentuAnulowaniaSkierowania"),
                           QStringLiteral("!czekaj")}}});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    int zabite = 0;
    serwer.przyZapytaniu([&zabite](int) { zabite += zabijNadawce(); });
    // A temporary tab is used for this single call.
    ZakladkaSkierowan(okno.Kontekst(), *modul, zalegle)
        .SkierowanieWyslij(TrybSkierowan::Anuluj, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    EXPECT_EQ(zabite, 1);
    EXPECT_EQ(serwer.zakoncz(), 1);
    ASSERT_EQ(komunikaty.size(), 1);
    // The message starts with the no-answer text followed by the unknown-cancellation text; the
    // stored status counts as an uncertain cancellation, and the key and access code are kept.
    EXPECT_TRUE(komunikaty[0].startsWith(WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\r\n")
                                         + WymianaZNadawca::kAnulowanieSkierowaniaNieznane))
        << komunikaty[0].toStdString();
    const WierszSkierowania w = wiersz();
    EXPECT_TRUE(NiepewneWysylkiWBazie::AnulowanieNiepewne(w.status)) << w.status.toStdString();
    EXPECT_EQ(w.klucz, QStringLiteral("KLUCZSKIER"));
    EXPECT_EQ(w.pin, QStringLiteral("7777"));
}

} // namespace
