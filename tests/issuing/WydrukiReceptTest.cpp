#include "issuing/WystawRecepte.h"
#include "support/RezultatTestu.h"

#include "common/BladSystemu.h"
#include "common/BlokadaPliku.h"
#include "common/Clock.h"
#include "common/FlockPliku.h"
#include "common/ZPowodem.h"
#include "data/BlokadaPrzyBazie.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/NumeryRecept.h"
#include "data/ReceptyWBazie.h"
#include "data/TDataModuleFak.h"
#include "fakes/DrukarkiFake.h"
#include "issuing/DrukReceptPacjenta.h"
#include "issuing/WynikModalny.h"
#include "printouts/DrukowanieRecept.h"
#include "support/BazaTestowa.h"
#include "support/BlokadaZapisu.h"
#include "support/KrokPrzedBlokadaRekordu.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const QDateTime kTerazWydrukow(QDate(2025, 3, 14), QTime(9, 0));

QString NumerWydruku(qint64 seryjny)
{
    return NumerZCyfraKontrolna(QStringLiteral("01123456") + QStringLiteral("%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                + QStringLiteral("80"));
}

// The print dialog and the recommendations window as the commands see them.
struct DrukFake {
    struct Wydruk {
        _ReceptaWystawcaInfo profil;
        _PacjentInfo pacjent;
        _ReceptyLista recepty;
        bool puste = false;
        bool bezPytania = false;
    };
    QList<Wydruk> wydruki;
    QStringList komunikaty;
    bool potwierdzony = true;
    std::function<void()> wTrakcie;
    QStringList pytania;           // the Tak/Nie questions asked
    bool tak = false;              // their answer
    QList<QString> tekstyZalecen;  // the memo at each showing
    QList<bool> pokazaniaPonowne;  // each showing: true when shown again as the user left it
    QStringList odpowiedziZalecen; // texts typed; the window is closed when none is left
    QString memoZalecen;

    WystawRecepte::Drukowanie Druk()
    {
        WystawRecepte::Drukowanie d;
        d.drukuj = [this](const _ReceptaWystawcaInfo &profil,
                          const _PacjentInfo &pacjent,
                          const _ReceptyLista &recepty,
                          bool puste,
                          bool bezPytania) {
            wydruki.append({profil, pacjent, recepty, puste, bezPytania});
            if (wTrakcie) {
                wTrakcie();
            }
            return potwierdzony;
        };
        d.komunikat = [this](const QString &t) { komunikaty << t; };
        d.pytanie = [this](const QString &t) {
            pytania << t;
            return tak;
        };
        // The window keeps its memo between showings; only a first showing fills it.
        d.zalecenia = [this](QString &tekst, bool ponownie) {
            if (!ponownie) {
                memoZalecen = tekst;
            }
            tekstyZalecen << memoZalecen;
            pokazaniaPonowne << ponownie;
            if (odpowiedziZalecen.isEmpty()) {
                return int(mrCancel);
            }
            memoZalecen = odpowiedziZalecen.takeFirst();
            tekst = memoZalecen;
            return int(mrOk);
        };
        return d;
    }
};

// The print dialog of paper prescriptions as one program shows it: its own logic (DrukowanieRecept)
// prints to the scripted printer and asks its question, answered from odpowiedzi ("Tak" once none is
// left). "Drukuj" is clicked klikniecia times while the dialog stays open, poKliknieciu running after
// each click that leaves it open. przedZadaniem runs as the job's pages are drawn, before the job
// takes the prescriptions; wTrakcie while the question is open.
struct DialogDrukuRecept {
    DialogDrukuRecept(WystawRecepte &w, DrukarkiFake &drukarka)
        : okno(w)
        , fake(drukarka)
    {}

    WystawRecepte &okno;
    DrukarkiFake &fake;
    QList<OdpowiedzWydruku> odpowiedzi;
    int klikniecia = 1;
    std::function<void()> poKliknieciu;
    std::function<void()> przedZadaniem;
    std::function<void()> wTrakcie;
    // Answers the question about prescriptions whose print nobody confirmed.
    DrukReceptPacjenta::Odpowiedz niepotwierdzone = DrukReceptPacjenta::Odpowiedz::BezZmian;
    QList<_ReceptyLista> wydrukowane; // the prescriptions of each job the printer took
    QStringList komunikaty;
    QStringList pytania;

    WystawRecepte::Drukowanie Druk()
    {
        WystawRecepte::Drukowanie d;
        d.drukuj = [this](const _ReceptaWystawcaInfo &profil,
                          const _PacjentInfo &pacjent,
                          const _ReceptyLista &recepty,
                          bool puste,
                          bool bezPytania) {
            Konfiguracja ustawienia;
            DrukowanieRecept dialog(ustawienia);
            dialog.Profil = profil;
            dialog.Pacjent = pacjent;
            dialog.Recepty = recepty;
            dialog.PusteRecepty = puste;
            dialog.Zajecie = okno.ZajecieDruku();
            dialog.Komunikat = [this](const QString &t) { komunikaty << t; };
            dialog.Pytanie = [this](const QString &, const QString &) {
                if (wTrakcie) {
                    wTrakcie();
                }
                return odpowiedzi.isEmpty() ? OdpowiedzWydruku::Wydrukowane : odpowiedzi.takeFirst();
            };
            bool narysowano = false;
            dialog.Rysuj = [&](QPainter &, const RysunekSlotu &) {
                if (!narysowano && przedZadaniem) {
                    przedZadaniem();
                }
                narysowano = true;
            };
            dialog.UstawWydruk(false, false, bezPytania);
            bool wydrukowano = false;
            for (int i = 0; i < klikniecia && !wydrukowano; ++i) {
                const qsizetype zadania = fake.zadania.size();
                wydrukowano = dialog.Drukuj();
                if (fake.zadania.size() > zadania) {
                    wydrukowane << recepty;
                }
                if (!wydrukowano && poKliknieciu) {
                    poKliknieciu();
                }
            }
            return wydrukowano;
        };
        d.komunikat = [this](const QString &t) { komunikaty << t; };
        d.niepotwierdzone = [this](const QString &pytanie) {
            pytania << pytanie;
            return niepotwierdzone;
        };
        return d;
    }
};

class WydrukiReceptTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        fake = &DrukarkiFake::Zainstaluj();
        Clock::setInstance(&m_zegar);
        ustawienia.Foldery.FolderDokumentow = QStringLiteral("/dok/");
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_SWIAD (ids) values (1); insert into D_PACJENT (idp) "
                                                "values (1)"));
        okno.Profil.ids = 1;
        okno.Profil.LekarzImie = QStringLiteral("Jan");
        okno.Profil.LekarzaNaz = QStringLiteral("Nowak");
        okno.Profil.LekarzPWZ = QStringLiteral("1234567");
        okno.Profil.LekarzTelefon = QStringLiteral("600");
        okno.Profil.LekarzSpecjalizacja = QStringLiteral("interna");
        okno.Profil.LekarzPokazDane = 3;
        okno.Profil.NIL_POKAZKODY = 1;
        okno.Profil.receptaDrukWymiary = QStringLiteral("2");
        okno.Profil.receptaDrukZestaw = QStringLiteral("Mój");
        okno.Profil.nazwa1 = QStringLiteral("Przychodnia");
        okno.Profil.Pieczatka = QStringLiteral("../inne/pieczatka.jpg");
        okno.Pacjent.idp = 1;
    }
    void TearDown() override
    {
        Clock::setInstance(nullptr);
        ustawienia.Foldery.FolderDokumentow.clear();
        DrukarkiBackend::Ustaw(nullptr);
        BazaTestowa::TearDown();
    }

    int Zapisz(const QString &lek, bool druk = false, const QDate &data = kTerazWydrukow.date(),
               const QString &numer = QString())
    {
        _ReceptaInfo r;
        r.numer = numer;
        r.typRecepty = QStringLiteral("Rp");
        r.data = data;
        _LekInfo l;
        l.nazwa = lek;
        r.DodajLek(l);
        EXPECT_TRUE(ReceptyWBazie::Zapisz(*modul, 1, r));
        if (druk) {
            EXPECT_TRUE(modul->OznaczReceptyWydrukowane(1, {r.idr}));
        }
        return r.idr;
    }
    bool Wydrukowana(int idr)
    {
        return jednaWartosc(QStringLiteral("select druk from D_RECEPTA where idr=?"), {idr}).toBool();
    }
    int DodajPule(qint64 od, qint64 doNumeru, qint64 ostatni)
    {
        EXPECT_TRUE(
            modul->WykonajSQL(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) "
                                             "values (1, ?, ?, ?, 1)"),
                              false,
                              {NumerWydruku(od), NumerWydruku(doNumeru), ostatni ? NumerWydruku(ostatni) : QString()}));
        const int id = int(modul->ADOQuery.ostatnieId());
        okno.Pule = WartoscRezultatu(modul->WczytajPule(1));
        return id;
    }
    QString NumerB(int idPuli)
    {
        return jednaWartosc(QStringLiteral("select numerB from D_PULE where idpuli=?"), {idPuli}).toString();
    }
    void Lista(const QList<int> &idr)
    {
        _ReceptyLista wszystkie;
        wszystkie = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
        okno.ReceptyPapierowe.Wyczysc();
        for (int id : idr) {
            okno.ReceptyPapierowe.Dodaj(*wszystkie.Znajdz(id));
        }
    }

    // The print job of another program took the prescriptions, and that program was killed while
    // its question was open: nothing confirmed them or gave them back.
    void ZajeteWZabitymProgramie(const QList<int> &idr)
    {
        TDataModuleFak inny{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
        DrukReceptPacjenta zabity(inny);
        ASSERT_EQ(WartoscRezultatu(zabity.Wczytaj(idr)).Liczba(), idr.size());
        ASSERT_TRUE(zabity.Zajecie().zajmij());
    }
    int Druk(int idr) { return jednaWartosc(QStringLiteral("select druk from D_RECEPTA where idr=?"), {idr}).toInt(); }

    // "Drukuj" of the list and "Drukuj ponownie" of its first prescription both refuse with odmowa, asking nothing
    // and printing nothing.
    void ObaDrukiOdmawiaja(const QStringList &odmowa)
    {
        DialogDrukuRecept dialog(okno, *fake);
        dialog.niepotwierdzone = DrukReceptPacjenta::Odpowiedz::Niewydrukowane;
        EXPECT_FALSE(okno.DrukujRecepty(dialog.Druk())) << "nothing changed";
        EXPECT_TRUE(dialog.pytania.isEmpty()) << qPrintable(dialog.pytania.join(QLatin1Char('|')));
        EXPECT_EQ(dialog.komunikaty, odmowa);
        EXPECT_TRUE(dialog.wydrukowane.isEmpty());

        druk = DrukFake();
        druk.tak = true;
        okno.DrukujPonownie(0, druk.Druk());
        EXPECT_TRUE(druk.pytania.isEmpty());
        EXPECT_EQ(druk.komunikaty, odmowa);
        EXPECT_TRUE(druk.wydruki.isEmpty());
    }

    FixedClock m_zegar{kTerazWydrukow};
    DrukarkiFake *fake = nullptr;
    Konfiguracja ustawienia;
    WystawRecepte okno{*DataModuleFak, ustawienia};
    DrukFake druk;
};

TEST_F(WydrukiReceptTest, ConfirmedPrintMarksOnlyThePrintedPrescriptions)
{
    const int a = Zapisz(QStringLiteral("Apap"));
    const int b = Zapisz(QStringLiteral("Ibuprom"));
    const int ukryta = Zapisz(QStringLiteral("Ukryty"));
    const int stara = Zapisz(QStringLiteral("Stary"), true);
    Lista({a, stara, b});

    druk.potwierdzony = false;
    EXPECT_FALSE(okno.DrukujRecepty(druk.Druk()));
    EXPECT_FALSE(Wydrukowana(a) || Wydrukowana(b) || Wydrukowana(ukryta));
    EXPECT_TRUE(okno.PodsumowanieRecept.isEmpty());
    EXPECT_TRUE(okno.PodsumowanieLekow.isEmpty());

    druk.potwierdzony = true;
    EXPECT_TRUE(okno.DrukujRecepty(druk.Druk()));
    ASSERT_EQ(druk.wydruki.size(), 2);
    const DrukFake::Wydruk &w = druk.wydruki.last();
    ASSERT_EQ(w.recepty.Liczba(), 2);
    EXPECT_EQ(w.recepty[0].idr, a);
    EXPECT_EQ(w.recepty[1].idr, b);
    EXPECT_FALSE(w.puste || w.bezPytania);
    EXPECT_EQ(w.pacjent.idp, 1);
    EXPECT_EQ(w.profil.Pieczatka, "/dok/pieczatka.jpg");
    EXPECT_EQ(w.profil.LekarzPokazDane, 3);
    EXPECT_TRUE(Wydrukowana(a) && Wydrukowana(b));
    EXPECT_FALSE(Wydrukowana(ukryta));
    EXPECT_EQ(okno.PodsumowanieRecept,
              (QStringList{"Apap\r\nOdpłatność: 100%\r\n1", "", "Ibuprom\r\nOdpłatność: 100%\r\n1"}));
    EXPECT_EQ(okno.PodsumowanieLekow.size(), 2);

    Lista({ukryta});
    EXPECT_TRUE(okno.DrukujRecepty(druk.Druk()));
    EXPECT_EQ(okno.PodsumowanieRecept.size(), 5);
    EXPECT_EQ(okno.PodsumowanieRecept.at(3), "");
    EXPECT_EQ(okno.PodsumowanieLekow.size(), 3);
}

TEST_F(WydrukiReceptTest, NumberedBlanksReserveTheirNumbersFirst)
{
    for (const bool potwierdzony : {true, false}) {
        SCOPED_TRACE(potwierdzony);
        const int pula = DodajPule(1, 9, 4);
        druk = DrukFake();
        druk.potwierdzony = potwierdzony;
        WystawRecepte::OpcjeBlankietow opcje;
        opcje.idPuli = pula;
        opcje.liczba = 20;
        druk.wTrakcie = [&] { EXPECT_EQ(NumerB(pula), NumerWydruku(9)); };
        okno.DrukujBlankiety(opcje, druk.Druk());
        EXPECT_EQ(
            druk.komunikaty,
            QStringList{"Zabrakło wolnych numerów w wybranej puli.\nWydrukowana zostanie tylko część recept [5]"});
        ASSERT_EQ(druk.wydruki.size(), 1);
        const DrukFake::Wydruk &w = druk.wydruki.first();
        EXPECT_TRUE(w.puste);
        EXPECT_FALSE(w.bezPytania);
        EXPECT_EQ(w.pacjent.idp, -1);
        ASSERT_EQ(w.recepty.Liczba(), 5);
        for (int i = 0; i < 5; ++i) {
            const _ReceptaInfo &r = w.recepty[i];
            EXPECT_EQ(r.numer, NumerWydruku(5 + i));
            EXPECT_FALSE(r.data.isValid());
            EXPECT_FALSE(r.data_realizacji.isValid());
            EXPECT_EQ(r.przewlekle, " ");
            EXPECT_EQ(r.uprawnienia, " ");
            EXPECT_EQ(r.oddzialNFZ, " ");
            EXPECT_EQ(r.LiczbaLekow(), 0);
            EXPECT_EQ(r.idr, -1);
        }
        const QString oczekiwany = NumerWydruku(potwierdzony ? 9 : 4);
        EXPECT_EQ(NumerB(pula), oczekiwany);
        EXPECT_EQ(okno.Pule.last().numerB, oczekiwany);
        EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA")).toInt(), 0);
    }
}

// Another program on the database past the wait: no number is taken, nothing is printed, and the
// usual message says why.
TEST_F(WydrukiReceptTest, NumberedBlanksTakeNoNumberWhileAnotherProgramIsOnTheDatabase)
{
    const int pula = DodajPule(1, 9, 4);
    for (const auto tryb : {BlokadaZapisu::Tryb::Trzyma, BlokadaZapisu::Tryb::Czyta}) {
        SCOPED_TRACE(static_cast<int>(tryb));
        druk = DrukFake();
        WystawRecepte::OpcjeBlankietow opcje;
        opcje.idPuli = pula;
        opcje.liczba = 3;
        {
            BlokadaZapisu blokada(modul->ADOBaza, plik, tryb);
            okno.DrukujBlankiety(opcje, druk.Druk());
            EXPECT_EQ(blokada.odmowy(), 1);
        }
        EXPECT_EQ(druk.komunikaty,
                  QStringList{QStringLiteral("Nie można zaktualizować bieżącego numeru recepty w Puli numerów!\n\n"
                                             "Baza danych jest używana przez inny program. Spróbuj ponownie za "
                                             "chwilę.\nplik bazy danych jest zablokowany przez inny "
                                             "program (database is locked)")});
        EXPECT_TRUE(druk.wydruki.isEmpty());
        EXPECT_EQ(NumerB(pula), NumerWydruku(4));
        EXPECT_EQ(okno.Pule.last().numerB, NumerWydruku(4));
    }
}

TEST_F(WydrukiReceptTest, NumbersTakenByAnotherProgramStaySpent)
{
    const int pula = DodajPule(1, 20, 0);
    druk.potwierdzony = false;
    druk.wTrakcie = [&] {
        TDataModuleFak inny{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
        ASSERT_TRUE(inny.WykonajSQL(
            QStringLiteral("update D_PULE set numerB=? where idpuli=?"), false, {NumerWydruku(11), pula}));
    };
    WystawRecepte::OpcjeBlankietow opcje;
    opcje.idPuli = pula;
    okno.DrukujBlankiety(opcje, druk.Druk());
    ASSERT_EQ(druk.wydruki.first().recepty.Liczba(), 10);
    EXPECT_TRUE(druk.komunikaty.isEmpty());
    EXPECT_EQ(NumerB(pula), NumerWydruku(11));
    EXPECT_EQ(okno.Pule[0].numerB, NumerWydruku(11));
}

TEST_F(WydrukiReceptTest, NumbersThatCannotBePutBackAreNamed)
{
    const int pula = DodajPule(1, 20, 0);
    druk.potwierdzony = false;
    druk.wTrakcie = [&] {
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("create trigger blokada before update on D_PULE "
                                                     "begin select raise(abort, 'zablokowane'); end"),
                                      false));
    };
    WystawRecepte::OpcjeBlankietow opcje;
    opcje.idPuli = pula;
    okno.DrukujBlankiety(opcje, druk.Druk());
    ASSERT_EQ(druk.wydruki.first().recepty.Liczba(), 10);
    const _ReceptyLista &wydrukowane = druk.wydruki.first().recepty;
    EXPECT_EQ(
        druk.komunikaty,
        QStringList{KomunikatZPowodem(QStringLiteral("Nie można przywrócić numerów w Puli numerów: numery "
                                                     "recept %1 - %2 pozostają wykorzystane.")
                                          .arg(wydrukowane[0].numer, wydrukowane[9].numer),
                                      QStringLiteral("zapis narusza więzy spójności bazy danych (zablokowane)"))});
    EXPECT_EQ(NumerB(pula), wydrukowane[9].numer);
}

// A pool another program deleted while the blanks' dialog was open: the numbers of a print that failed
// cannot go back, and the user is told that they stay used, and why.
TEST_F(WydrukiReceptTest, NumbersOfAPoolDeletedUnderTheirPrintStayUsedAndAreNamed)
{
    const int pula = DodajPule(1, 20, 0);
    druk.potwierdzony = false;
    druk.wTrakcie = [&] {
        TDataModuleFak inny{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
        ASSERT_TRUE(inny.WykonajSQL(QStringLiteral("delete from D_PULE where idpuli=?"), false, {pula}));
    };
    WystawRecepte::OpcjeBlankietow opcje;
    opcje.idPuli = pula;
    opcje.liczba = 3;
    okno.DrukujBlankiety(opcje, druk.Druk());
    ASSERT_EQ(druk.wydruki.size(), 1);
    EXPECT_EQ(druk.komunikaty,
              QStringList{KomunikatZPowodem(QStringLiteral("Nie można przywrócić numerów w Puli numerów: numery "
                                                           "recept %1 - %2 pozostają wykorzystane.")
                                                .arg(NumerWydruku(1), NumerWydruku(3)),
                                            QStringLiteral("Pula numerów została usunięta lub jest błędna."))});
}

// The numbers of blanks are spent before the dialog opens. Only "Nie" (the print failed) gives them
// back; "Anuluj" or the question closed keeps them spent, and the user is told which once the dialog
// closes. The dialog's next "Drukuj" after "Anuluj" asks about the earlier job first: "Tak" keeps the
// numbers, "Nie" prints them again, "Anuluj" prints nothing. The next blanks take the numbers after
// those that stay spent.
TEST_F(WydrukiReceptTest, AnulujAtTheBlanksPrintQuestionKeepsTheirNumbersUsed)
{
    using Odpowiedz = OdpowiedzWydruku;
    const struct {
        const char *opis;
        QList<Odpowiedz> odpowiedzi;
        int klikniecia;
        Odpowiedz niepotwierdzone;
        qsizetype zadania;
        bool wykorzystane;
        bool nazwane;
    } przypadki[] = {
        {"Nie", {Odpowiedz::Niewydrukowane}, 1, Odpowiedz::BezZmian, 1, false, false},
        {"Anuluj", {Odpowiedz::BezZmian}, 1, Odpowiedz::BezZmian, 1, true, true},
        {"Anuluj, then Drukuj and Tak", {Odpowiedz::BezZmian}, 2, Odpowiedz::Wydrukowane, 1, true, false},
        {"Anuluj, then Drukuj and Nie", {Odpowiedz::BezZmian}, 2, Odpowiedz::Niewydrukowane, 2, true, false},
        {"Anuluj, then Drukuj and Anuluj", {Odpowiedz::BezZmian}, 2, Odpowiedz::BezZmian, 1, true, true},
    };
    const QString zakres = NumerWydruku(1) + QStringLiteral(" - ") + NumerWydruku(10);
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const int pula = DodajPule(1, 30, 0);
        WystawRecepte::OpcjeBlankietow opcje;
        opcje.idPuli = pula;
        DialogDrukuRecept dialog(okno, *fake);
        dialog.odpowiedzi = p.odpowiedzi;
        dialog.klikniecia = p.klikniecia;
        dialog.niepotwierdzone = p.niepotwierdzone;
        okno.DrukujBlankiety(opcje, dialog.Druk());
        ASSERT_EQ(dialog.wydrukowane.size(), p.zadania);
        for (const _ReceptyLista &zadanie : dialog.wydrukowane) {
            ASSERT_EQ(zadanie.Liczba(), 10);
            EXPECT_EQ(zadanie[0].numer, NumerWydruku(1));
        }
        EXPECT_EQ(dialog.pytania.size(), p.klikniecia - 1);
        for (const QString &pytanie : dialog.pytania) {
            EXPECT_TRUE(
                pytanie.startsWith(QStringLiteral("Nie odpowiedziano na pytanie o wydruk recept o numerach ") + zakres))
                << qPrintable(pytanie);
        }
        EXPECT_EQ(dialog.komunikaty,
                  p.nazwane ? QStringList{QStringLiteral("Nie potwierdzono wydruku recept: numery recept ") + zakres
                                          + QStringLiteral(" pozostają wykorzystane.")}
                            : QStringList());
        EXPECT_EQ(NumerB(pula), p.wykorzystane ? NumerWydruku(10) : QString());

        DialogDrukuRecept nastepny(okno, *fake);
        okno.DrukujBlankiety(opcje, nastepny.Druk());
        ASSERT_EQ(nastepny.wydrukowane.size(), 1);
        EXPECT_EQ(nastepny.wydrukowane.first()[0].numer, NumerWydruku(p.wykorzystane ? 11 : 1));
    }
}

TEST_F(WydrukiReceptTest, BlanksWithoutAPoolOrWithoutNumbers)
{
    WystawRecepte::OpcjeBlankietow opcje;
    okno.DrukujBlankiety(opcje, druk.Druk());
    EXPECT_EQ(druk.komunikaty, QStringList{"Wybierz pulę z numerami recept do wydruku!"});
    EXPECT_TRUE(druk.wydruki.isEmpty());
    opcje.idPuli = 77;
    okno.DrukujBlankiety(opcje, druk.Druk());
    EXPECT_TRUE(druk.wydruki.isEmpty());

    const int pula = DodajPule(1, 9, 0);
    opcje.idPuli = pula;
    opcje.bezNumeru = true;
    opcje.liczba = 10;
    okno.DrukujBlankiety(opcje, druk.Druk());
    ASSERT_EQ(druk.wydruki.size(), 1);
    EXPECT_EQ(druk.wydruki.first().recepty.Liczba(), 10);
    EXPECT_EQ(druk.wydruki.first().recepty[9].numer, "");
    EXPECT_EQ(druk.wydruki.first().profil.TYP_PROFILU, 1);
    EXPECT_EQ(NumerB(pula), "");
    EXPECT_EQ(okno.Pule[0].numerB, "");

    // A pool that gives no number at all: the dialog opens empty and nothing changes.
    const int pelna = DodajPule(1, 2, 2);
    druk = DrukFake();
    opcje = WystawRecepte::OpcjeBlankietow();
    opcje.idPuli = pelna;
    okno.DrukujBlankiety(opcje, druk.Druk());
    ASSERT_EQ(druk.wydruki.size(), 1);
    EXPECT_EQ(druk.wydruki.first().recepty.Liczba(), 0);
    EXPECT_EQ(NumerB(pelna), NumerWydruku(2));
}

TEST_F(WydrukiReceptTest, ProfileOfTheBlanks)
{
    struct Przypadek {
        bool swiadczeniodawca, lekarz, bezNumeru;
    };
    for (const Przypadek p :
         {Przypadek{true, true, false}, Przypadek{false, false, true}, Przypadek{false, true, false}}) {
        WystawRecepte::OpcjeBlankietow o;
        o.daneSwiadczeniodawcy = p.swiadczeniodawca;
        o.daneLekarza = p.lekarz;
        o.bezNumeru = p.bezNumeru;
        const _ReceptaWystawcaInfo profil = okno.ProfilBlankietow(o);
        EXPECT_EQ(profil.nazwa1, p.swiadczeniodawca ? "Przychodnia" : "");
        EXPECT_EQ(profil.Pieczatka, p.swiadczeniodawca ? "/dok/pieczatka.jpg" : "");
        EXPECT_EQ(profil.receptaDrukWymiary, "2");
        EXPECT_EQ(profil.receptaDrukZestaw, "Mój");
        EXPECT_EQ(profil.LekarzaNaz, p.lekarz ? "Nowak" : "");
        EXPECT_EQ(profil.LekarzPWZ, p.lekarz ? "1234567" : "");
        EXPECT_EQ(profil.LekarzPokazDane, p.lekarz ? 3 : 1);
        EXPECT_EQ(profil.TYP_PROFILU, p.bezNumeru ? 1 : 0);
    }
}

TEST_F(WydrukiReceptTest, ReprintRefusesOrWarnsAndStoresNothing)
{
    const int a = Zapisz(QStringLiteral("Apap"));
    const int b = Zapisz(QStringLiteral("Ibuprom"), true);
    Lista({a, b});
    okno.DrukujPonownie(-1, druk.Druk());
    okno.DrukujPonownie(0, druk.Druk());
    EXPECT_TRUE(druk.wydruki.isEmpty());
    okno.DrukujPonownie(1, druk.Druk());
    EXPECT_EQ(druk.komunikaty,
              (QStringList{"Żadna recepta nie został wybrana! Zaznacz receptę i wykonaj funkcję ponownie.",
                           "Wybrana recepta nie została jeszcze wydrukowana! Możesz ją wydrukować normalnie.",
                           "Recepta ta została już wydrukowana! Funkcję należy użyć tylko wtedy gdy oryginał recepty "
                           "został zniszczony lub chcesz wydrukować kopię recepty."}));
    ASSERT_EQ(druk.wydruki.size(), 1);
    ASSERT_EQ(druk.wydruki.first().recepty.Liczba(), 1);
    EXPECT_EQ(druk.wydruki.first().recepty[0].idr, b);
    EXPECT_FALSE(druk.wydruki.first().puste);
    EXPECT_FALSE(Wydrukowana(a));
    EXPECT_TRUE(okno.PodsumowanieRecept.isEmpty());
}

// "Drukuj ponownie wybraną receptę" on a prescription whose print nobody confirmed ("?"): while a live
// job of another program holds it, it is refused as "Drukuj" refuses it; once that job's program ended,
// the user is asked, as another program may be printing it, and "Tak" alone prints it. Its take stays.
TEST_F(WydrukiReceptTest, AReprintOfAPrescriptionWhosePrintNobodyConfirmedIsRefusedOrAsked)
{
    const struct {
        const char *opis;
        bool zywy;
        bool tak;
        qsizetype wydruki;
    } przypadki[] = {
        {"a live job", true, true, 0},
        {"a killed job, Nie", false, false, 0},
        {"a killed job, Tak", false, true, 1},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("delete from D_RECEPTA"));
        const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
        TDataModuleFak inny{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
        std::optional<DrukReceptPacjenta> zywy;
        if (p.zywy) {
            zywy.emplace(inny);
            ASSERT_EQ(WartoscRezultatu(zywy->Wczytaj({a})).Liczba(), 1);
            ASSERT_TRUE(zywy->Zajecie().zajmij());
        } else {
            ZajeteWZabitymProgramie({a});
        }
        const int znak = Druk(a);
        Lista({a});
        ASSERT_TRUE(okno.ReceptyPapierowe[0].wydrukNiepotwierdzony);
        druk = DrukFake();
        druk.tak = p.tak;
        okno.DrukujPonownie(0, druk.Druk());
        EXPECT_EQ(druk.wydruki.size(), p.wydruki);
        if (p.zywy) {
            EXPECT_TRUE(druk.pytania.isEmpty());
            EXPECT_EQ(druk.komunikaty,
                      QStringList{QStringLiteral("Nie wydrukowano recepty, którą drukuje teraz inny program:\r\n\r\n")
                                  + NumerWydruku(88)
                                  + QStringLiteral(": Apap\r\n\r\nPoczekaj, aż tamten program zakończy wydruk i "
                                                   "zapyta, czy recepta została wydrukowana poprawnie.")});
        } else {
            EXPECT_TRUE(druk.komunikaty.isEmpty()) << qPrintable(druk.komunikaty.join(QLatin1Char('|')));
            ASSERT_EQ(druk.pytania.size(), 1);
            EXPECT_TRUE(druk.pytania.first().startsWith(QStringLiteral("Nie potwierdzono wydruku recepty:\r\n\r\n")
                                                        + NumerWydruku(88)))
                << qPrintable(druk.pytania.first());
            EXPECT_TRUE(druk.pytania.first().contains(QStringLiteral("może to robić właśnie teraz")));
            EXPECT_TRUE(druk.pytania.first().endsWith(QStringLiteral("Czy mimo to wydrukować ją ponownie?")));
        }
        EXPECT_EQ(Druk(a), znak) << "a reprint writes nothing";
    }
}

TEST_F(WydrukiReceptTest, RecommendationsPrintUntilTheWindowIsClosed)
{
    const int dzis = Zapisz(QStringLiteral("Apap"));
    const int wczoraj = Zapisz(QStringLiteral("Stary"), false, kTerazWydrukow.date().addDays(-1));
    Lista({dzis, wczoraj});
    druk.odpowiedziZalecen = {QStringLiteral("  Pić dużo wody.  "), QStringLiteral("   ")};
    okno.DrukujZalecenia(druk.Druk());
    ASSERT_EQ(druk.tekstyZalecen.size(), 3);
    EXPECT_EQ(druk.tekstyZalecen[0], "Apap\n");
    EXPECT_EQ(druk.tekstyZalecen[1], "  Pić dużo wody.  ");
    EXPECT_EQ(druk.pokazaniaPonowne, (QList<bool>{false, true, true})) << "after a print, as the user left it";
    ASSERT_EQ(druk.wydruki.size(), 2);
    for (const DrukFake::Wydruk &w : druk.wydruki) {
        EXPECT_TRUE(w.bezPytania);
        EXPECT_FALSE(w.puste);
        EXPECT_EQ(w.profil.TYP_PROFILU, 1);
        EXPECT_EQ(w.profil.NIL_POKAZKODY, 0);
        EXPECT_EQ(w.profil.LekarzPokazDane, 2);
        ASSERT_EQ(w.recepty.Liczba(), 1);
        const _ReceptaInfo &r = w.recepty[0];
        EXPECT_EQ(r.typRecepty, "Zalecenia");
        EXPECT_EQ(r.numer, "");
        EXPECT_EQ(r.data, kTerazWydrukow.date());
        EXPECT_EQ(r.uprawnienia, "");
        ASSERT_EQ(r.LiczbaLekow(), 1);
        EXPECT_TRUE(r.Lek(0).receptura);
        EXPECT_EQ(r.Lek(0).nazwa, "");
    }
    EXPECT_EQ(druk.wydruki[0].recepty[0].Lek(0).trescRecptury, "Zalecenia dla pacjenta: \r\n\r\nPić dużo wody.");
    EXPECT_EQ(druk.wydruki[1].recepty[0].Lek(0).trescRecptury, "Zalecenia dla pacjenta: \r\n\r\n");

    druk = DrukFake();
    okno.ReceptyPapierowe.Wyczysc();
    okno.DrukujZalecenia(druk.Druk());
    EXPECT_EQ(druk.tekstyZalecen, QStringList{""});
    EXPECT_TRUE(druk.wydruki.isEmpty());
}

// Two programs opened the print of one patient's two prescriptions; the other program's job went
// out first, and its question is open: this program's job prints nothing and names them. Its "Tak"
// keeps them printed; its "Nie" gives them back, and the next print here takes them.
TEST_F(WydrukiReceptTest, APrescriptionAnotherProgramIsPrintingIsNotPrintedAgain)
{
    const QString odmowa = QStringLiteral("Nic nie wydrukowano. Recepty zmieniły się w bazie danych, odkąd otwarto "
                                          "podgląd wydruku:\r\n\r\n%1: Ibuprom\n\nInny program wydrukował tę receptę "
                                          "lub drukuje ją w międzyczasie.\r\n\r\n%2: Apap\n\nInny program wydrukował "
                                          "tę receptę lub drukuje ją w międzyczasie.\r\n\r\nZamknij podgląd i kliknij "
                                          "ponownie Drukuj: recepty już wydrukowane zostaną pominięte.")
                               .arg(NumerWydruku(181), NumerWydruku(88));
    for (const bool tak : {true, false}) {
        SCOPED_TRACE(tak ? "Tak" : "Nie");
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("delete from D_RECEPTA"));
        const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
        const int b = Zapisz(QStringLiteral("Ibuprom"), false, kTerazWydrukow.date(), NumerWydruku(181));
        Lista({b, a});
        TDataModuleFak inny{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
        DrukReceptPacjenta drugi(inny);
        QStringList komunikatyDrugiego;
        drugi.Komunikat = [&](const QString &t) { komunikatyDrugiego << t; };
        ASSERT_EQ(WartoscRezultatu(drugi.Wczytaj({b, a})).Liczba(), 2);
        const ZajecieWydruku zajecieDrugiego = drugi.Zajecie();

        DialogDrukuRecept dialog(okno, *fake);
        dialog.przedZadaniem = [&] { ASSERT_TRUE(zajecieDrugiego.zajmij()); };
        EXPECT_TRUE(okno.DrukujRecepty(dialog.Druk())) << "the list is read again";
        EXPECT_TRUE(dialog.wydrukowane.isEmpty()) << "nothing printed twice";
        EXPECT_EQ(dialog.komunikaty, QStringList{odmowa});
        EXPECT_TRUE(Wydrukowana(a) && Wydrukowana(b)) << "the other program's take stays";

        if (tak) {
            ASSERT_TRUE(inny.OznaczReceptyWydrukowane(1, {a, b}));
        } else {
            zajecieDrugiego.oddaj();
        }
        EXPECT_TRUE(komunikatyDrugiego.isEmpty()) << qPrintable(komunikatyDrugiego.join(QLatin1Char('|')));
        EXPECT_EQ(Wydrukowana(a) || Wydrukowana(b), tak);

        ASSERT_TRUE(okno.OdswiezRecepty(0, false));
        DialogDrukuRecept ponowny(okno, *fake);
        EXPECT_EQ(okno.DrukujRecepty(ponowny.Druk()), !tak);
        EXPECT_EQ(ponowny.wydrukowane.size(), tak ? 0 : 1);
        EXPECT_TRUE(ponowny.komunikaty.isEmpty()) << qPrintable(ponowny.komunikaty.join(QLatin1Char('|')));
        EXPECT_TRUE(Wydrukowana(a) && Wydrukowana(b));
    }
}

// A prescription another program changed or deleted after the dialog read it refuses the whole
// job, naming it; the other one is left untaken.
TEST_F(WydrukiReceptTest, APrescriptionChangedOrDeletedMeanwhileRefusesTheJob)
{
    struct Przypadek {
        const char *opis;
        const char *sql;
        QString powod;
    };
    const QList<Przypadek> przypadki = {
        {"a drug line changed",
         "update D_LEKI set nazwa='Apap Extra' where id_recepta=?",
         QStringLiteral("Inny program zmienił ten rekord w międzyczasie.")},
        {"the prescription deleted",
         "delete from D_RECEPTA where idr=?",
         QStringLiteral("Inny program usunął ten rekord w międzyczasie.")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("delete from D_RECEPTA"));
        const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
        const int b = Zapisz(QStringLiteral("Ibuprom"), false, kTerazWydrukow.date(), NumerWydruku(181));
        Lista({b, a});
        DialogDrukuRecept dialog(okno, *fake);
        dialog.przedZadaniem = [&] {
            TDataModuleFak inny{gKonfiguracja.Ustawienia};
            ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
            ASSERT_TRUE(inny.WykonajSQL(QString::fromLatin1(p.sql), false, {a}));
        };
        EXPECT_TRUE(okno.DrukujRecepty(dialog.Druk()));
        EXPECT_TRUE(dialog.wydrukowane.isEmpty());
        EXPECT_EQ(dialog.komunikaty,
                  QStringList{QStringLiteral("Nic nie wydrukowano. Recepta zmieniła się w bazie danych, odkąd otwarto "
                                             "podgląd wydruku:\r\n\r\n%1: Apap\n\n%2\r\n\r\nZamknij podgląd i kliknij "
                                             "ponownie Drukuj: recepty już wydrukowane zostaną pominięte.")
                                  .arg(NumerWydruku(88), p.powod)});
        EXPECT_FALSE(Wydrukowana(b)) << "a refused job takes none";
    }
}

// Two programs on one data file: while this program's print question is open, the other deletes one
// of the job's prescriptions, after its own question says a print job holds it. "Tak" here marks the
// other printed and names the deleted one: printed, but deleted by another program.
TEST_F(WydrukiReceptTest, APrescriptionDeletedWhileItsJobIsOpenIsNamedAtTheConfirmation)
{
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    const int b = Zapisz(QStringLiteral("Ibuprom"), false, kTerazWydrukow.date(), NumerWydruku(181));
    Lista({b, a});
    QStringList pytaniaDrugiego;
    DialogDrukuRecept dialog(okno, *fake);
    dialog.wTrakcie = [&] {
        TDataModuleFak inny{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
        WystawRecepte drugie{inny, ustawienia};
        drugie.Pacjent.idp = 1;
        ASSERT_TRUE(Udany(drugie.OdswiezRecepty(0, false)));
        ASSERT_EQ(drugie.ReceptyPapierowe[0].idr, b);
        EXPECT_TRUE(WartoscRezultatu(drugie.UsunRecepte(0, [&](const QString &pytanie) {
            pytaniaDrugiego << pytanie;
            return true;
        })));
    };
    EXPECT_TRUE(okno.DrukujRecepty(dialog.Druk()));
    ASSERT_EQ(dialog.wydrukowane.size(), 1);
    ASSERT_EQ(pytaniaDrugiego.size(), 1);
    EXPECT_TRUE(pytaniaDrugiego.first().startsWith(QStringLiteral("Nie potwierdzono wydruku recepty:")))
        << qPrintable(pytaniaDrugiego.first());
    EXPECT_EQ(dialog.komunikaty,
              QStringList{QStringLiteral("Recepta została wydrukowana, ale inny program usunął ją w międzyczasie z "
                                         "bazy danych:\r\n\r\n")
                          + NumerWydruku(181) + QStringLiteral(": Ibuprom")});
    EXPECT_EQ(Druk(a), 1);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where idr=?"), {b}).toInt(), 0);
}

// Two programs on one data file: while this program's print question is open, the other edits one of
// the job's prescriptions. Its "Edytuj" asks first, saying that a print job holds it ("Nie" opens
// nothing); after "Tak" the dosage is changed and saved. This program's "Tak" then marks the other one
// printed, and names the changed one, given back to print again: its paper shows it as it was.
TEST_F(WydrukiReceptTest, AnEditUnderAPrintJobAsksFirstAndItsConfirmationNamesIt)
{
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    const int b = Zapisz(QStringLiteral("Ibuprom"), false, kTerazWydrukow.date(), NumerWydruku(181));
    Lista({b, a});
    QStringList pytaniaDrugiego;
    int edycje = 0;
    DialogDrukuRecept dialog(okno, *fake);
    dialog.wTrakcie = [&] {
        TDataModuleFak inny{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
        WystawRecepte drugie{inny, ustawienia};
        drugie.Pacjent.idp = 1;
        ASSERT_TRUE(Udany(drugie.OdswiezRecepty(0, false)));
        ASSERT_EQ(drugie.ReceptyPapierowe[0].idr, b);
        WystawRecepte::EdytorRecepty edytor;
        edytor.edytuj =
            [&](_ReceptaInfo &r, bool, const std::optional<QString> &, bool, const DaneRecepty::ZapisRecepty &zapis) {
                ++edycje;
                r.leki[0].Dawakowanie = QStringLiteral("4x1");
                DaneRecepty::ZapisRecepty przechowaj = zapis;
                EXPECT_EQ(WartoscRezultatu(przechowaj.Zapisz(r)), ZmianaWiersza::Zapisana);
                return int(mrOk);
            };
        edytor.komunikat = [](const QString &t) { ADD_FAILURE() << qPrintable(t); };
        edytor.pytanie = [&](const QString &pytanie) {
            pytaniaDrugiego << pytanie;
            return pytaniaDrugiego.size() > 1;
        };
        EXPECT_FALSE(drugie.EdytujRecepte(0, QString(), edytor));
        EXPECT_EQ(edycje, 0) << "Nie opens nothing";
        EXPECT_TRUE(drugie.EdytujRecepte(0, QString(), edytor));
        EXPECT_EQ(edycje, 1);
    };
    EXPECT_TRUE(okno.DrukujRecepty(dialog.Druk()));
    ASSERT_EQ(dialog.wydrukowane.size(), 1);
    const QString pytanie = QStringLiteral("Nie potwierdzono wydruku recepty:\r\n\r\n") + NumerWydruku(181)
                            + QStringLiteral(": Ibuprom\r\n\r\nRecepta jest zaznaczona jako drukowana przez wydruk, "
                                             "którego nie potwierdzono: program, który ją drukuje, może to robić "
                                             "właśnie teraz albo został zamknięty, zanim odpowiedziano na pytanie o "
                                             "wydruk.\r\n\r\nCzy chcesz edytować wybraną receptę?");
    EXPECT_EQ(pytaniaDrugiego, (QStringList{pytanie, pytanie}));
    EXPECT_EQ(dialog.komunikaty,
              QStringList{QStringLiteral("Recepta została wydrukowana, ale inny program zmienił ją w międzyczasie w "
                                         "bazie danych:\r\n\r\n")
                          + NumerWydruku(181)
                          + QStringLiteral(": Ibuprom\r\n\r\nWydruk pokazuje receptę sprzed zmiany, więc nie "
                                           "zaznaczono jej jako wydrukowanej: zniszcz wydruk i wydrukuj receptę "
                                           "ponownie.")});
    EXPECT_EQ(Druk(a), 1);
    EXPECT_EQ(Druk(b), 0) << "given back, to print again";
    EXPECT_EQ(jednaWartosc(QStringLiteral("select Dawakowanie from D_LEKI where id_recepta=?"), {b}).toString(),
              QStringLiteral("4x1"));
}

// Two takes nobody confirmed: one of a print job whose program lives (at its question), one of a
// program killed there. "Drukuj" here names the live one as printed by another program now and leaves
// it, neither asked about nor printed; it asks only about the killed one's, whose "Nie" gives it back
// to print with the others.
TEST_F(WydrukiReceptTest, ALiveJobsTakeIsRefusedWhileAKilledOnesIsAskedAbout)
{
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    const int b = Zapisz(QStringLiteral("Ibuprom"), false, kTerazWydrukow.date(), NumerWydruku(181));
    const int c = Zapisz(QStringLiteral("Nowy"), false, kTerazWydrukow.date(), NumerWydruku(200));
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
    DrukReceptPacjenta zywy(inny);
    ASSERT_EQ(WartoscRezultatu(zywy.Wczytaj({a})).Liczba(), 1);
    ASSERT_TRUE(zywy.Zajecie().zajmij());
    const int znak = Druk(a);
    ZajeteWZabitymProgramie({b});
    ASSERT_TRUE(Udany(okno.OdswiezRecepty(0, false)));

    DialogDrukuRecept dialog(okno, *fake);
    dialog.niepotwierdzone = DrukReceptPacjenta::Odpowiedz::Niewydrukowane;
    EXPECT_TRUE(okno.DrukujRecepty(dialog.Druk()));
    ASSERT_EQ(dialog.pytania.size(), 1);
    EXPECT_TRUE(dialog.pytania.first().startsWith(QStringLiteral("Nie potwierdzono wydruku recepty:\r\n\r\n")
                                                  + NumerWydruku(181) + QStringLiteral(": Ibuprom\r\n\r\n")))
        << qPrintable(dialog.pytania.first());
    EXPECT_EQ(dialog.komunikaty,
              QStringList{QStringLiteral("Nie wydrukowano recepty, którą drukuje teraz inny program:\r\n\r\n")
                          + NumerWydruku(88)
                          + QStringLiteral(": Apap\r\n\r\nPoczekaj, aż tamten program zakończy wydruk i zapyta, czy "
                                           "recepta została wydrukowana poprawnie.")});
    ASSERT_EQ(dialog.wydrukowane.size(), 1);
    QStringList numery;
    for (const _ReceptaInfo &r : dialog.wydrukowane.first().recepty) {
        numery << r.numer;
    }
    EXPECT_EQ(numery, (QStringList{NumerWydruku(200), NumerWydruku(181)}));
    EXPECT_EQ(Druk(a), znak) << "the live job's take stays";
    EXPECT_EQ(Druk(b), 1);
    EXPECT_EQ(Druk(c), 1);
}

// A take whose job's lock cannot be tested (here a folder stands under its name) may be a live job's: "Drukuj" and
// "Drukuj ponownie" refuse it, naming it with why, and never ask about it as an ended job's. Its take stays.
TEST_F(WydrukiReceptTest, ATakeWhoseLockCannotBeTestedIsRefusedAsALiveJobs)
{
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
    DrukReceptPacjenta zywy(inny);
    ASSERT_EQ(WartoscRezultatu(zywy.Wczytaj({a})).Liczba(), 1);
    ASSERT_TRUE(zywy.Zajecie().zajmij());
    const int znak = Druk(a);
    const QString nazwa = QStringLiteral("wydruk-%1").arg(znak);
    const QString blokada = BlokadaPrzyBazie::Sciezka(*modul, nazwa);
    ASSERT_TRUE(QFile::remove(blokada));
    ASSERT_TRUE(QDir().mkdir(blokada));
    const QString powod = BlokadaPrzyBazie::Sprawdz(*modul, nazwa).powod;
    ASSERT_FALSE(powod.isEmpty());
    const QStringList odmowa{QStringLiteral("Nie wydrukowano recepty, o której nie wiadomo, czy nie drukuje jej teraz "
                                            "inny program - nie można sprawdzić blokady jego wydruku:\r\n\r\n")
                             + NumerWydruku(88) + QStringLiteral(": Apap\r\n\r\n") + powod};
    ASSERT_TRUE(Udany(okno.OdswiezRecepty(0, false)));

    ObaDrukiOdmawiaja(odmowa);
    EXPECT_EQ(Druk(a), znak) << "the take stays";
    ASSERT_TRUE(QDir().rmdir(blokada));
}

// A take whose job ended and removed its lock's file is asked about only under that lock, made again: where it cannot
// be made (here the system refuses every record lock, which a test of a missing file never takes), "Drukuj" and
// "Drukuj ponownie" refuse the take with why, as one nobody can tell is not a live job's, and never ask about it, so
// no third program answers it meanwhile. Its take stays.
TEST_F(WydrukiReceptTest, ATakeWhoseLockCannotBeMadeAgainIsRefusedWithWhyAndNeverAskedAbout)
{
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    ZajeteWZabitymProgramie({a});
    const int znak = Druk(a);
    const QString blokada = BlokadaPrzyBazie::Sciezka(*modul, QStringLiteral("wydruk-%1").arg(znak));
    ASSERT_FALSE(QFile::exists(blokada)) << "the job removed its lock's file";
    const QStringList odmowa{
        QStringLiteral("Nie wydrukowano recepty, o której nie wiadomo, czy nie drukuje jej teraz inny program - nie "
                       "można sprawdzić blokady jego wydruku:\r\n\r\n")
        + NumerWydruku(88) + QStringLiteral(": Apap\r\n\r\n")
        + ZPowodem(ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!").arg(QDir::toNativeSeparators(blokada)),
                            BladSystemu::opis(ENOLCK)),
                   BlokadaPrzyBazie::kSprobujPonownie)};
    ASSERT_TRUE(Udany(okno.OdswiezRecepty(0, false)));
    const KrokPrzedBlokadaRekordu odmowaSystemu(QString(), {}, ENOLCK, -1);

    ObaDrukiOdmawiaja(odmowa);
    EXPECT_EQ(Druk(a), znak) << "the take stays";
    EXPECT_FALSE(QFile::exists(blokada));
}

// The question's take over of an ended job's lock that fails for a while (a signal interrupts every lock call, the
// system refuses them to avoid a deadlock, or another program's sweep holds the file's removal byte and stands still)
// is refused with why and to try again in a moment: never as a name whose file kept going or being replaced, and never
// asked about. The take stays.
TEST_F(WydrukiReceptTest, AQuestionsTakeOverThatFailsForAWhileSaysWhyAndToTryAgain)
{
    const struct {
        const char *nazwa;
        int blad; // every record lock fails with it; 0: a sweep holds the removal byte of the job's file left
        QString powod;
    } przypadki[] = {
        {"a signal interrupts every call", EINTR, BladSystemu::opis(EINTR)},
        {"the system refuses to avoid a deadlock", EDEADLK, BladSystemu::opis(EDEADLK)},
        {"another program's sweep holds the removal byte", 0, FlockPliku::kUsuwanyPrzezInny},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
        ZajeteWZabitymProgramie({a});
        const int znak = Druk(a);
        const QString blokada = BlokadaPrzyBazie::Sciezka(*modul, QStringLiteral("wydruk-%1").arg(znak));
        std::optional<KrokPrzedBlokadaRekordu> odmowaSystemu;
        int usuwanie = -1;
        if (p.blad != 0) {
            odmowaSystemu.emplace(QString(), nullptr, p.blad, -1);
        } else {
            // The killed job's file, free, and the sweep's byte on it.
            ASSERT_TRUE(TestSupport::writeAll(blokada, QByteArray()));
            usuwanie = ::open(QFile::encodeName(blokada).constData(), O_RDWR | O_CLOEXEC);
            ASSERT_EQ(TestSupport::ZablokujBajty(usuwanie, 1, 1), 0);
        }
        ASSERT_TRUE(Udany(okno.OdswiezRecepty(0, false)));

        ObaDrukiOdmawiaja(
            {QStringLiteral("Nie wydrukowano recepty, o której nie wiadomo, czy nie drukuje jej teraz inny program - "
                            "nie można sprawdzić blokady jego wydruku:\r\n\r\n")
             + NumerWydruku(88) + QStringLiteral(": Apap\r\n\r\n")
             + ZPowodem(
                 ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!").arg(QDir::toNativeSeparators(blokada)),
                          p.powod),
                 BlokadaPrzyBazie::kSprobujPonownie)});
        EXPECT_EQ(Druk(a), znak) << "the take stays";
        odmowaSystemu.reset();
        if (usuwanie >= 0)
            ::close(usuwanie);
        QFile::remove(blokada);
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("delete from D_RECEPTA where idr=?"), false, {a}));
    }
}

// "Usuń receptę" on a prescription a print job took and nobody confirmed asks so first, naming it
// and saying that its program may print it now or was closed; "Nie" keeps it, "Tak" deletes it. A
// print job that takes a prescription after the plain question was asked is asked about again.
TEST_F(WydrukiReceptTest, DeletingAPrescriptionAPrintJobTookAsksSoFirst)
{
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    const int b = Zapisz(QStringLiteral("Ibuprom"), false, kTerazWydrukow.date(), NumerWydruku(181));
    const QString zwykle = QStringLiteral("Czy chcesz usunąć wybraną receptę?");
    const auto pytanieOZajetej = [](qint64 numer, const char *lek) {
        return QStringLiteral("Nie potwierdzono wydruku recepty:\r\n\r\n") + NumerWydruku(numer) + QStringLiteral(": ")
               + QString::fromLatin1(lek)
               + QStringLiteral("\r\n\r\nRecepta jest zaznaczona jako drukowana przez wydruk, którego nie "
                                "potwierdzono: program, który ją drukuje, może to robić właśnie teraz albo został "
                                "zamknięty, zanim odpowiedziano na pytanie o wydruk.\r\n\r\nCzy chcesz usunąć "
                                "wybraną receptę?");
    };
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
    DrukReceptPacjenta drugi(inny);
    ASSERT_EQ(WartoscRezultatu(drugi.Wczytaj({a})).Liczba(), 1);
    ASSERT_TRUE(drugi.Zajecie().zajmij());
    Lista({b, a});

    QStringList pytania;
    EXPECT_FALSE(WartoscRezultatu(okno.UsunRecepte(1, [&](const QString &p) {
        pytania << p;
        return false;
    })));
    EXPECT_EQ(pytania, QStringList{pytanieOZajetej(88, "Apap")});
    EXPECT_GE(Druk(a), 2) << "kept, still taken";

    // The other program's job takes b while the plain question about it is open.
    pytania.clear();
    DrukReceptPacjenta trzeci(inny);
    ASSERT_EQ(WartoscRezultatu(trzeci.Wczytaj({b})).Liczba(), 1);
    EXPECT_FALSE(WartoscRezultatu(okno.UsunRecepte(0, [&](const QString &p) {
        pytania << p;
        if (pytania.size() == 1) {
            EXPECT_TRUE(trzeci.Zajecie().zajmij());
        }
        return pytania.size() == 1;
    })));
    EXPECT_EQ(pytania, (QStringList{zwykle, pytanieOZajetej(181, "Ibuprom")}));
    EXPECT_GE(Druk(b), 2) << "a take after the question is not deleted unasked";

    EXPECT_TRUE(WartoscRezultatu(okno.UsunRecepte(1, [](const QString &) { return true; })));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where idr=?"), {a}).toInt(), 0);
}

// A program killed while its print question was open left its job's prescriptions taken. The list
// reads them as a print nobody confirmed, "Drukuj" is there for them, and it names them in its
// question, saying that their program may print them now or was closed. "Anuluj" leaves them and
// prints the others only; "Tak" marks them printed; "Nie" gives them back, and they print with the
// others. Nothing of them prints without that answer.
TEST_F(WydrukiReceptTest, ATakeNobodyConfirmedIsNamedAndPrintsOnlyWhenGivenBack)
{
    using Odpowiedz = DrukReceptPacjenta::Odpowiedz;
    const struct {
        const char *opis;
        Odpowiedz odpowiedz;
        QStringList wydrukowane; // numbers of the job, in list order
        bool potemNiepotwierdzone;
    } przypadki[] = {
        {"Anuluj", Odpowiedz::BezZmian, {NumerWydruku(200)}, true},
        {"Tak", Odpowiedz::Wydrukowane, {NumerWydruku(200)}, false},
        {"Nie", Odpowiedz::Niewydrukowane, {NumerWydruku(200), NumerWydruku(181), NumerWydruku(88)}, false},
    };
    const QString pytanie =
        QStringLiteral("Nie potwierdzono wydruku recept:\r\n\r\n") + NumerWydruku(181) + QStringLiteral(": Ibuprom\r\n")
        + NumerWydruku(88)
        + QStringLiteral(": Apap\r\n\r\nRecepty są zaznaczone jako drukowane przez wydruk, którego nie "
                         "potwierdzono: program, który je drukuje, może to robić właśnie teraz albo został zamknięty, "
                         "zanim odpowiedziano na pytanie o wydruk.\r\n\r\nSprawdź, czy recepty zostały wydrukowane. "
                         "Czy wszystkie zostały wydrukowane poprawnie?\r\n\r\nTak - recepty zostaną zaznaczone jako "
                         "wydrukowane.\r\nNie - recepty zostaną odblokowane, aby można je było wydrukować.\r\nAnuluj "
                         "- recepty pozostaną zaznaczone jako drukowane i nie zostaną wydrukowane.");
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("delete from D_RECEPTA"));
        const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
        const int b = Zapisz(QStringLiteral("Ibuprom"), false, kTerazWydrukow.date(), NumerWydruku(181));
        ZajeteWZabitymProgramie({a, b});
        ASSERT_TRUE(Udany(okno.OdswiezRecepty(0, true))) << "the cyclic or unprinted ones show them too";
        ASSERT_EQ(okno.ModelRecept.rowCount(), 2);
        EXPECT_EQ(okno.ModelRecept.index(0, 3).data().toString(), QStringLiteral("?"));
        EXPECT_EQ(okno.ModelRecept.index(0, 3).data(Qt::ToolTipRole).toString(),
                  QStringLiteral("Recepta jest zaznaczona jako drukowana przez wydruk, którego nie potwierdzono: "
                                 "program, który ją drukuje, może to robić właśnie teraz albo został zamknięty, zanim "
                                 "odpowiedziano na pytanie o wydruk. Kliknij Drukuj, aby zaznaczyć ją jako "
                                 "wydrukowaną albo ją odblokować."));
        EXPECT_FALSE(okno.ModelRecept.index(0, 2).data(Qt::ToolTipRole).isValid());
        EXPECT_EQ(okno.TekstPrzyciskuDrukuj(), QStringLiteral("&Drukuj (0)"));
        EXPECT_TRUE(okno.DrukujWlaczony());

        const int c = Zapisz(QStringLiteral("Nowy"), false, kTerazWydrukow.date(), NumerWydruku(200));
        ASSERT_TRUE(Udany(okno.OdswiezRecepty(0, false)));
        DialogDrukuRecept dialog(okno, *fake);
        dialog.niepotwierdzone = p.odpowiedz;
        EXPECT_TRUE(okno.DrukujRecepty(dialog.Druk()));
        EXPECT_EQ(dialog.pytania, QStringList{pytanie});
        EXPECT_TRUE(dialog.komunikaty.isEmpty()) << qPrintable(dialog.komunikaty.join(QLatin1Char('|')));
        ASSERT_EQ(dialog.wydrukowane.size(), 1);
        QStringList numery;
        for (const _ReceptaInfo &r : dialog.wydrukowane.first().recepty) {
            numery << r.numer;
        }
        EXPECT_EQ(numery, p.wydrukowane);
        EXPECT_EQ(Druk(c), 1);
        for (const int idr : {a, b}) {
            EXPECT_EQ(Druk(idr) >= 2, p.potemNiepotwierdzone) << Druk(idr);
            EXPECT_NE(Druk(idr), 0);
        }
        ASSERT_TRUE(Udany(okno.OdswiezRecepty(0, false)));
        EXPECT_EQ(okno.DrukujWlaczony(), p.potemNiepotwierdzone);
    }
}

// "Anuluj" (or closing) at the question after a job decides nothing: the prescriptions stay taken,
// and while the dialog is open its run lives, so another program's "Drukuj" names them as printed by
// another program and neither asks nor prints. The dialog's next "Drukuj" asks about its own take
// first: "Tak" confirms the earlier job, "Nie" gives them back and prints them again, "Anuluj" prints
// nothing. Left so when the dialog closes, they are asked about at another program's "Drukuj".
TEST_F(WydrukiReceptTest, AnUndecidedPrintQuestionKeepsTheTakeAndTheNextPrintAsksFirst)
{
    using Odpowiedz = DrukReceptPacjenta::Odpowiedz;
    const struct {
        const char *opis;
        Odpowiedz odpowiedz;
        qsizetype zadania;
        bool potwierdzone;
    } przypadki[] = {
        {"Anuluj", Odpowiedz::BezZmian, 1, false},
        {"Tak", Odpowiedz::Wydrukowane, 1, true},
        {"Nie", Odpowiedz::Niewydrukowane, 2, true},
    };
    const QString lista =
        NumerWydruku(181) + QStringLiteral(": Ibuprom\r\n") + NumerWydruku(88) + QStringLiteral(": Apap");
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("delete from D_RECEPTA"));
        const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
        const int b = Zapisz(QStringLiteral("Ibuprom"), false, kTerazWydrukow.date(), NumerWydruku(181));
        Lista({b, a});
        TDataModuleFak inny{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
        WystawRecepte drugie{inny, ustawienia};
        drugie.Pacjent.idp = 1;

        DialogDrukuRecept dialog(okno, *fake);
        dialog.odpowiedzi = {OdpowiedzWydruku::BezZmian};
        dialog.klikniecia = 2;
        dialog.niepotwierdzone = p.odpowiedz;
        int otwarte = 0;
        dialog.poKliknieciu = [&] {
            if (++otwarte > 1) {
                return;
            }
            EXPECT_GE(Druk(a), 2);
            EXPECT_GE(Druk(b), 2);
            ASSERT_TRUE(Udany(drugie.OdswiezRecepty(0, false)));
            DialogDrukuRecept innyDialog(drugie, *fake);
            EXPECT_FALSE(drugie.DrukujRecepty(innyDialog.Druk())) << "nothing changed";
            EXPECT_TRUE(innyDialog.pytania.isEmpty()) << qPrintable(innyDialog.pytania.join(QLatin1Char('|')));
            EXPECT_TRUE(innyDialog.wydrukowane.isEmpty());
            EXPECT_EQ(innyDialog.komunikaty,
                      QStringList{QStringLiteral("Nie wydrukowano recept, które drukuje teraz inny program:\r\n\r\n")
                                  + lista
                                  + QStringLiteral("\r\n\r\nPoczekaj, aż tamten program zakończy wydruk i zapyta, czy "
                                                   "recepty zostały wydrukowane poprawnie.")});
        };
        EXPECT_TRUE(okno.DrukujRecepty(dialog.Druk())) << "the list is read again";
        EXPECT_EQ(dialog.wydrukowane.size(), p.zadania);
        ASSERT_EQ(dialog.pytania.size(), 1);
        EXPECT_TRUE(dialog.pytania.first().startsWith(
            QStringLiteral("Nie odpowiedziano na pytanie o wydruk recept:\r\n\r\n") + lista
            + QStringLiteral("\r\n\r\nSprawdź, czy recepty zostały wydrukowane.")))
            << qPrintable(dialog.pytania.first());
        EXPECT_TRUE(dialog.komunikaty.isEmpty()) << qPrintable(dialog.komunikaty.join(QLatin1Char('|')));
        for (const int idr : {a, b}) {
            EXPECT_EQ(Druk(idr) == 1, p.potwierdzone) << Druk(idr);
            EXPECT_NE(Druk(idr), 0);
        }
        if (p.potwierdzone) {
            continue;
        }
        // The dialog closed: its run ended and let go of its lock.
        ASSERT_TRUE(Udany(drugie.OdswiezRecepty(0, false)));
        DialogDrukuRecept innyDialog(drugie, *fake);
        EXPECT_FALSE(drugie.DrukujRecepty(innyDialog.Druk())) << "its Anuluj changes nothing";
        ASSERT_EQ(innyDialog.pytania.size(), 1);
        EXPECT_TRUE(
            innyDialog.pytania.first().startsWith(QStringLiteral("Nie potwierdzono wydruku recept:\r\n\r\n") + lista))
            << qPrintable(innyDialog.pytania.first());
        EXPECT_TRUE(innyDialog.komunikaty.isEmpty()) << qPrintable(innyDialog.komunikaty.join(QLatin1Char('|')));
        EXPECT_TRUE(innyDialog.wydrukowane.isEmpty());
    }
}

// One data file, opened by one program through a link in another folder and by the other through its
// own path: either way round, the other program finds the live job's lock and names its prescription
// as printed by another program, neither asking about it nor printing it.
TEST_F(WydrukiReceptTest, ALiveJobIsSeenWhicheverPathOpenedTheDataFile)
{
    QTemporaryDir inne;
    ASSERT_TRUE(inne.isValid());
    const QString link = inne.filePath(QStringLiteral("przychodnia.rec"));
    ASSERT_TRUE(QFile::link(plik, link));
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    for (const bool drukujePrzezLink : {true, false}) {
        SCOPED_TRACE(drukujePrzezLink ? "the job through the link" : "the job through the file's own path");
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("update D_RECEPTA set druk=0"));
        TDataModuleFak drukujacy{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(drukujacy.PolaczBaze(drukujePrzezLink ? link : plik, TDataModuleFak::DomyslneHasloBazy()));
        TDataModuleFak sprawdzajacy{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(sprawdzajacy.PolaczBaze(drukujePrzezLink ? plik : link, TDataModuleFak::DomyslneHasloBazy()));
        DrukReceptPacjenta zywy(drukujacy);
        ASSERT_EQ(WartoscRezultatu(zywy.Wczytaj({a})).Liczba(), 1);
        ASSERT_TRUE(zywy.Zajecie().zajmij());
        const int znak = Druk(a);

        DrukReceptPacjenta drugi(sprawdzajacy);
        QStringList komunikaty;
        QStringList pytania;
        drugi.Komunikat = [&](const QString &t) { komunikaty << t; };
        drugi.Pytanie = [&](const QString &t) {
            pytania << t;
            return DrukReceptPacjenta::Odpowiedz::Niewydrukowane;
        };
        EXPECT_TRUE(WartoscRezultatu(drugi.Niepotwierdzone({a})).isEmpty());
        EXPECT_TRUE(pytania.isEmpty()) << qPrintable(pytania.join(QLatin1Char('|')));
        ASSERT_EQ(komunikaty.size(), 1);
        EXPECT_TRUE(komunikaty.first().startsWith(
            QStringLiteral("Nie wydrukowano recepty, którą drukuje teraz inny program:\r\n\r\n") + NumerWydruku(88)))
            << qPrintable(komunikaty.first());
        EXPECT_EQ(Druk(a), znak) << "the live job's take stays";
    }
}

// The print job's lock is held at the instant its take is written, so no other program ever reads
// the take while its lock is free.
TEST_F(WydrukiReceptTest, AJobsLockIsHeldWhenItsTakeIsWritten)
{
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    struct Podglad {
        QDir folder;
        QStringList przyZapisie; // at each write of a prescription: its lock files and whether each is held
    } podglad{QFileInfo(plik).dir(), {}};
    const auto przyZapisie = [](void *dane, int, const char *, const char *tabela, sqlite3_int64) {
        auto *p = static_cast<Podglad *>(dane);
        if (QString::fromUtf8(tabela).compare(QStringLiteral("D_RECEPTA"), Qt::CaseInsensitive) != 0) {
            return;
        }
        QStringList blokady;
        for (const QString &nazwa :
             p->folder.entryList({QStringLiteral(".dane.rec.wydruk-*.lock")}, QDir::Files | QDir::Hidden)) {
            const Rezultat<FlockPliku::Zajecie> z = FlockPliku::Zajmij(p->folder.filePath(nazwa), {.rekordowa = true});
            const bool trzymana = z && z->stan == FlockPliku::Stan::Zajety;
            if (z && z->stan == FlockPliku::Stan::Wziety) {
                ::close(z->plik);
            }
            blokady << (trzymana ? QStringLiteral("trzymana") : QStringLiteral("wolna"));
        }
        p->przyZapisie << blokady.join(QLatin1Char(','));
    };
    DrukReceptPacjenta wydruk(*modul);
    ASSERT_EQ(WartoscRezultatu(wydruk.Wczytaj({a})).Liczba(), 1);
    sqlite3_update_hook(modul->ADOBaza.uchwyt(), przyZapisie, &podglad);
    const Rezultat<ZajecieWydruku::Wynik> zajete = wydruk.Zajecie().zajmij();
    sqlite3_update_hook(modul->ADOBaza.uchwyt(), nullptr, nullptr);
    ASSERT_TRUE(zajete);
    EXPECT_EQ(*zajete, ZajecieWydruku::Wynik::Drukuj);
    EXPECT_GE(Druk(a), 2);
    EXPECT_EQ(podglad.przyZapisie, QStringList{QStringLiteral("trzymana")});
}

// Every account that reads the data file tests a job's lock, and every one that may write it takes the lock over for
// writing, seen by every test: under the program's private umask its file still takes the data file's read and write
// bits.
TEST_F(WydrukiReceptTest, AJobsLockCanBeTestedByEveryAccountThatReadsTheDataFile)
{
    const TestSupport::Umaska umaska(077);
    ASSERT_TRUE(
        QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    DrukReceptPacjenta wydruk(*modul);
    ASSERT_EQ(WartoscRezultatu(wydruk.Wczytaj({a})).Liczba(), 1);
    ASSERT_TRUE(wydruk.Zajecie().zajmij());
    const QDir folder = QFileInfo(plik).dir();
    const QStringList blokady =
        folder.entryList({QStringLiteral(".dane.rec.wydruk-*.lock")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(blokady.size(), 1);
    EXPECT_EQ(QFile::permissions(folder.filePath(blokady[0]))
                  & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                     | QFile::WriteOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

// A job whose lock beside the data file cannot be taken prints nothing and says why: another program
// would take its take for an ended program's, and its "Tak" would mark printed what this job's printer
// may never print. The dialog's next "Drukuj" tries the lock again.
TEST_F(WydrukiReceptTest, AJobWhoseLockCannotBeTakenPrintsNothingAndSaysWhy)
{
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    Lista({a});
    // The data file now lies under a name that leaves no room for a lock's name beside it, reached through a link
    // under the name it was opened by.
    const QString dlugi = QFileInfo(plik).dir().filePath(QString(240, u'd') + QStringLiteral(".rec"));
    ASSERT_TRUE(QFile::rename(plik, dlugi));
    ASSERT_TRUE(QFile::link(dlugi, plik));
    DialogDrukuRecept dialog(okno, *fake);
    dialog.klikniecia = 2;
    dialog.poKliknieciu = [&] {
        EXPECT_TRUE(fake->zadania.isEmpty());
        EXPECT_EQ(Druk(a), 0) << "nothing taken";
        EXPECT_TRUE(QFile::remove(plik));
        EXPECT_TRUE(QFile::rename(dlugi, plik));
    };
    EXPECT_TRUE(okno.DrukujRecepty(dialog.Druk()));
    ASSERT_EQ(dialog.komunikaty.size(), 1);
    EXPECT_TRUE(dialog.komunikaty.first().startsWith(
        QStringLiteral("Nic nie wydrukowano. Nie udało się założyć blokady wydruku obok pliku bazy danych, po której "
                       "inne programy poznają, że te recepty są właśnie drukowane:\r\n\r\n")
        + NumerWydruku(88) + QStringLiteral(": Apap\r\n")))
        << qPrintable(dialog.komunikaty.first());
    EXPECT_TRUE(dialog.komunikaty.first().contains(QStringLiteral("Nie można zablokować pliku [")))
        << qPrintable(dialog.komunikaty.first());
    EXPECT_EQ(dialog.wydrukowane.size(), 1) << "the second Drukuj took the lock";
    EXPECT_EQ(Druk(a), 1);
}

// A job that finds the lock's name of every mark it tries taken (here another job's file stands under each before the
// job's lock call) tries a bounded number of marks and prints nothing: it never goes on without its lock. Its refusal
// names the last lock file and why, as a send's refusal for its own lock does, and no database failure, as no query
// failed. The dialog's next "Drukuj" takes the lock.
TEST_F(WydrukiReceptTest, AJobWhoseEveryLockNameIsTakenPrintsNothingAndNamesOnlyTheLockFile)
{
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    Lista({a});
    const QDir folder = QFileInfo(plik).dir();
    QStringList zajete;
    // Far more times than a job tries marks: one that never gave up would take a lock in the end.
    std::optional<KrokPrzedBlokadaRekordu> inneZadania(
        std::in_place,
        QString(),
        [&] {
            for (const QString &tymczasowa :
                 folder.entryList({QStringLiteral("..dane.rec.wydruk-*.lock.*")}, QDir::Files | QDir::Hidden)) {
                const QString nazwa = folder.filePath(tymczasowa.sliced(1).section(QLatin1Char('.'), 0, -2));
                if (!QFileInfo::exists(nazwa) && TestSupport::writeAll(nazwa, QByteArray()))
                    zajete << nazwa;
            }
        },
        0,
        1000);
    DialogDrukuRecept dialog(okno, *fake);
    dialog.klikniecia = 2;
    dialog.poKliknieciu = [&] {
        EXPECT_TRUE(fake->zadania.isEmpty());
        EXPECT_EQ(Druk(a), 0) << "nothing taken";
        inneZadania.reset();
    };
    EXPECT_TRUE(okno.DrukujRecepty(dialog.Druk()));
    ASSERT_EQ(dialog.komunikaty.size(), 1);
    ASSERT_FALSE(zajete.isEmpty());
    EXPECT_EQ(
        dialog.komunikaty.first().toStdString(),
        ZPowodem(
            QStringLiteral("Nic nie wydrukowano. Nie udało się założyć blokady wydruku obok pliku bazy "
                           "danych, po której inne programy poznają, że te recepty są właśnie drukowane:"
                           "\r\n\r\n")
                + NumerWydruku(88) + QStringLiteral(": Apap\r\n"),
            ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!").arg(QDir::toNativeSeparators(zajete.last())),
                     BladSystemu::opis(EEXIST)))
            .toStdString());
    EXPECT_EQ(dialog.wydrukowane.size(), 1) << "the second Drukuj took the lock";
    EXPECT_EQ(Druk(a), 1);
}

// A lock call the system keeps refusing ends (here every record lock comes back as held by another): "Drukuj" prints
// nothing and says why, leaving no lock file beside the data file, and the dialog's next "Drukuj" takes the lock.
TEST_F(WydrukiReceptTest, AJobWhoseLockTheSystemKeepsRefusingPrintsNothingAndSaysWhy)
{
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    Lista({a});
    const QDir folder = QFileInfo(plik).dir();
    std::optional<KrokPrzedBlokadaRekordu> odmowa(std::in_place, QString(), nullptr, EAGAIN, -1);
    DialogDrukuRecept dialog(okno, *fake);
    dialog.klikniecia = 2;
    dialog.poKliknieciu = [&] {
        EXPECT_TRUE(fake->zadania.isEmpty());
        EXPECT_EQ(Druk(a), 0) << "nothing taken";
        EXPECT_EQ(folder.entryList({QStringLiteral("*.lock*")}, QDir::Files | QDir::Hidden), QStringList());
        odmowa.reset();
    };
    EXPECT_TRUE(okno.DrukujRecepty(dialog.Druk()));
    ASSERT_EQ(dialog.komunikaty.size(), 1);
    EXPECT_TRUE(dialog.komunikaty.first().startsWith(
        QStringLiteral("Nic nie wydrukowano. Nie udało się założyć blokady wydruku obok pliku bazy danych")))
        << qPrintable(dialog.komunikaty.first());
    EXPECT_TRUE(dialog.komunikaty.first().endsWith(BladSystemu::opis(EAGAIN))) << qPrintable(dialog.komunikaty.first());
    EXPECT_EQ(dialog.wydrukowane.size(), 1) << "the second Drukuj took the lock";
    EXPECT_EQ(Druk(a), 1);
}

// "Drukuj" removes the lock file a job killed between its lock and its take left: nobody holds it and
// no prescription carries its mark. A live job's lock, the lock of a take nobody confirmed (its
// question comes at the "Drukuj" that finds the take) and another data file's locks stay.
TEST_F(WydrukiReceptTest, PrintRemovesALockFileOfAJobKilledBeforeItsTake)
{
    const QDir folder = QFileInfo(plik).dir();
    const QString porzucona = folder.filePath(QStringLiteral(".dane.rec.wydruk-12345.lock"));
    const QString zywa = folder.filePath(QStringLiteral(".dane.rec.wydruk-777.lock"));
    const QString zajecia = folder.filePath(QStringLiteral(".dane.rec.wydruk-999.lock"));
    const QString innejBazy = folder.filePath(QStringLiteral(".inne.rec.wydruk-12345.lock"));
    for (const QString &sciezka : {porzucona, zajecia, innejBazy}) {
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    BlokadaPrzyBazie trzymana(*modul);
    ASSERT_TRUE(WartoscRezultatu(trzymana.Utworz(QStringLiteral("wydruk-777"))));
    const int a = Zapisz(QStringLiteral("Apap"), false, kTerazWydrukow.date(), NumerWydruku(88));
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("update D_RECEPTA set druk=999 where idr=?"), false, {a}));

    DrukReceptPacjenta wydruk(*modul);
    EXPECT_TRUE(WartoscRezultatu(wydruk.Niepotwierdzone({})).isEmpty());
    EXPECT_FALSE(QFile::exists(porzucona));
    for (const QString &sciezka : {zywa, zajecia, innejBazy}) {
        EXPECT_TRUE(QFile::exists(sciezka)) << qPrintable(sciezka);
    }
    EXPECT_EQ(Druk(a), 999);
}

} // namespace
