#include "edocs/EDokumentyTestowe.h"
#include "edocs/ZalegleWyniki.h"

#include "common/BladSystemu.h"
#include "common/BlokadaPliku.h"
#include "common/Cp1250.h"
#include "common/NameValueList.h"
#include "common/ZPowodem.h"
#include "data/BlokadaPrzyBazie.h"
#include "data/ESkierowaniaWBazie.h"
#include "data/Globals.h"
#include "data/LinieEReceptWBazie.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/Zapytanie.h"
#include "edocs/OpisyLekow.h"
#include "edocs/PlikiPrzebiegu.h"
#include "edocs/PytanieONiepewnej.h"
#include "edocs/SiatkaTestowa.h"
#include "edocs/WysylkaERecept.h"
#include "edocs/ZajecieWierszy.h"
#include "edocs/ZakladkaERecept.h"
#include "edocs/ZakladkaSkierowan.h"
#include "registers/BazaPacjentow.h"
#include "registers/OznaczoneDokumenty.h"
#include "registers/UsuwanieProfilu.h"
#include "support/KrokPrzedBlokadaRekordu.h"
#include "support/RezultatTestu.h"
#include "support/ZachowanaWartosc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

// Named: the test files of a folder are built together.
namespace TrwajacaWysylka {

using Rodzaj = ZajecieWierszy::Rodzaj;
using Siatka = ZakladkaERecept::Siatka;

QString lek(const QString &nazwa)
{
    return QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_nazwa=%1\r\nlek_dawka=1 mg\r\nlek_liczba=1\r\n"
                          "lek_odplatnosc=100%\r\nlek_ean=\r\n")
        .arg(nazwa);
}

// A run of the first program holds rows of the data file while a second program, on a connection of its own
// and with a list filled after the claim, works on them.
class TrwajacaWysylkaTest : public EDokumentyTestowe
{
protected:
    void SetUp() override
    {
        EDokumentyTestowe::SetUp();
        ASSERT_TRUE(polaczDrugi());
        odpowiedz = false;

        komunikat = [this](const QString &t) { komunikaty << t; };
        const auto pytanie = [this](const QString &t) {
            pytania << t;
            return odpowiedz;
        };
        const auto blad = [this](const QString &status, const QVector<WymianaZNadawca::Wiersz> &) {
            komunikaty << status;
        };
        const auto odswiez = [](int) {};
        interakcja = {komunikat, pytanie, blad, [] {}, odswiez};
        interakcjaSkierowan = {komunikat, pytanie, blad, [](const QString &) {}, odswiez};
    }

    // A row the operation works on: unsent for a send, sent with its keys for a cancellation.
    int dodaj(Rodzaj r, const QString &nazwa = QStringLiteral("Apap"))
    {
        const QString status = jestWysylka(r) ? QString() : QStringLiteral("OK");
        const QString klucz = jestWysylka(r) ? QString() : QStringLiteral("PAK0");
        Zapytanie q(&modul->ADOBaza);
        if (jestLinia(r))
            EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, "
                                                       "typ, rodzaj, nazwa, tresc, pin, kluczPakiet, KluczRecepty, "
                                                       "idrecepty) values (?, ?, ?, ?, 'Rp', 'G', ?, ?, '', ?, "
                                                       "'KR0', 'NR0')"),
                                        {okno.Profil.ids, okno.Pacjent.idp, kDzien, status, nazwa, lek(nazwa), klucz},
                                        false)));
        else
            EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into eskierowania (id_profil, id_pacjent, data, typ, "
                                                       "nazwa, nfz, tresc, status, pin, klucz, numer) values (?, ?, "
                                                       "?, 30, 'Konsultacja', '', 'Title=Konsultacja', ?, '', ?, "
                                                       "'NS0')"),
                                        {okno.Profil.ids, okno.Pacjent.idp, kDzien, status, klucz},
                                        false)));
        return int(q.ostatnieId());
    }

    // Removes the row, so the next case's patient has only its own.
    void usunWiersz(Rodzaj r, int id)
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(
            Udany(q.wykonaj(QStringLiteral("delete from %1 where ider = ?")
                                .arg(jestLinia(r) ? QStringLiteral("erecepty3") : QStringLiteral("eskierowania")),
                            {id},
                            false)));
    }

    // A new row of the kind that such a run holds, with the run and the row's marked column as claimed.
    struct Trwajacy {
        int id;
        std::optional<ZajecieWierszy> przebieg;
        QString zajeta;
    };
    Trwajacy trwajacy(Rodzaj r)
    {
        const int id = dodaj(r);
        std::optional<ZajecieWierszy> przebieg = trwajaca(r, id);
        return {id, std::move(przebieg), oznaczenie(r, id)};
    }

    // The second program's list of the one row, filled after the claim.
    SiatkaTestowa lista(Rodzaj r, int id)
    {
        if (!jestLinia(r))
            return SiatkaTestowa::Skierowanie(drugi, id);
        SiatkaTestowa siatka;
        siatka.dodajRecepte(id, QString());
        siatka.OdswiezERecepty(drugi);
        return siatka;
    }

    WysylkaERecept wysylka() { return WysylkaERecept(okno.Kontekst(), drugi, zalegleDrugiego); }
    ZakladkaSkierowan skierowania() { return ZakladkaSkierowan(okno.Kontekst(), drugi, zalegleDrugiego); }
    ZalegleWyniki::Dokonczenie dokonczenie()
    {
        return zalegleDrugiego.Dokoncz(drugi, gKonfiguracja.Foldery, komunikat, ZalegleWyniki::Tryb::PrzyOdswiezeniu);
    }
    QSet<QString> trwajace() { return dokonczenie().trwajace; }

    std::function<void(const QString &)> komunikat;
    WysylkaERecept::Interakcja interakcja;
    ZakladkaSkierowan::Interakcja interakcjaSkierowan;
};

enum class Akcja { Wyslij, Anuluj, Edytuj };

// What the second program does with the row, and what it meets once the first program's run has ended with
// the row left marked: the question about a send or cancellation that may have been taken (answered "Nie"),
// or the refusal of an edit as before.
struct Przypadek {
    const char *opis;
    Rodzaj rodzaj;
    Akcja akcja;
    QString (*poZakonczeniu)(const WierszERecepty &linia); // built when read: the texts are statics of another file
};

const Przypadek kPrzypadki[] = {
    {"send one line",
     Rodzaj::WysylkaLinii,
     Akcja::Wyslij,
     [](const WierszERecepty &w) { return PytanieONiepewnej(w); }},
    {"cancel a line",
     Rodzaj::AnulowanieLinii,
     Akcja::Anuluj,
     [](const WierszERecepty &) { return WysylkaERecept::kPytanieNiepewnegoAnulowania; }},
    {"edit a line",
     Rodzaj::WysylkaLinii,
     Akcja::Edytuj,
     [](const WierszERecepty &w) { return ZakladkaERecept::NiepewnyNieDoEdycji(w.idrecepty); }},
    {"send a referral",
     Rodzaj::WysylkaSkierowania,
     Akcja::Wyslij,
     [](const WierszERecepty &) { return WymianaZNadawca::kPytanieNiepewnej; }},
    {"cancel a referral",
     Rodzaj::AnulowanieSkierowania,
     Akcja::Anuluj,
     [](const WierszERecepty &) { return ZakladkaSkierowan::kPytanieNiepewnegoAnulowania; }},
    {"edit a referral",
     Rodzaj::WysylkaSkierowania,
     Akcja::Edytuj,
     [](const WierszERecepty &) { return ZakladkaERecept::NiepewnyNieDoEdycji(QStringLiteral("NS0")); }},
};

// Why an edit did not open, or empty.
template <typename T>
QString odmowa(const Rezultat<T> &r)
{
    return r ? QString() : r.blad();
}

// A line or referral whose claim a live run holds is neither sent, cancelled nor edited by the second program,
// and nothing about it is asked: the user is told that another program sends it now. Once that run has ended
// with the row left marked, the second program asks about it again (and refuses an edit as before).
TEST_F(TrwajacaWysylkaTest, ARowALiveRunHoldsIsRefusedAndOnlyARowWhoseRunEndedIsAskedAbout)
{
    for (const Przypadek &p : kPrzypadki) {
        SCOPED_TRACE(p.opis);
        auto [id, pierwszy, zajeta] = trwajacy(p.rodzaj);
        const bool linia = jestLinia(p.rodzaj);
        const auto wykonaj = [&, id = id] {
            komunikaty.clear();
            pytania.clear();
            const SiatkaTestowa siatka = lista(p.rodzaj, id);
            switch (p.akcja) {
            case Akcja::Wyslij:
                if (linia)
                    wysylka().ButtonSendEReceptaClick(WysylkaERecept::Tryb::WyslijJedna, siatka, 0, interakcja);
                else
                    skierowania().SkierowanieWyslij(ZakladkaSkierowan::Tryb::Wyslij, siatka, 0, interakcjaSkierowan);
                break;
            case Akcja::Anuluj:
                if (linia)
                    wysylka().ButtonAnulujRecepteClick(siatka, 0, interakcja);
                else
                    skierowania().SkierowanieWyslij(ZakladkaSkierowan::Tryb::Anuluj, siatka, 0, interakcjaSkierowan);
                break;
            case Akcja::Edytuj: {
                // The window asks the pickup which claims live runs hold before the edit.
                const ZalegleWyniki::Dokonczenie t = dokonczenie();
                komunikaty << (linia ? odmowa(ZakladkaERecept(okno.Kontekst(), drugi).LiniaDoEdycji(siatka, 0, t))
                                     : odmowa(skierowania().WierszDoEdycji(siatka, 0, t)));
                break;
            }
            }
        };
        wykonaj();
        EXPECT_EQ(komunikaty.join(u'|').toStdString(), ZalegleWyniki::kWysylaInnyProgram.toStdString());
        EXPECT_EQ(pytania.join(u'|').toStdString(), "");
        EXPECT_FALSE(nadawcaUruchomiony());
        EXPECT_EQ(oznaczenie(p.rodzaj, id), zajeta) << "the row still holds the first program's claim";

        // The first program ended while its sender ran; the second one's list refill picks its claim up and
        // tells the row left marked.
        pierwszy.reset();
        (void)trwajace();
        ASSERT_FALSE(komunikaty.isEmpty());
        wykonaj();
        const WierszERecepty w =
            linia ? WartoscRezultatu(LinieEReceptWBazie::Wczytaj(drugi, id)).value_or(WierszERecepty())
                  : WierszERecepty();
        if (p.akcja == Akcja::Edytuj)
            EXPECT_EQ(komunikaty.join(u'|').toStdString(), p.poZakonczeniu(w).toStdString());
        else
            EXPECT_EQ(pytania.join(u'|').toStdString(), p.poZakonczeniu(w).toStdString());
        EXPECT_FALSE(nadawcaUruchomiony());
        EXPECT_EQ(oznaczenie(p.rodzaj, id), zajeta) << "the row stays marked";
    }
}

// A claim file its run cannot remove is named with the reason that removal failed for.
TEST_F(TrwajacaWysylkaTest, AClaimFileThatCannotBeRemovedIsNamedWithTheReasonOfItsRemoval)
{
    auto [id, pierwszy, zajeta] = trwajacy(Rodzaj::WysylkaLinii);
    const QString plik = pierwszy->PlikZajecia();
    // A folder with something in it under the claim's name: no removal takes it, not even root's.
    ASSERT_TRUE(QFile::remove(plik));
    ASSERT_TRUE(QDir().mkpath(plik + QStringLiteral("/w-srodku")));
    EXPECT_EQ(Odmowa(pierwszy->Usun()).toStdString(),
              ZPowodem(PlikiPrzebiegu::kNieUsunietoPliku.arg(QDir::toNativeSeparators(plik)), BladSystemu::opis(EISDIR))
                  .toStdString());
    EXPECT_TRUE(QDir(plik).removeRecursively());
}

// "Wyślij wszystkie" leaves out and names the lines a live run sends, asks only about a line whose run ended
// ("Nie" leaves it out too) and sends the others.
TEST_F(TrwajacaWysylkaTest, SendAllLeavesOutAndNamesTheLinesALiveRunSends)
{
    const int trwa = dodaj(Rodzaj::WysylkaLinii, QStringLiteral("Trwajacy"));
    const int niepewna = dodaj(Rodzaj::WysylkaLinii, QStringLiteral("Niepewny"));
    const int zwykla = dodaj(Rodzaj::WysylkaLinii, QStringLiteral("Zwykly"));
    const std::optional<ZajecieWierszy> pierwszy = trwajaca(Rodzaj::WysylkaLinii, trwa);
    const QString zajeta = oznaczenie(Rodzaj::WysylkaLinii, trwa);
    {
        // A run that ended with its line marked, its claim picked up already: its lock beside the data file went.
        ZajecieWierszy zakonczona(*modul, Rodzaj::WysylkaLinii);
        zakonczona.Dodaj(niepewna, QString());
        ASSERT_TRUE(WartoscRezultatu(zakonczona.Zajmij()));
        ASSERT_TRUE(Udany(zakonczona.Usun()));
    }
    SiatkaTestowa siatka;
    for (const int id : {trwa, niepewna, zwykla})
        siatka.dodajRecepte(id, QString());
    siatka.OdswiezERecepty(drugi);
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")),
                                      "[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=PAK\r\nKodPakietuRecept=987654\r\n"
                                      "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K1\r\n"));

    wysylka().ButtonSendEReceptaClick(WysylkaERecept::Tryb::WyslijWszystkie, siatka, 0, interakcja);

    const WierszERecepty n = WartoscRezultatu(LinieEReceptWBazie::Wczytaj(drugi, niepewna)).value_or(WierszERecepty());
    EXPECT_EQ(pytania.join(u'|').toStdString(), PytanieONiepewnej(n).toStdString());
    const auto opis = [this](int id) {
        const WierszERecepty w = WartoscRezultatu(LinieEReceptWBazie::Wczytaj(drugi, id)).value_or(WierszERecepty());
        return OpisyLekow::OpisLeku(NameValueList(w.tresc.trimmed()), true, false, false);
    };
    ASSERT_GE(komunikaty.size(), 2);
    EXPECT_EQ(komunikaty[0].toStdString(),
              (WysylkaERecept::kPominieteTrwajace + QStringLiteral("\r\n\r\n") + opis(trwa).trimmed()).toStdString());
    EXPECT_EQ(komunikaty[1].toStdString(),
              (WysylkaERecept::kPominieteNiepewne + QStringLiteral("\r\n\r\n")
               + (opis(niepewna) + QStringLiteral("Numer recepty: NR0")).trimmed())
                  .toStdString());
    const NameValueList z(Cp1250::decode(TestSupport::readAll(prog(QStringLiteral("zapytanie.bin")))));
    EXPECT_EQ(z.value(QStringLiteral("recepty_ilosc")), QStringLiteral("1"));
    EXPECT_EQ(z.value(QStringLiteral("1_dbid")), QString::number(zwykla));
    EXPECT_EQ(WartoscRezultatu(LinieEReceptWBazie::Wczytaj(drugi, zwykla)).value_or(WierszERecepty()).status,
              QStringLiteral("OK"));
    EXPECT_EQ(oznaczenie(Rodzaj::WysylkaLinii, trwa), zajeta) << "the live run's line still holds its claim";
}

// A run that marked its rows before another program could see it (an earlier version, which named itself only
// afterwards, and took no lock beside the data file): the second program asks about the row as one whose run
// ended, and while its question stands open the run's claim appears. Answered "Tak", the send looks again before
// it claims: the row is refused (a send of every line leaves it out, names it and sends the others), and nothing
// of it goes out.
class PonownePrzejrzenieTest : public TrwajacaWysylkaTest
{};

TEST_F(PonownePrzejrzenieTest, ASendThatAskedLooksAgainBeforeItClaims)
{
    struct Przypadek {
        const char *opis;
        Rodzaj rodzaj;
        bool wszystkie; // "Wyślij wszystkie", with a line no run holds beside it
    };
    // Every line first: it would take the lines the other cases leave marked.
    const Przypadek przypadki[] = {{"send every line", Rodzaj::WysylkaLinii, true},
                                   {"send one line", Rodzaj::WysylkaLinii, false},
                                   {"cancel a line", Rodzaj::AnulowanieLinii, false},
                                   {"send a referral", Rodzaj::WysylkaSkierowania, false},
                                   {"cancel a referral", Rodzaj::AnulowanieSkierowania, false}};
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")),
                                      "[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=PAK\r\nKodPakietuRecept=987654\r\n"
                                      "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K1\r\n"));
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        komunikaty.clear();
        pytania.clear();
        QFile::remove(prog(QStringLiteral("zapytanie.bin")));
        const int id = dodaj(p.rodzaj, QStringLiteral("Trwajacy"));
        const int zwykla = p.wszystkie ? dodaj(p.rodzaj, QStringLiteral("Zwykly")) : -1;
        std::optional<ZajecieWierszy> pierwszy(std::in_place, *modul, p.rodzaj);
        pierwszy->Dodaj(id, oznaczenie(p.rodzaj, id), QStringLiteral("Dokument %1").arg(id));
        // Marked under the run's name as an earlier version marked, with no lock beside the data file yet.
        QList<NiepewneWysylkiWBazie::ZajetyWiersz> zajete{{id, oznaczenie(p.rodzaj, id), {}}};
        ASSERT_EQ(WartoscRezultatu(NiepewneWysylkiWBazie::Zajmij(*modul, p.rodzaj, pierwszy->Przebieg(), zajete)),
                  QList<int>());
        const QString zajeta = oznaczenie(p.rodzaj, id);
        const auto pytanie = [&](const QString &t) {
            pytania << t;
            EXPECT_TRUE(Udany(pierwszy->Zachowaj(folder + pierwszy->Przebieg() + QStringLiteral(".txt"))));
            return true;
        };
        if (jestLinia(p.rodzaj)) {
            SiatkaTestowa siatka;
            siatka.dodajRecepte(id, QString());
            if (p.wszystkie)
                siatka.dodajRecepte(zwykla, QString());
            siatka.OdswiezERecepty(drugi);
            WysylkaERecept::Interakcja i = interakcja;
            i.pytanie = pytanie;
            if (!jestWysylka(p.rodzaj))
                wysylka().ButtonAnulujRecepteClick(siatka, 0, i);
            else
                wysylka().ButtonSendEReceptaClick(p.wszystkie ? WysylkaERecept::Tryb::WyslijWszystkie
                                                              : WysylkaERecept::Tryb::WyslijJedna,
                                                  siatka,
                                                  0,
                                                  i);
        } else {
            ZakladkaSkierowan::Interakcja i = interakcjaSkierowan;
            i.pytanie = pytanie;
            skierowania().SkierowanieWyslij(jestWysylka(p.rodzaj) ? ZakladkaSkierowan::Tryb::Wyslij
                                                                  : ZakladkaSkierowan::Tryb::Anuluj,
                                            lista(p.rodzaj, id),
                                            0,
                                            i);
        }
        EXPECT_EQ(pytania.size(), 1) << pytania.join(u'|').toStdString();
        EXPECT_EQ(oznaczenie(p.rodzaj, id), zajeta) << "the row still holds the first program's claim";
        if (p.wszystkie) {
            ASSERT_FALSE(komunikaty.isEmpty());
            EXPECT_TRUE(komunikaty[0].startsWith(WysylkaERecept::kPominieteTrwajace)) << komunikaty[0].toStdString();
            const NameValueList z(Cp1250::decode(TestSupport::readAll(prog(QStringLiteral("zapytanie.bin")))));
            EXPECT_EQ(z.value(QStringLiteral("recepty_ilosc")), QStringLiteral("1"));
            EXPECT_EQ(z.value(QStringLiteral("1_dbid")), QString::number(zwykla));
        } else {
            EXPECT_EQ(komunikaty.join(u'|').toStdString(), ZalegleWyniki::kWysylaInnyProgram.toStdString());
            EXPECT_FALSE(nadawcaUruchomiony());
        }
        ASSERT_TRUE(Udany(pierwszy->Usun()));
    }
}

// The second program deletes a line, a referral or the patient while the first program's run holds one of
// them, and after that run has ended; its patients register has the pickup hooked in as the start-up does.
class UsuwanieTrwajacejTest : public TrwajacaWysylkaTest
{
protected:
    // The patient's row in the second program's register; deleted through it as the window does.
    Rezultat<bool> usunPacjenta(const BazaPacjentow::Pytanie &pytanie)
    {
        BazaPacjentow baza(drugi, drugi.ADOQueryPacjenci);
        const int wiersz = WartoscRezultatu(baza.OdswiezNaPacjencie(okno.Pacjent.idp));
        return baza.Usun(wiersz, pytanie, komunikat);
    }
    bool jestPacjent()
    {
        Zapytanie q(&drugi.ADOBaza);
        EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("select idp from D_PACJENT where idp = ?"), {okno.Pacjent.idp})));
        return !q.eof();
    }
    // The second program's list of the one row as a refill shows it, an uncertain referral marked so too.
    SiatkaTestowa listaDoUsuniecia(Rodzaj r, int id)
    {
        SiatkaTestowa siatka = lista(r, id);
        if (!jestLinia(r))
            siatka.wiersze[0].niepewny = NiepewneWysylkiWBazie::Niepewna(
                WartoscRezultatu(ESkierowaniaWBazie::Wczytaj(drugi, id)).value_or(WierszSkierowania()));
        return siatka;
    }

    TestSupport::ZachowanaWartosc<decltype(OznaczoneDokumenty::TrwajaceWysylki)> trwajaceWysylki{
        OznaczoneDokumenty::TrwajaceWysylki, [this](TDataModuleFak &dm, const OznaczoneDokumenty::Komunikat &k) {
            return zalegle.Dokoncz(dm, gKonfiguracja.Foldery, k).niezakonczone();
        }};
};

enum class Usuniecie { Przycisk, Klawisz, Pacjent };

// What the second program deletes, and the question it asks once the run holding the row has ended: the one
// about a send that may have been taken, of the row's delete or of its patient's, which names the document.
struct PrzypadekUsuniecia {
    const char *opis;
    Rodzaj rodzaj;
    Usuniecie usuniecie;
    const char *dokument;                     // as the patient's delete names it
    QString (*pytanie)(const char *dokument); // built when read: the texts are statics of other files
};

QString pytanieRecepty(const char *)
{
    return ZakladkaERecept::kRyzykoUsunieciaRecepty
           + QStringLiteral("\r\n\r\nCzy mimo to chcesz usunąć wybraną pozycję z listy [1]?");
}

QString pytanieSkierowania(const char *)
{
    return ZakladkaERecept::kRyzykoUsunieciaSkierowania
           + QStringLiteral("\r\n\r\nCzy mimo to chcesz usunąć skierowanie?\r\n\r\nKonsultacja");
}

QString pytaniePacjenta(const char *dokument)
{
    return BazaPacjentow::kRyzykoUsunieciaPacjenta + QStringLiteral("\r\n\r\n") + QString::fromUtf8(dokument)
           + QStringLiteral("\r\n\r\nCzy mimo to chcesz usunąć wybranego pacjenta?");
}

const PrzypadekUsuniecia kUsuniecia[] = {
    {"the line's delete button", Rodzaj::WysylkaLinii, Usuniecie::Przycisk, "", pytanieRecepty},
    {"the line's delete key", Rodzaj::WysylkaLinii, Usuniecie::Klawisz, "", pytanieRecepty},
    {"the referral's delete button", Rodzaj::WysylkaSkierowania, Usuniecie::Przycisk, "", pytanieSkierowania},
    {"the referral's delete key", Rodzaj::WysylkaSkierowania, Usuniecie::Klawisz, "", pytanieSkierowania},
    {"the patient of a line sent",
     Rodzaj::WysylkaLinii,
     Usuniecie::Pacjent,
     "E-recepta: Apap (numer: NR0)",
     pytaniePacjenta},
    {"the patient of a line cancelled",
     Rodzaj::AnulowanieLinii,
     Usuniecie::Pacjent,
     "E-recepta: Apap (numer: NR0) - anulowanie",
     pytaniePacjenta},
    {"the patient of a referral sent",
     Rodzaj::WysylkaSkierowania,
     Usuniecie::Pacjent,
     "E-skierowanie: Konsultacja (numer: NS0)",
     pytaniePacjenta},
};

// A delete of a row, or of the patient of a row, that a live run holds is refused without a question, and the
// user is told that another program sends it now; the row keeps the run's claim. Once that run has ended with
// the row left marked, the delete asks the question about a send that may have been taken ("Nie" keeps it).
TEST_F(UsuwanieTrwajacejTest, ADeleteOfARowOrPatientALiveRunHoldsIsRefusedAndOnlyOneWhoseRunEndedIsAsked)
{
    for (const PrzypadekUsuniecia &p : kUsuniecia) {
        SCOPED_TRACE(p.opis);
        auto [id, pierwszy, zajeta] = trwajacy(p.rodzaj);
        const auto usun = [&, id = id] {
            komunikaty.clear();
            pytania.clear();
            if (p.usuniecie == Usuniecie::Pacjent) {
                (void)WartoscRezultatu(usunPacjenta(interakcja.pytanie));
                return;
            }
            // The window runs the pickup first, as before an edit.
            const ZalegleWyniki::Dokonczenie t = dokonczenie();
            SiatkaTestowa siatka = listaDoUsuniecia(p.rodzaj, id);
            const Siatka s = jestLinia(p.rodzaj) ? Siatka::Recepty : Siatka::Skierowania;
            ZakladkaERecept zakladka(okno.Kontekst(), drugi);
            komunikaty << (p.usuniecie == Usuniecie::Przycisk
                               ? odmowa(zakladka.UsunWybranaPozycje(s, siatka, 0, true, t, interakcja.pytanie))
                               : odmowa(zakladka.UsunKlawiszem(s, siatka, 0, t, interakcja.pytanie)));
            komunikaty.removeAll(QString());
        };
        usun();
        const QString odmowaUsuniecia = p.usuniecie == Usuniecie::Pacjent
                                            ? ZPowodem(QStringLiteral("Nie usunięto pacjenta."),
                                                       BazaPacjentow::kDokumentyWysylane + QStringLiteral("\r\n\r\n")
                                                           + QString::fromUtf8(p.dokument))
                                            : ZalegleWyniki::kWysylaInnyProgram;
        EXPECT_EQ(komunikaty.join(u'|').toStdString(), odmowaUsuniecia.toStdString());
        EXPECT_EQ(pytania.join(u'|').toStdString(), "");
        EXPECT_EQ(oznaczenie(p.rodzaj, id), zajeta) << "the row still holds the first program's claim";
        EXPECT_TRUE(jestPacjent());

        // The first program ended while its sender ran; the second one's refill picks its claim up.
        pierwszy.reset();
        (void)trwajace();
        odpowiedz = false;
        usun();
        EXPECT_EQ(pytania.join(u'|').toStdString(), p.pytanie(p.dokument).toStdString());
        EXPECT_EQ(komunikaty.join(u'|').toStdString(), "");
        EXPECT_EQ(oznaczenie(p.rodzaj, id), zajeta) << "\"Nie\" keeps the row";
        EXPECT_TRUE(jestPacjent());
        // The next case's patient has only its own row.
        usunWiersz(p.rodzaj, id);
    }
}

// The second program's list was filled before the first program's run claimed the row: its "Usuń" and Delete key
// look the row up as it reads now and refuse it at once, without a question, and the row keeps the run's claim.
TEST_F(UsuwanieTrwajacejTest, ADeleteFromAListFilledBeforeTheClaimIsRefusedWithoutAQuestion)
{
    for (const PrzypadekUsuniecia &p : kUsuniecia) {
        if (p.usuniecie == Usuniecie::Pacjent)
            continue;
        SCOPED_TRACE(p.opis);
        komunikaty.clear();
        pytania.clear();
        const int id = dodaj(p.rodzaj);
        SiatkaTestowa siatka = listaDoUsuniecia(p.rodzaj, id);
        const std::optional<ZajecieWierszy> pierwszy = trwajaca(p.rodzaj, id);
        const QString zajeta = oznaczenie(p.rodzaj, id);

        const ZalegleWyniki::Dokonczenie t = dokonczenie();
        const Siatka s = jestLinia(p.rodzaj) ? Siatka::Recepty : Siatka::Skierowania;
        ZakladkaERecept zakladka(okno.Kontekst(), drugi);
        odpowiedz = true;
        const QString blad = p.usuniecie == Usuniecie::Przycisk
                                 ? odmowa(zakladka.UsunWybranaPozycje(s, siatka, 0, true, t, interakcja.pytanie))
                                 : odmowa(zakladka.UsunKlawiszem(s, siatka, 0, t, interakcja.pytanie));
        EXPECT_EQ(blad.toStdString(), ZalegleWyniki::kWysylaInnyProgram.toStdString());
        EXPECT_EQ(pytania.join(u'|').toStdString(), "");
        EXPECT_EQ(oznaczenie(p.rodzaj, id), zajeta) << "the row still holds the first program's claim";
    }
}

// A run that claims one of the patient's documents while the delete's pickup runs, after the pickup read the
// exchange folder and before the delete reads the patient's marks, is one the pickup did not see end: the delete
// is refused without a question as for any live run, names the document, and nothing goes.
TEST_F(UsuwanieTrwajacejTest, ARunThatClaimsWhileTheDeletesPickupRunsRefusesTheDelete)
{
    for (const PrzypadekUsuniecia &p : kUsuniecia) {
        if (p.usuniecie != Usuniecie::Pacjent)
            continue;
        SCOPED_TRACE(p.opis);
        komunikaty.clear();
        pytania.clear();
        const int id = dodaj(p.rodzaj);
        std::optional<ZajecieWierszy> nowa;
        OznaczoneDokumenty::TrwajaceWysylki = [&](TDataModuleFak &dm, const OznaczoneDokumenty::Komunikat &k) {
            const QSet<QString> trwajaceWOdbiorze = zalegle.Dokoncz(dm, gKonfiguracja.Foldery, k).trwajace;
            std::optional<ZajecieWierszy> przebieg = trwajaca(p.rodzaj, id);
            nowa.emplace(std::move(*przebieg));
            return OznaczoneDokumenty::Niezakonczone{trwajaceWOdbiorze, {}, {}};
        };
        odpowiedz = true;
        EXPECT_FALSE(WartoscRezultatu(usunPacjenta(interakcja.pytanie)));
        EXPECT_EQ(pytania.join(u'|').toStdString(), "");
        EXPECT_EQ(
            komunikaty.join(u'|').toStdString(),
            ZPowodem(QStringLiteral("Nie usunięto pacjenta."),
                     BazaPacjentow::kDokumentyWysylane + QStringLiteral("\r\n\r\n") + QString::fromUtf8(p.dokument))
                .toStdString());
        EXPECT_TRUE(jestPacjent());
        ASSERT_TRUE(nowa.has_value());
        EXPECT_EQ(oznaczenie(p.rodzaj, id), nowa->wiersze()[0].zajety.zajeta) << "the row still holds the run's claim";

        // That run gave its row back; the next case's patient has only its own row.
        ASSERT_TRUE(Udany(nowa->Zwolnij()));
        ASSERT_TRUE(Udany(nowa->Usun()));
        ASSERT_TRUE(Udany(PlikiPrzebiegu::Sprzataj(folder + nowa->Przebieg() + QStringLiteral(".txt"))));
        nowa.reset();
        usunWiersz(p.rodzaj, id);
    }
}

// A run whose claim the delete's pickup cannot judge may be live: here its lock cannot be taken, as the exchange
// folder reads as a share whose locks stay on one computer. The patient delete is refused as for a live run, without
// a question, and names the document.
TEST_F(UsuwanieTrwajacejTest, AClaimTheDeletesPickupCannotJudgeRefusesTheDelete)
{
    for (const PrzypadekUsuniecia &p : kUsuniecia) {
        if (p.usuniecie != Usuniecie::Pacjent)
            continue;
        SCOPED_TRACE(p.opis);
        komunikaty.clear();
        pytania.clear();
        auto [id, pierwszy, zajeta] = trwajacy(p.rodzaj);
        odpowiedz = true;
        {
            const TestSupport::ZachowanaWartosc typ(BlokadaPliku::TypSystemuPlikow,
                                                    std::optional<unsigned long>(0xFF534D42));
            EXPECT_FALSE(WartoscRezultatu(usunPacjenta(interakcja.pytanie)));
        }
        EXPECT_EQ(pytania.join(u'|').toStdString(), "");
        ASSERT_FALSE(komunikaty.isEmpty());
        EXPECT_EQ(
            komunikaty.last().toStdString(),
            ZPowodem(QStringLiteral("Nie usunięto pacjenta."),
                     BazaPacjentow::kDokumentyWysylane + QStringLiteral("\r\n\r\n") + QString::fromUtf8(p.dokument))
                .toStdString());
        EXPECT_TRUE(jestPacjent());
        EXPECT_EQ(oznaczenie(p.rodzaj, id), zajeta) << "the row still holds the run's claim";

        ASSERT_TRUE(Udany(pierwszy->Zwolnij()));
        ASSERT_TRUE(Udany(pierwszy->Usun()));
        ASSERT_TRUE(Udany(PlikiPrzebiegu::Sprzataj(folder + pierwszy->Przebieg() + QStringLiteral(".txt"))));
        usunWiersz(p.rodzaj, id);
    }
}

// A patient whose documents runs that ended may have issued or cancelled is deleted only after a question that
// names them (the others are not named), and only while no other run has claimed one of its documents since the
// question was asked: such a delete is refused and told, and nothing goes.
TEST_F(UsuwanieTrwajacejTest, APatientWithDocumentsARunThatEndedMayHaveTakenIsDeletedOnlyAfterAQuestionNamingThem)
{
    const int niepewna = dodaj(Rodzaj::WysylkaLinii, QStringLiteral("Apap"));
    const int anulowane = dodaj(Rodzaj::AnulowanieSkierowania);
    const int zwykla = dodaj(Rodzaj::WysylkaLinii, QStringLiteral("Zwykly"));
    for (const auto &[r, id] :
         {qMakePair(Rodzaj::WysylkaLinii, niepewna), qMakePair(Rodzaj::AnulowanieSkierowania, anulowane)}) {
        // Runs that ended with their rows marked, their claims picked up already: their locks beside the data file
        // went.
        ZajecieWierszy zakonczona(*modul, r);
        zakonczona.Dodaj(id, oznaczenie(r, id));
        ASSERT_TRUE(WartoscRezultatu(zakonczona.Zajmij()));
        ASSERT_TRUE(Udany(zakonczona.Usun()));
    }
    const QString pytanie = pytaniePacjenta("E-recepta: Apap (numer: NR0)\r\nE-skierowanie: Konsultacja (numer: NS0) - "
                                            "anulowanie");
    std::optional<ZajecieWierszy> nowa;
    const auto wMiedzyczasie = [&](const QString &t) {
        pytania << t;
        nowa.emplace(*modul, Rodzaj::WysylkaLinii);
        nowa->Dodaj(zwykla, QString());
        EXPECT_TRUE(WartoscRezultatu(nowa->Zajmij()));
        return true;
    };
    EXPECT_FALSE(WartoscRezultatu(usunPacjenta(wMiedzyczasie)));
    EXPECT_EQ(pytania.join(u'|').toStdString(), pytanie.toStdString());
    EXPECT_EQ(komunikaty.join(u'|').toStdString(), BazaPacjentow::kWysylkaWMiedzyczasie.toStdString());
    EXPECT_TRUE(jestPacjent());
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(QString(), oznaczenie(Rodzaj::WysylkaLinii, zwykla)));

    // That run gave its line back: "Tak" deletes the patient with every document.
    ASSERT_TRUE(Udany(nowa->Zwolnij()));
    nowa.reset();
    komunikaty.clear();
    pytania.clear();
    odpowiedz = true;
    EXPECT_TRUE(WartoscRezultatu(usunPacjenta(interakcja.pytanie)));
    EXPECT_EQ(pytania.join(u'|').toStdString(), pytanie.toStdString());
    EXPECT_EQ(komunikaty.join(u'|').toStdString(), "");
    EXPECT_FALSE(jestPacjent());
    for (const int id : {niepewna, zwykla})
        EXPECT_FALSE(WartoscRezultatu(LinieEReceptWBazie::Wczytaj(drugi, id)).has_value());
    EXPECT_FALSE(WartoscRezultatu(ESkierowaniaWBazie::Wczytaj(drugi, anulowane)).has_value());
}

// A new line or referral, or a copy of a line, saved by the first program for a patient the second program
// deleted meanwhile is refused with that reason, not the database's words about its keys.
TEST_F(UsuwanieTrwajacejTest, ASaveForAPatientAnotherProgramDeletedSaysThatThePatientWasDeleted)
{
    Zapytanie q(&modul->ADOBaza);
    ASSERT_TRUE(
        Udany(q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Jan', 'Inny')"), {}, false)));
    const int innyPacjent = int(q.ostatnieId());
    ASSERT_TRUE(
        Udany(q.wykonaj(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, typ, rodzaj, "
                                       "nazwa, tresc, pin) values (?, ?, ?, '', 'Rp', 'G', 'Apap', ?, '')"),
                        {okno.Profil.ids, innyPacjent, kDzien, lek(QStringLiteral("Apap"))},
                        false)));
    const int liniaInnego = int(q.ostatnieId());
    odpowiedz = true;
    ASSERT_TRUE(WartoscRezultatu(usunPacjenta(interakcja.pytanie)));

    ZakladkaERecept zakladka(okno.Kontekst(), *modul);
    const auto usuniety = [](const char *co) {
        return ZPowodem(QString::fromUtf8(co), ZakladkaERecept::kPacjentUsuniety).toStdString();
    };
    EXPECT_EQ(odmowa(zakladka.DodajLinie(
                         QStringLiteral("G"), NameValueList(lek(QStringLiteral("Nowy"))), QStringLiteral("Rp")))
                  .toStdString(),
              usuniety("Nie udało się zapisać pozycji e-recepty."));
    EXPECT_EQ(
        odmowa(ZakladkaSkierowan(okno.Kontekst(), *modul, zalegle)
                   .DodajSkierowanie(10, QStringLiteral("Poradnia"), QStringLiteral("Nie"), QStringLiteral("a=1")))
            .toStdString(),
        usuniety("Nie udało się zapisać skierowania."));
    EXPECT_EQ(odmowa(zakladka.Powiel(liniaInnego)).toStdString(), usuniety("Nie powielono pozycji e-recepty."));
}

// The first program has an exchange folder of its own (another account's documents folder, or another computer's):
// the second program's pickup never finds its claims, only the marks in the data file and the runs' locks beside it.
class InnyFolderWymianyTest : public UsuwanieTrwajacejTest
{
protected:
    enum class Zapis { WyslijJedna, WyslijWszystkie, Anuluj, Edytuj, Usun, UsunPacjenta, UsunProfil };

    void SetUp() override
    {
        UsuwanieTrwajacejTest::SetUp();
        foldery.FolderDokumentow = katalog.path() + QStringLiteral("/drugie-konto/");
        folder = WymianaZNadawca::FolderZapytan(foldery);
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // The second program's write of the row, as its window does it; every question is answered "Nie".
    void zapisz(Zapis zapis, Rodzaj r, int id)
    {
        komunikaty.clear();
        pytania.clear();
        odpowiedz = false;
        const bool linia = jestLinia(r);
        const SiatkaTestowa siatka = listaDoUsuniecia(r, id);
        switch (zapis) {
        case Zapis::WyslijJedna:
        case Zapis::WyslijWszystkie:
            if (linia)
                wysylka().ButtonSendEReceptaClick(zapis == Zapis::WyslijJedna ? WysylkaERecept::Tryb::WyslijJedna
                                                                              : WysylkaERecept::Tryb::WyslijWszystkie,
                                                  siatka,
                                                  0,
                                                  interakcja);
            else
                skierowania().SkierowanieWyslij(ZakladkaSkierowan::Tryb::Wyslij, siatka, 0, interakcjaSkierowan);
            break;
        case Zapis::Anuluj:
            if (linia)
                wysylka().ButtonAnulujRecepteClick(siatka, 0, interakcja);
            else
                skierowania().SkierowanieWyslij(ZakladkaSkierowan::Tryb::Anuluj, siatka, 0, interakcjaSkierowan);
            break;
        case Zapis::Edytuj: {
            const ZalegleWyniki::Dokonczenie t = dokonczenie();
            komunikaty << (linia ? odmowa(ZakladkaERecept(okno.Kontekst(), drugi).LiniaDoEdycji(siatka, 0, t))
                                 : odmowa(skierowania().WierszDoEdycji(siatka, 0, t)));
            break;
        }
        case Zapis::Usun: {
            const ZalegleWyniki::Dokonczenie t = dokonczenie();
            SiatkaTestowa doUsuniecia = siatka;
            komunikaty << odmowa(
                ZakladkaERecept(okno.Kontekst(), drugi)
                    .UsunWybranaPozycje(
                        linia ? Siatka::Recepty : Siatka::Skierowania, doUsuniecia, 0, true, t, interakcja.pytanie));
            break;
        }
        case Zapis::UsunPacjenta:
            (void)WartoscRezultatu(usunPacjenta(interakcja.pytanie));
            break;
        case Zapis::UsunProfil:
            (void)WartoscRezultatu(UsuwanieProfilu::Usun(drugi, okno.Profil.ids, interakcja.pytanie, komunikat));
            break;
        }
        komunikaty.removeAll(QString());
    }

    bool jestProfil()
    {
        Zapytanie q(&drugi.ADOBaza);
        EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("select ids from D_SWIAD where ids = ?"), {okno.Profil.ids})));
        return !q.eof();
    }

    QString opisLinii(int id)
    {
        const WierszERecepty w = WartoscRezultatu(LinieEReceptWBazie::Wczytaj(drugi, id)).value_or(WierszERecepty());
        return OpisyLekow::OpisLeku(NameValueList(w.tresc.trimmed()), true, false, false);
    }

    Konfiguracja::SekcjaFoldery foldery = gKonfiguracja.Foldery; // the first program's
};

// The documents as the patient's delete names them, and as the profile's does.
const QString kDokumentPacjenta = QStringLiteral("E-recepta: Apap (numer: NR0)");
const QString kDokumentProfilu = QStringLiteral("E-recepta: Apap (numer: NR0), pacjent: Kos Anna");
const QString kAkapitTestu = QStringLiteral("\r\n\r\n");

// A run of the first program is live to the second one by its lock beside the data file: every write of the second
// program refuses its row, as for a run of its own exchange folder, and asks nothing. Nothing is sent, the row keeps
// the run's claim, and the patient and the profile stay. A lock the second program cannot test (here a folder stands
// under its name) holds as well: every write refuses the row and says why, never asking about it as an ended run's.
TEST_F(InnyFolderWymianyTest, ALiveRunOfAnotherExchangeFolderIsRefusedByEveryWrite)
{
    const struct {
        const char *opis;
        Rodzaj rodzaj;
        Zapis zapis;
    } przypadki[] = {
        {"send one line", Rodzaj::WysylkaLinii, Zapis::WyslijJedna},
        {"send every line", Rodzaj::WysylkaLinii, Zapis::WyslijWszystkie},
        {"cancel a line", Rodzaj::AnulowanieLinii, Zapis::Anuluj},
        {"edit a line", Rodzaj::WysylkaLinii, Zapis::Edytuj},
        {"delete a line", Rodzaj::WysylkaLinii, Zapis::Usun},
        {"send a referral", Rodzaj::WysylkaSkierowania, Zapis::WyslijJedna},
        {"cancel a referral", Rodzaj::AnulowanieSkierowania, Zapis::Anuluj},
        {"edit a referral", Rodzaj::WysylkaSkierowania, Zapis::Edytuj},
        {"delete a referral", Rodzaj::WysylkaSkierowania, Zapis::Usun},
        {"delete the patient", Rodzaj::WysylkaLinii, Zapis::UsunPacjenta},
        {"delete the profile", Rodzaj::WysylkaLinii, Zapis::UsunProfil},
    };
    for (const bool sprawdzalna : {true, false}) {
        for (const auto &p : przypadki) {
            SCOPED_TRACE(std::string(sprawdzalna ? "live, " : "its lock cannot be tested, ") + p.opis);
            auto [id, pierwszy, zajeta] = trwajacy(p.rodzaj);
            const QString blokada =
                BlokadaPrzyBazie::Sciezka(*modul, NiepewneWysylkiWBazie::NazwaBlokadyPrzebiegu(pierwszy->Przebieg()));
            if (!sprawdzalna) {
                ASSERT_TRUE(QFile::remove(blokada));
                ASSERT_TRUE(QDir().mkdir(blokada));
            }
            const QString powod =
                BlokadaPrzyBazie::Sprawdz(drugi, NiepewneWysylkiWBazie::NazwaBlokadyPrzebiegu(pierwszy->Przebieg()))
                    .powod;
            ASSERT_EQ(powod.isEmpty(), sprawdzalna);
            zapisz(p.zapis, p.rodzaj, id);
            const QString dokumentPacjenta =
                sprawdzalna
                    ? BazaPacjentow::kDokumentyWysylane + kAkapitTestu + kDokumentPacjenta
                    : OznaczoneDokumenty::kNiesprawdzone + kAkapitTestu + kDokumentPacjenta + kAkapitTestu + powod;
            const QString dokumentProfilu =
                sprawdzalna
                    ? UsuwanieProfilu::kDokumentyWysylane + kAkapitTestu + kDokumentProfilu
                    : OznaczoneDokumenty::kNiesprawdzone + kAkapitTestu + kDokumentProfilu + kAkapitTestu + powod;
            const QString odmowaZapisu =
                p.zapis == Zapis::WyslijWszystkie
                    ? (sprawdzalna ? WysylkaERecept::kPominieteTrwajace + kAkapitTestu + opisLinii(id).trimmed()
                                   : WysylkaERecept::kPominieteNiesprawdzone + kAkapitTestu + opisLinii(id).trimmed()
                                         + kAkapitTestu + powod)
                : p.zapis == Zapis::UsunPacjenta ? ZPowodem(QStringLiteral("Nie usunięto pacjenta."), dokumentPacjenta)
                : p.zapis == Zapis::UsunProfil   ? ZPowodem(QStringLiteral("Nie usunięto profilu."), dokumentProfilu)
                : sprawdzalna                    ? ZalegleWyniki::kWysylaInnyProgram
                                                 : ZPowodem(ZalegleWyniki::kNieSprawdzono, powod);
            EXPECT_EQ(komunikaty.join(u'|').toStdString(), odmowaZapisu.toStdString());
            EXPECT_EQ(pytania.join(u'|').toStdString(), "");
            EXPECT_FALSE(nadawcaUruchomiony());
            EXPECT_EQ(oznaczenie(p.rodzaj, id), zajeta) << "the row still holds the first program's claim";
            EXPECT_TRUE(jestPacjent());
            EXPECT_TRUE(jestProfil());
            EXPECT_TRUE(trwajace().contains(zajeta)) << "the list reads \"Wysyła inny program\"";

            // The run ends having sent nothing.
            if (!sprawdzalna) {
                ASSERT_TRUE(QDir().rmdir(blokada));
            }
            ASSERT_TRUE(Udany(pierwszy->Zwolnij()));
            ASSERT_TRUE(Udany(pierwszy->Usun()));
            ASSERT_TRUE(Udany(PlikiPrzebiegu::Sprzataj(folder + pierwszy->Przebieg() + QStringLiteral(".txt"))));
            usunWiersz(p.rodzaj, id);
        }
    }
}

// The first program was killed while its sender ran: its claim waits in its own exchange folder, which the second
// program cannot read. The row stays possibly taken ("Wysyłka niepewna", not "Wysyła inny program") and is never
// taken as left by an ended run: the second program's send asks, saying that the send was begun by a program with
// another exchange folder which picks its result up, and the patient and profile deletes are refused saying so.
// Once the first program's pickup has settled the claim, the row is an ended run's: the patient delete asks.
TEST_F(InnyFolderWymianyTest, AMarkWhoseResultWaitsInAnotherExchangeFolderStaysPossiblyTakenAndSaysWhere)
{
    auto [id, pierwszy, zajeta] = trwajacy(Rodzaj::WysylkaLinii);
    pierwszy.reset();

    const ZalegleWyniki::Dokonczenie dokonczenie =
        zalegleDrugiego.Dokoncz(drugi, gKonfiguracja.Foldery, komunikat, ZalegleWyniki::Tryb::PrzyOdswiezeniu);
    EXPECT_FALSE(dokonczenie.trwajace.contains(zajeta));
    EXPECT_FALSE(dokonczenie.zmiana);

    zapisz(Zapis::WyslijJedna, Rodzaj::WysylkaLinii, id);
    const QString linia = (opisLinii(id) + QStringLiteral("Numer recepty: NR0")).trimmed();
    EXPECT_EQ(pytania.join(u'|').toStdString(),
              WysylkaERecept::kPytanieNiepewnych.arg(OznaczoneDokumenty::kOdbiorWInnymFolderze + kAkapitTestu + linia)
                  .toStdString())
        << "the line is named once, under who began its send";
    EXPECT_FALSE(nadawcaUruchomiony());
    zapisz(Zapis::UsunPacjenta, Rodzaj::WysylkaLinii, id);
    EXPECT_EQ(pytania.join(u'|').toStdString(), "");
    EXPECT_EQ(komunikaty.join(u'|').toStdString(),
              ZPowodem(QStringLiteral("Nie usunięto pacjenta."),
                       OznaczoneDokumenty::kOdbiorWInnymFolderze + kAkapitTestu + kDokumentPacjenta)
                  .toStdString());
    zapisz(Zapis::UsunProfil, Rodzaj::WysylkaLinii, id);
    EXPECT_EQ(pytania.join(u'|').toStdString(), "");
    EXPECT_EQ(komunikaty.join(u'|').toStdString(),
              ZPowodem(QStringLiteral("Nie usunięto profilu."),
                       OznaczoneDokumenty::kOdbiorWInnymFolderze + kAkapitTestu + kDokumentProfilu)
                  .toStdString());
    EXPECT_TRUE(jestPacjent());
    EXPECT_TRUE(jestProfil());
    EXPECT_EQ(oznaczenie(Rodzaj::WysylkaLinii, id), zajeta);

    // The first program starts again: its pickup leaves the row marked and names it, and its claim goes.
    ZalegleWyniki zaleglePierwszego;
    QStringList komunikatyPierwszego;
    (void)zaleglePierwszego.Dokoncz(*modul, foldery, [&](const QString &t) { komunikatyPierwszego << t; });
    ASSERT_EQ(komunikatyPierwszego.size(), 1);
    EXPECT_TRUE(komunikatyPierwszego[0].startsWith(ZalegleWyniki::kOdpowiedzNieznanegoWyniku));
    zapisz(Zapis::UsunPacjenta, Rodzaj::WysylkaLinii, id);
    EXPECT_EQ(pytania.join(u'|').toStdString(), pytaniePacjenta("E-recepta: Apap (numer: NR0)").toStdString());
    EXPECT_TRUE(jestPacjent());
}

// The first program's run ends with its row left possibly taken (its connection broke after the post) and removes its
// lock's file beside the data file just as the second program's sweep of those files has read the folder and opened
// that file (a step before the sweep's lock). The sweep makes no file again: to every program the run has ended and
// its claim is settled, so the second program's send asks the plain question about a send that may have been taken,
// and its patient delete asks, naming the document, rather than refusing both for good as waiting for another
// exchange folder.
TEST_F(InnyFolderWymianyTest, ASweepThatMeetsARunsEndMakesNoLockFileAndItsRowIsAnEndedRuns)
{
    auto [id, pierwszy, zajeta] = trwajacy(Rodzaj::WysylkaLinii);
    const QString blokada =
        BlokadaPrzyBazie::Sciezka(*modul, NiepewneWysylkiWBazie::NazwaBlokadyPrzebiegu(pierwszy->Przebieg()));
    ASSERT_TRUE(
        Udany(PlikiPrzebiegu::SprzatajZostawiajacOdpowiedz(folder + pierwszy->Przebieg() + QStringLiteral(".txt"))));
    {
        ZajecieWierszy &przebieg = *pierwszy;
        const KrokPrzedBlokadaRekordu koniec(blokada, [&przebieg] { ASSERT_TRUE(Udany(przebieg.Usun())); });
        EXPECT_EQ(WartoscRezultatu(NiepewneWysylkiWBazie::UsunPorzuconeBlokadyPrzebiegow(drugi)), QStringList());
        EXPECT_EQ(koniec.Wykonane(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(blokada)) << "the sweep made the run's lock file again";
    EXPECT_EQ(oznaczenie(Rodzaj::WysylkaLinii, id), zajeta) << "the row stays possibly taken";
    const ZalegleWyniki::Dokonczenie wDrugim = dokonczenie();
    EXPECT_FALSE(wDrugim.obce.contains(zajeta));
    EXPECT_FALSE(wDrugim.trwajace.contains(zajeta));

    zapisz(Zapis::WyslijJedna, Rodzaj::WysylkaLinii, id);
    EXPECT_EQ(pytania.join(u'|').toStdString(),
              WysylkaERecept::kPytanieNiepewnych.arg((opisLinii(id) + QStringLiteral("Numer recepty: NR0")).trimmed())
                  .toStdString());
    EXPECT_FALSE(nadawcaUruchomiony());
    zapisz(Zapis::UsunPacjenta, Rodzaj::WysylkaLinii, id);
    EXPECT_EQ(pytania.join(u'|').toStdString(), pytaniePacjenta("E-recepta: Apap (numer: NR0)").toStdString());
    EXPECT_TRUE(jestPacjent()) << "answered Nie";
}

// The question about cancelling a line, about sending or cancelling a referral, or about deleting either, whose last
// run's result waits in another exchange folder says so before it asks.
TEST_F(InnyFolderWymianyTest, TheQuestionAboutADocumentWhoseResultWaitsInAnotherExchangeFolderSaysWhere)
{
    const QString usuniecieLinii = pytanieRecepty("");
    const QString usuniecieSkierowania = pytanieSkierowania("");
    const struct {
        const char *opis;
        Rodzaj rodzaj;
        Zapis zapis;
        const QString &pytanie;
    } przypadki[] = {
        {"cancel a line", Rodzaj::AnulowanieLinii, Zapis::Anuluj, WysylkaERecept::kPytanieNiepewnegoAnulowania},
        {"send a referral", Rodzaj::WysylkaSkierowania, Zapis::WyslijJedna, WymianaZNadawca::kPytanieNiepewnej},
        {"cancel a referral",
         Rodzaj::AnulowanieSkierowania,
         Zapis::Anuluj,
         ZakladkaSkierowan::kPytanieNiepewnegoAnulowania},
        {"delete a line", Rodzaj::WysylkaLinii, Zapis::Usun, usuniecieLinii},
        {"delete a referral", Rodzaj::WysylkaSkierowania, Zapis::Usun, usuniecieSkierowania},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        auto [id, pierwszy, zajeta] = trwajacy(p.rodzaj);
        pierwszy.reset();
        zapisz(p.zapis, p.rodzaj, id);
        EXPECT_EQ(pytania.join(u'|').toStdString(),
                  (ZalegleWyniki::kWInnymFolderze + kAkapitTestu + p.pytanie).toStdString());
        EXPECT_FALSE(nadawcaUruchomiony());
        EXPECT_EQ(oznaczenie(p.rodzaj, id), zajeta);
        // The first program's pickup settles its claim.
        ZalegleWyniki zaleglePierwszego;
        (void)zaleglePierwszego.Dokoncz(*modul, foldery, [](const QString &) {});
        usunWiersz(p.rodzaj, id);
    }
}

// A run's lock beside the data file is a record lock, the data file's own kind, so it reaches every computer the data
// file's locks reach: while the run lives, a record lock through another descriptor finds it held for writing, also
// one taken for reading, as an account that may only read the file takes it.
TEST_F(InnyFolderWymianyTest, ARunsLockBesideTheDataFileIsARecordLockAsTheDataFilesOwnLocksAre)
{
    auto [id, pierwszy, zajeta] = trwajacy(Rodzaj::WysylkaLinii);
    const QStringList blokady =
        QDir(katalog.path()).entryList({QStringLiteral(".dane.rec.wysylka-*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(blokady.size(), 1);
    const int fd =
        ::open(QFile::encodeName(QDir(katalog.path()).filePath(blokady[0])).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock zakres {};
    zakres.l_type = F_RDLCK;
    zakres.l_whence = SEEK_SET;
    EXPECT_EQ(::fcntl(fd, F_OFD_GETLK, &zakres), 0) << BladSystemu::opis(errno).toStdString();
    EXPECT_EQ(zakres.l_type, F_WRLCK);
    ::close(fd);
    const QString przebieg = NiepewneWysylkiWBazie::PrzebiegOznaczenia(zajeta);
    EXPECT_EQ(WartoscRezultatu(NiepewneWysylkiWBazie::SprawdzPrzebieg(*modul, przebieg)),
              NiepewneWysylkiWBazie::StanPrzebiegu::Trwa);
    pierwszy.reset();
    EXPECT_NE(WartoscRezultatu(NiepewneWysylkiWBazie::SprawdzPrzebieg(*modul, przebieg)),
              NiepewneWysylkiWBazie::StanPrzebiegu::Trwa);
}

// The first program is killed while its sender posts: the sender holds the run's lock beside the data file with it,
// so to the second program the run stays live, and its rows are refused, until the sender has ended too.
TEST_F(InnyFolderWymianyTest, ARunWhoseProgramWasKilledStaysLiveWhileItsSenderPosts)
{
    const QString start = katalog.filePath(QStringLiteral("start"));
    const QString koniec = katalog.filePath(QStringLiteral("koniec"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(start).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(koniec).constData(), 0600), 0);
    // The sender says it runs, then posts until the test lets it end.
    const QString nadawca = prog(QStringLiteral("Vesperin"));
    ASSERT_TRUE(QFile::remove(nadawca));
    ASSERT_TRUE(TestSupport::writeAll(
        nadawca, QStringLiteral("#!/bin/sh\necho jest > '%1'\nread x < '%2'\n").arg(start, koniec).toUtf8()));
    ASSERT_TRUE(QFile::setPermissions(nadawca, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const int id = dodaj(Rodzaj::WysylkaLinii);
    SiatkaTestowa siatka;
    siatka.dodajRecepte(id, QString());
    siatka.OdswiezERecepty(*modul);

    // The first program works in its own exchange folder, the second in its.
    Konfiguracja::SekcjaFoldery drugiego = gKonfiguracja.Foldery;
    foldery.FolderProgramu = drugiego.FolderProgramu;
    std::swap(gKonfiguracja.Foldery, foldery);
    const auto przywroc = qScopeGuard([&] { std::swap(gKonfiguracja.Foldery, foldery); });
    std::optional<bool> trwalaPoZabiciu;
    const TestSupport::ZachowanaWartosc<std::function<void(bool)>> wTrakcie(
        WymianaZNadawca::OknoOczekiwania, [&](bool widoczne) {
            if (!widoczne)
                return;
            QTimer::singleShot(0, [&] {
                QFile uruchomiony(start);
                ASSERT_TRUE(uruchomiony.open(QIODevice::ReadOnly));
                uruchomiony.readAll();
                // The first program dies: every descriptor of its own is gone, the sender's stay. The lock's
                // descriptor is found by its file, as it was opened under a name of its own before it took the lock's.
                const QString blokada =
                    QDir(katalog.path())
                        .filePath(QDir(katalog.path())
                                      .entryList({QStringLiteral(".dane.rec.wysylka-*")}, QDir::Files | QDir::Hidden)
                                      .value(0));
                struct stat plikBlokady {};
                ASSERT_EQ(::stat(QFile::encodeName(blokada).constData(), &plikBlokady), 0) << qPrintable(blokada);
                const int nic = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                int zamkniete = 0;
                for (const QFileInfo &fd :
                     QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
                    struct stat otwarty {};
                    if (::stat(QFile::encodeName(fd.filePath()).constData(), &otwarty) != 0
                        || otwarty.st_dev != plikBlokady.st_dev || otwarty.st_ino != plikBlokady.st_ino)
                        continue;
                    ASSERT_GE(::dup3(nic, fd.fileName().toInt(), O_CLOEXEC), 0);
                    ++zamkniete;
                }
                ::close(nic);
                ASSERT_EQ(zamkniete, 1) << qPrintable(blokada);
                {
                    const TestSupport::ZachowanaWartosc wDrugim(gKonfiguracja.Foldery, drugiego);
                    trwalaPoZabiciu = trwajace().contains(oznaczenie(Rodzaj::WysylkaLinii, id));
                    zapisz(Zapis::WyslijJedna, Rodzaj::WysylkaLinii, id);
                }
                QFile dalej(koniec);
                ASSERT_TRUE(dalej.open(QIODevice::WriteOnly));
                dalej.write("dalej\n");
            });
        });
    WysylkaERecept(okno.Kontekst(), *modul, zalegle)
        .ButtonSendEReceptaClick(WysylkaERecept::Tryb::WyslijJedna, siatka, 0, interakcja);

    EXPECT_EQ(trwalaPoZabiciu, std::optional<bool>(true)) << "the list reads \"Wysyła inny program\"";
    ASSERT_FALSE(komunikaty.isEmpty());
    EXPECT_EQ(komunikaty.first().toStdString(), ZalegleWyniki::kWysylaInnyProgram.toStdString())
        << "the second program's send is refused";
}

// Another account opens the data file through its group: under the program's private umask, a run's lock beside the
// data file still takes the data file's read and write bits, so that account can test it and take it over for
// writing, as every test sees.
TEST_F(InnyFolderWymianyTest, ARunsLockBesideTheDataFileCanBeReadByEveryAccountThatReadsTheDataFile)
{
    const TestSupport::Umaska umaska(077);
    ASSERT_TRUE(
        QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
    auto [id, pierwszy, zajeta] = trwajacy(Rodzaj::WysylkaLinii);
    const QStringList blokady =
        QDir(katalog.path()).entryList({QStringLiteral(".dane.rec.wysylka-*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(blokady.size(), 1);
    EXPECT_EQ(QFile::permissions(QDir(katalog.path()).filePath(blokady[0]))
                  & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                     | QFile::WriteOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

} // namespace TrwajacaWysylka
