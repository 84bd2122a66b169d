/*
 * Keeps the prescription window's state and logic apart from its widgets: the issuer profile with
 * its number pools, the patient, the paper prescriptions, the e-prescription and e-referral grids,
 * and the data and reply summary of a remote start. Dialogs, editors and printing are reached
 * through callback bundles (Interakcja, EdytorRecepty, Drukowanie) given by the caller. A remote
 * start sets its arguments with UstawStartZdalny before WczytajProfilIPacjenta reads them; the
 * lists are then refreshed for that profile and patient. Saving, copying, deleting and printing
 * reread the stored rows, pools or print claims before acting, so another program's change is met
 * rather than overwritten.
 */
#include "issuing/WystawRecepte.h"

#include "common/Clock.h"
#include "common/NameValueList.h"
#include "common/PlikiWymiany.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/ListyEDokumentowWBazie.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/PacjentIstniejeWBazie.h"
#include "data/ProfilDokumentu.h"
#include "data/ProfilePuleWBazie.h"
#include "data/ReceptyWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Walidatory.h"
#include "issuing/OdpowiedzZdalna.h"
#include "issuing/WynikModalny.h"
#include "issuing/ZajecieBlankietow.h"
#include "issuing/eWUS.h"
#include "printouts/DrukRecepty.h"
#include "printouts/FormularzRecepty.h"
#include "registers/UstawieniaERecepty.h"
#include "registers/WystawcyLista.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

#include <algorithm>

namespace {

namespace D = PlikiWymiany::Dokument;

const QString kBrakProfili =
    QStringLiteral("W programie Kardelo nie zdefiniowano profili.\n\nUruchom program Kardelo i utwórz profil.");

const QString kFormatDaty = QStringLiteral("dd-MM-yyyy");

// Whether the row's marked column (an unsent row's key, a sent row's status) holds one of the claims given. A row that
// holds one of those live runs hold (trwajace) is being sent or cancelled now by another program: it is not shown as
// one whose send may have been taken. One whose run cannot be tested (niesprawdzone) is shown so.
bool nosiOznaczenie(const QString &status, const QString &klucz, const QSet<QString> &oznaczenia)
{
    // An empty status means the row is unsent, so its key is looked up instead; for example,
    // status "" with key "K1" tests "K1".
    return oznaczenia.contains(status.isEmpty() ? klucz : status);
}

EReceptyModel::Wiersz wierszERecepty(const ListyEDokumentowWBazie::WierszERecepty &r, bool pierwszyZDnia,
                                     const QSet<QString> &trwajace, const QSet<QString> &niesprawdzone)
{
    // Quantity, dose, payment and entitlement come from the drug line's Name=Value text; the other
    // columns come from the list row itself.
    const NameValueList lek(r.tresc);
    EReceptyModel::Wiersz w;
    w.ider = r.ider;
    w.data = r.data;
    w.pierwszyZDnia = pierwszyZDnia;
    w.dzien = WystawRecepte::DzienWzgledny(r.data);
    w.typ = r.typ;
    w.rodzaj = r.rodzaj;
    w.liczba = lek.value(D::lek_liczba);
    w.nazwa = r.nazwa;
    w.dawka = lek.value(D::lek_dawka);
    w.odplatnosc = lek.value(D::lek_odplatnosc);
    // The entitlement is reduced to its code, falling back to the reason field when it is empty or
    // X.
    w.uprawnienie =
        WystawRecepte::KodUprawnienia(lek.value(D::lek_refundacja_uprawnienia), lek.value(D::lek_refundacja_powod));
    w.status = r.status;
    // The order matters. A row claimed by a live run is never also marked as possibly taken, and
    // only a claimed row can be marked untestable.
    w.wInnymProgramie = nosiOznaczenie(r.status, r.kluczPakiet, trwajace);
    w.niesprawdzony = w.wInnymProgramie && nosiOznaczenie(r.status, r.kluczPakiet, niesprawdzone);
    w.niepewny = !w.wInnymProgramie && NiepewneWysylkiWBazie::Niepewna(r.status, r.kluczPakiet);
    // Document numbers are kept only for rows whose send may have been taken, the rows whose
    // status cell lists them.
    w.numery = w.niepewny ? r.idrecepty : QString();
    w.pin = r.pin;
    w.kluczPakiet = r.kluczPakiet;
    return w;
}
const QString kBladPuli = QStringLiteral("Nie można zaktualizować bieżącego numeru recepty w Puli numerów!\n"
                                         "Recepta nie została dodana!");
// A prescription without a number takes nothing from the pools.
const QString kReceptaNiedodana = QStringLiteral("Recepta nie została dodana!");
const QString kBrakBazy = QStringLiteral("Nie można połączyć się z bazą danych");

const QString kPacjentNiezapisany = QStringLiteral("Nie można zapisać danych pacjenta w bazie danych.");
const QString kReceptaNiezapisana = QStringLiteral("Nie udało się zapisać recepty.");

// Returns -1 for any text that is not a whole number, the same value used here for no profile and
// no patient.
int liczbaCalkowita(const QString &tekst)
{
    bool ok = false;
    const int liczba = tekst.trimmed().toInt(&ok);
    return ok ? liczba : -1;
}

} // namespace

WystawRecepte::WystawRecepte(TDataModuleFak &dm, const Konfiguracja &ustawienia)
    : m_dm(dm)
    , m_ustawienia(ustawienia)
{
    // The profile id stays -1 until a profile is read.
    Profil.ids = -1;
}

KontekstEDokumentow WystawRecepte::Kontekst()
{
    return {Profil,
            Pacjent,
            IdProfilu,
            TrybZdalny,
            WynikiZdalne,
            LiczbaNiewyslanych,
            DataDoPowielenia,
            HistoriaReceptur,
            m_ustawienia};
}

bool WystawRecepte::PierwszaAktywacja()
{
    // Only the first call resets the tab flags and the recipe history; later calls return false
    // and change nothing.
    if (Aktywowano) {
        return false;
    }
    Aktywowano = true;
    PokazRecepty = true;
    TylkoSkierowania = true;
    HistoriaReceptur.Clear();
    return true;
}

QStringList WystawRecepte::UstawStartZdalny()
{
    // A showPL start carries patient and profile ids as arguments 1 and 2 and no remote data, so
    // it returns no lines.
    const bool showPL = ArgumentyZdalne.value(0) == QLatin1String("showPL");
    TrybShowPL = showPL;
    if (showPL) {
        IdPacjentaShowPL = ArgumentyZdalne.value(1);
        IdProfiluShowPL = ArgumentyZdalne.value(2);
        TylkoSkierowania = true;
        PokazRecepty = true;
        return {};
    }
    // Any other remote start carries Base64 data in argument 1, decoded and split into the lines
    // DaneZdalne reads by key.
    const QStringList linie = DaneZdalne::Linie(DaneZdalne::DekodujBase64(ArgumentyZdalne.value(1)));
    Zdalne = DaneZdalne(linie);
    PeselZdalny = Zdalne.Wartosc(QStringLiteral("PESEL"));
    ProfilZdalny = Zdalne.Wartosc(QStringLiteral("PROFIL"));
    TylkoSkierowania = Zdalne.TylkoSkierowania();
    // A remote start shows either prescriptions or referrals, so PokazRecepty is set to the
    // opposite of TylkoSkierowania.
    PokazRecepty = !TylkoSkierowania;
    RozpoznanieZdalne1 = Zdalne.Wartosc(QStringLiteral("ROZPOZNANIE_1"));
    RozpoznanieZdalne2 = Zdalne.Wartosc(QStringLiteral("ROZPOZNANIE_2"));
    return linie;
}

QString WystawRecepte::OdpowiedzZdalna()
{
    // Zbuduj gets the prescription and drug summaries with the remote results; the reply is the
    // text of PodsumowanieRecept after it.
    OdpowiedzZdalna::Zbuduj(PodsumowanieRecept, PodsumowanieLekow, WynikiZdalne, TylkoSkierowania);
    return OdpowiedzZdalna::Tekst(PodsumowanieRecept);
}

QString WystawRecepte::OdpowiedzBezWynikow() const
{
    QStringList podsumowanie;
    // The same reply built from an empty summary with no drugs and no results, keeping only the
    // referral flag.
    OdpowiedzZdalna::Zbuduj(podsumowanie, {}, {}, TylkoSkierowania);
    return OdpowiedzZdalna::Tekst(podsumowanie);
}

WystawRecepte::Zakladka WystawRecepte::ZakladkaStartowa() const
{
    // A prescription tab is chosen whenever prescriptions are shown. The profile's e-prescription
    // settings pick the electronic tab or the paper one.
    if (!TylkoSkierowania || PokazRecepty) {
        return UstawieniaERecepty::Czytaj(Profil.ereceptadane).pokazErecepty ? ZakladkaERecepty : ZakladkaPapierowe;
    }
    return ZakladkaSkierowania;
}

bool WystawRecepte::ZakladkaWidoczna(Zakladka zakladka) const
{
    if (!TrybZdalny) {
        return true;
    }
    // Outside a remote start every tab is shown. In one, the referral tab follows TylkoSkierowania
    // and the others follow PokazRecepty.
    return zakladka == ZakladkaSkierowania ? TylkoSkierowania : PokazRecepty;
}

void WystawRecepte::wybierzProfilZdalnie(const Interakcja &interakcja)
{
    // Starts from no profile, so every path below that finds none ends at -1.
    IdProfilu = -1;
    const int liczba = gWystawcyLista.Liczba();
    // The message is shown and the steps go on; with zero profiles, only a showPL start can still
    // set an id.
    if (liczba == 0) {
        interakcja.komunikat(kBrakProfili);
    }
    if (TrybShowPL) {
        // showPL takes its profile id as given, with no name lookup and no choice list; the id is
        // -1 when the text is not a number.
        IdProfilu = liczbaCalkowita(IdProfiluShowPL);
    } else if (liczba == 1) {
        IdProfilu = gWystawcyLista.Element(0).ids;
    } else if (liczba > 1) {
        // With several profiles, the remote name is tried first and the user picks from the list
        // only if it matched none. A pick outside the list leaves -1.
        if (!ProfilZdalny.isEmpty()) {
            IdProfilu = gWystawcyLista.IdPoNazwie(ProfilZdalny);
        }
        if (IdProfilu == -1) {
            QStringList nazwy;
            for (int i = 0; i < liczba; ++i) {
                nazwy << gWystawcyLista.Element(i).PROFIL_NAZWA;
            }
            const int wybrany = interakcja.wybierzProfil(nazwy);
            if (wybrany >= 0 && wybrany < liczba) {
                IdProfilu = gWystawcyLista.Element(wybrany).ids;
            }
        }
    }
    const _ReceptaWystawcaInfo *profil = IdProfilu == -1 ? nullptr : gWystawcyLista.ZnajdzPoId(IdProfilu);
    // An id that matches no profile, for example one passed by showPL, is reported and dropped.
    if (IdProfilu != -1 && !profil) {
        interakcja.komunikat(QStringLiteral("W programie Kardelo nie zdefiniowano profilu o ID: ")
                             + QString::number(IdProfilu));
        IdProfilu = -1;
    }
    // A profile with a stored password must be logged into; a refused login drops the profile.
    if (profil && !profil->pass.isEmpty() && !interakcja.zaloguj(*profil)) {
        interakcja.komunikat(QStringLiteral("Błędne hasło!"));
        IdProfilu = -1;
    }
}

void WystawRecepte::WczytajProfilIPacjenta(const Interakcja &interakcja)
{
    // A local start shows every tab and keeps whatever IdProfilu was already set.
    if (!TrybZdalny) {
        TylkoSkierowania = true;
        PokazRecepty = true;
    } else {
        wybierzProfilZdalnie(interakcja);
    }
    // A missing or unreadable row leaves nothing of the previous profile or its pools behind.
    Profil = _ReceptaWystawcaInfo();
    // The profile is read first and its pools only after it. A failed profile read empties the
    // pools too, so no pools of another profile stay.
    Rezultat<> odczyt = m_dm.WczytajProfil(Profil, IdProfilu, false);
    const bool profilOdczytany = odczyt.ok();
    if (profilOdczytany) {
        odczyt = PrzeladujPule();
    } else {
        Profil = _ReceptaWystawcaInfo();
        Pule.clear();
    }
    // odczyt now holds the profile error or, after a good profile read, the pool error.
    if (!odczyt) {
        interakcja.komunikat(KomunikatBleduBazy(odczyt.blad()));
    }
    if (!JestProfil()) {
        // The missing-profile note is shown only on a local start, and only when the read itself
        // succeeded.
        if (!TrybZdalny && profilOdczytany) {
            interakcja.komunikat(QStringLiteral("Brak profilu o tym ID"));
        }
        IdProfilu = -1;
        Pacjent.Wyczysc();
    }
    if (TrybZdalny) {
        // A remote start clears the summaries and results of any earlier run. It takes its patient
        // from the arguments: the id for showPL, the remote data otherwise.
        PodsumowanieRecept.clear();
        PodsumowanieLekow.clear();
        WynikiZdalne.clear();
        Pacjent.Wyczysc();
        if (TrybShowPL) {
            Pacjent.idp = liczbaCalkowita(IdPacjentaShowPL);
        } else {
            Zdalne.WypelnijPacjenta(Pacjent);
        }
    }
    wczytajPacjenta(interakcja);
}

void WystawRecepte::wczytajPacjenta(const Interakcja &interakcja)
{
    // Only a remote start names its patient by identity; it is found, or stored when new. The
    // doctor is told when the calling program's record changed stored data.
    if (TrybZdalny && !TrybShowPL && Pacjent.idp == -1) {
        QString komunikat;
        const Rezultat<> zapis = m_dm.WczytajPacjenta(Pacjent, true, &komunikat);
        if (!komunikat.isEmpty())
            interakcja.komunikat(komunikat);
        // A patient found or stored ends here. Otherwise the failure is told and the reload below
        // shows whatever the id still names.
        if (zapis)
            return;
        interakcja.komunikat(KomunikatZPowodem(kPacjentNiezapisany, zapis.blad()));
        // The calling program's record was not stored: a known patient is shown as the database
        // holds them, an unknown one not at all.
    }
    // Every other path rereads the patient by id; a database error is reported and loading goes
    // on.
    if (const Rezultat<> pacjent = PrzeladujPacjenta(); !pacjent)
        interakcja.komunikat(KomunikatBleduBazy(pacjent.blad()));
}

int WystawRecepte::FiltrDaty() const
{
    constexpr int domyslny = Konfiguracja::SekcjaReceptyFiltr::DomyslnyFiltr;
    // The filter is read per profile from the settings. Values outside 0 to 2 fall back to the
    // default, so a stored 5 gives DomyslnyFiltr.
    const int filtr = m_ustawienia.ReceptyFiltr.Profil.value(Profil.ids, domyslny);
    return filtr < 0 || filtr > 2 ? domyslny : filtr;
}

QString WystawRecepte::Tytul() const
{
    QString tytul = QStringLiteral("Profil: ") + Profil.PROFIL_NAZWA;
    const QString lekarz = ImieNazwiskoLekarza(Profil);
    // The doctor's name is added in brackets only when it is not blank.
    if (!lekarz.trimmed().isEmpty()) {
        tytul += QStringLiteral(" [") + lekarz + QStringLiteral("]");
    }
    return tytul + QStringLiteral(" ID: ") + QString::number(Profil.ids) + QStringLiteral(" v. ")
           + m_ustawienia.Foldery.WersjaProgramu;
}

QString WystawRecepte::EtykietaPacjenta() const
{
    // Without a patient, a fixed two-line prompt is returned instead of the table.
    if (!JestPacjent()) {
        return QStringLiteral("<table><tr><td width=\"20\"></td><td><b>Nie wybrano pacjenta!</b></td></tr>"
                              "<tr><td></td><td>Wybierz pacjenta z bazy danych</td></tr></table>");
    }
    auto wiersz = [](const QString &etykieta, const QString &wartosc) {
        return QStringLiteral("<tr><td width=\"20\"></td><td width=\"80\">") + etykieta + QStringLiteral("</td><td>")
               + wartosc + QStringLiteral("</td></tr>");
    };
    auto pogrubione = [](const QString &html) { return QStringLiteral("<b>") + html + QStringLiteral("</b>"); };
    // Stored values are escaped; the age mark is the program's own markup (the red SENIOR).
    const QString nazwa = (Pacjent.imie + QLatin1Char(' ') + Pacjent.nazwisko).toHtmlEscaped();
    return QStringLiteral("<table>")
           + wiersz(QStringLiteral("Pacjent:"), pogrubione(nazwa + OpisWiekuPacjenta(Pacjent, false)))
           + wiersz(QStringLiteral("Adres:"), Pacjent.AdresPelny().toHtmlEscaped())
           + wiersz(QStringLiteral("PESEL:"), pogrubione(Pacjent.pesel.toHtmlEscaped())) + QStringLiteral("</table>");
}

Rezultat<> WystawRecepte::PrzeladujPacjenta()
{
    // The id is kept and the record cleared first, so every early return leaves an empty patient.
    const int idp = Pacjent.idp;
    Pacjent.Wyczysc();
    if (idp == -1) {
        return {};
    }
    const Rezultat<bool> istnieje = PacjentIstniejeWBazie::Sprawdz(m_dm, idp);
    // A patient no longer in the database is no error: the record stays empty and the result is
    // ok. Only a failed check returns an error.
    if (!istnieje || !*istnieje) {
        return istnieje ? Rezultat<>() : Rezultat<>::Blad(istnieje.blad());
    }
    Pacjent.idp = idp;
    // Without a search a record holding only its key is read, never written.
    Rezultat<> odczyt = m_dm.WczytajPacjenta(Pacjent, false);
    // A failed read clears the half-filled record, so no partial data stays.
    if (!odczyt) {
        Pacjent.Wyczysc();
    }
    return odczyt;
}

Rezultat<> WystawRecepte::WybierzPacjenta(int idp)
{
    // Clearing first drops the previous patient's fields before the new id is loaded.
    Pacjent.Wyczysc();
    Pacjent.idp = idp;
    return PrzeladujPacjenta();
}

Rezultat<> WystawRecepte::PacjentDoEdycji() const
{
    // Only a failed check is an error here; whether the patient exists does not matter.
    if (const Rezultat<bool> odczyt = PacjentIstniejeWBazie::Sprawdz(m_dm, Pacjent.idp); !odczyt)
        return Rezultat<>::Blad(KomunikatZPowodem(kBrakBazy, odczyt.blad()));
    return {};
}

Rezultat<> WystawRecepte::PrzeladujProfil()
{
    return m_dm.WczytajProfil(Profil, IdProfilu, false);
}

Rezultat<> WystawRecepte::PrzeladujPule()
{
    Rezultat<_PulaNumerowLista> pule = m_dm.WczytajPule(Profil.ids);
    // A failed read leaves an empty pool list, so no pools of an earlier read are used for
    // numbering.
    Pule = pule ? *pule : _PulaNumerowLista();
    return pule ? Rezultat<>() : Rezultat<>::Blad(pule.blad());
}

Rezultat<> WystawRecepte::OdswiezRecepty(int zakres, bool tylkoCykliczneLubDoWydruku)
{
    Rezultat<_ReceptyLista> recepty = m_dm.WczytajReceptyPacjenta(Pacjent.idp, zakres, tylkoCykliczneLubDoWydruku);
    // On a failed read, both the list and the model are emptied before the error is returned.
    ReceptyPapierowe = recepty ? *recepty : _ReceptyLista();
    ModelRecept.Ustaw(ReceptyPapierowe);
    return recepty ? Rezultat<>() : Rezultat<>::Blad(recepty.blad());
}

QString WystawRecepte::TekstPrzyciskuDrukuj() const
{
    // The label carries the count of unprinted prescriptions, for example "&Drukuj (3)".
    return QStringLiteral("&Drukuj (") + QString::number(ReceptyPapierowe.LiczbaNiewydrukowanych())
           + QStringLiteral(")");
}

bool WystawRecepte::DrukujWlaczony() const
{
    // Printing also stays enabled for a prescription whose print was never confirmed, even when
    // every one is marked printed.
    return SaNiewydrukowane()
           || std::any_of(ReceptyPapierowe.recepty.begin(), ReceptyPapierowe.recepty.end(), [](const _ReceptaInfo &r) {
                  return r.wydrukNiepotwierdzony;
              });
}

const _ReceptaInfo *WystawRecepte::Recepta(int pozycja) const
{
    // Returns nullptr for any position outside the paper list.
    return pozycja >= 0 && pozycja < ReceptyPapierowe.Liczba() ? &ReceptyPapierowe[pozycja] : nullptr;
}

QString WystawRecepte::OpisRecepty(int pozycja) const
{
    const _ReceptaInfo *recepta = Recepta(pozycja);
    return recepta ? recepta->OpisLekow() : QString();
}

Rezultat<bool> WystawRecepte::UsunRecepte(int pozycja, const std::function<bool(const QString &pytanie)> &tak)
{
    const _ReceptaInfo *recepta = Recepta(pozycja);
    if (!recepta) {
        return Rezultat<bool>(false);
    }
    const int idr = recepta->idr;
    // Each round rereads the row so the question fits its present state. A false result from Usun
    // sends the loop round again, while a refusal or an error ends it.
    for (;;) {
        const Rezultat<std::optional<WczytanyWiersz<_ReceptaInfo>>> zapisana =
            ReceptyWBazie::WczytajZeStanem(m_dm, idr);
        if (!zapisana) {
            return Rezultat<bool>::Blad(KomunikatBleduBazy(zapisana.blad()));
        }
        // A row already deleted is not treated as held by a print, and the plain question is
        // asked.
        const bool zajeta = zapisana->has_value() && (*zapisana)->rekord.wydrukNiepotwierdzony;
        if (!tak(zajeta ? DrukReceptPacjenta::PytanieUsunieciaNiepotwierdzonej((*zapisana)->rekord)
                        : QStringLiteral("Czy chcesz usunąć wybraną receptę?"))) {
            return Rezultat<bool>(false);
        }
        // The delete is given the held state the user's answer was based on.
        const Rezultat<bool> usunieta = ReceptyWBazie::Usun(m_dm, idr, zajeta);
        if (!usunieta) {
            return Rezultat<bool>::Blad(KomunikatBleduBazy(usunieta.blad()));
        }
        if (*usunieta) {
            return Rezultat<bool>(true);
        }
    }
}

Rezultat<int> WystawRecepte::OdswiezERecepty(int ider, int filtrDaty, const QSet<QString> &trwajace,
                                             const QSet<QString> &niesprawdzone)
{
    // The unsent count is rebuilt with the list and stays 0 when the read fails.
    LiczbaNiewyslanych = 0;
    const Rezultat<QList<ListyEDokumentowWBazie::WierszERecepty>> wiersze =
        ListyEDokumentowWBazie::ERecepty(m_dm, Profil.ids, Pacjent.idp);
    if (!wiersze) {
        ModelERecept.Ustaw({});
        return Rezultat<int>::Blad(KomunikatBleduBazy(wiersze.blad()));
    }

    const QString dzisiaj = Clock::today().toString(kFormatDaty);
    std::optional<QString> poprzedniaData;
    int grupyDat = 0; // today's lines are group 1; when the newest date is not today, it is group 2
    int wybrany = -1;
    QList<EReceptyModel::Wiersz> pokazane;
    for (const auto &r : *wiersze) {
        const QString data = r.data.toString(kFormatDaty);
        const bool nowaData = poprzedniaData != data;
        if (nowaData) {
            // With a newest row dated yesterday, grupyDat goes 0, 1, 2, so FiltrOstatniaWizyta
            // lets that day through and stops at the next date (3). With a newest row dated today,
            // today is 1 and the previous date, 2, still passes.
            if (grupyDat == 0 && data != dzisiaj) {
                grupyDat = 1;
            }
            ++grupyDat;
        }
        if ((filtrDaty == FiltrDzisiaj && data != dzisiaj) || (filtrDaty == FiltrOstatniaWizyta && grupyDat > 2)) {
            break; // rows come newest first: nothing further passes the filter
        }
        poprzedniaData = data;
        pokazane << wierszERecepty(r, nowaData, trwajace, niesprawdzone);
        // Unsent lines count toward LiczbaNiewyslanych unless another program is sending them now.
        if (r.status.isEmpty() && !pokazane.last().wInnymProgramie) {
            ++LiczbaNiewyslanych;
        }
        // The row with the asked ider becomes the index to select; the result is -1 when that row
        // was filtered out or is gone.
        if (r.ider == ider) {
            wybrany = int(pokazane.size()) - 1;
        }
    }
    ModelERecept.Ustaw(pokazane);
    return wybrany;
}

Rezultat<int> WystawRecepte::OdswiezSkierowania(int ider, const QSet<QString> &trwajace,
                                                const QSet<QString> &niesprawdzone)
{
    const Rezultat<QList<ListyEDokumentowWBazie::WierszSkierowania>> wiersze =
        ListyEDokumentowWBazie::Skierowania(m_dm, Profil.ids, Pacjent.idp);
    if (!wiersze) {
        ModelSkierowan.Ustaw({});
        return Rezultat<int>::Blad(KomunikatBleduBazy(wiersze.blad()));
    }

    int wybrany = -1;
    QList<SkierowaniaModel::Wiersz> pokazane;
    for (const auto &r : *wiersze) {
        // Each row's text goes to lines and back through NameValueList; BuforSkierowania keeps the
        // lines of the last row read.
        BuforSkierowania = NameValueList(r.tresc).lines();
        const NameValueList rekord = NameValueList::fromLines(BuforSkierowania);
        SkierowaniaModel::Wiersz w;
        w.ider = r.ider;
        w.data = r.data;
        w.dzien = DzienWzgledny(r.data);
        w.tytul = rekord.value(PlikiWymiany::Zapytanie::Title);
        w.kod = rekord.value(PlikiWymiany::Zapytanie::Code);
        w.nfz = r.nfz;
        w.status = r.status;
        // The same order as for e-prescriptions: claimed, then untestable among the claimed, then
        // possibly taken among the rest.
        w.wInnymProgramie = nosiOznaczenie(r.status, r.klucz, trwajace);
        w.niesprawdzony = w.wInnymProgramie && nosiOznaczenie(r.status, r.klucz, niesprawdzone);
        w.niepewny = !w.wInnymProgramie && NiepewneWysylkiWBazie::Niepewna(r.status, r.klucz);
        w.numery = w.niepewny ? r.numer : QString();
        w.pin = r.pin;
        w.klucz = r.klucz;
        w.dataAnulowania = r.data_anulowania;
        pokazane << w;
        // The asked ider gives the index to select; the result is -1 when it is absent.
        if (r.ider == ider) {
            wybrany = int(pokazane.size()) - 1;
        }
    }
    ModelSkierowan.Ustaw(pokazane);
    return wybrany;
}

QString WystawRecepte::DzienWzgledny(const QDate &data)
{
    const QDate dzisiaj = Clock::today();
    // The same day gives "dzisiaj" and one day back gives "wczoraj"; otherwise it is the day
    // count, so three days back gives "3 dni temu".
    if (data.toString(kFormatDaty) == dzisiaj.toString(kFormatDaty)) {
        return QStringLiteral("dzisiaj");
    }
    const qint64 dni = data.daysTo(dzisiaj);
    return dni == 1 ? QStringLiteral("wczoraj") : QString::number(dni) + QStringLiteral(" dni temu");
}

QString WystawRecepte::KodUprawnienia(const QString &uprawnienia, const QString &platnik)
{
    const QString upr = uprawnienia.trimmed();
    // An empty or X entitlement falls back to the second argument. ("X", "NFZ01") gives "NFZ" by
    // the three-character test; ("S ", anything) gives "S" from the first two characters, trimmed.
    const QString kod = upr.isEmpty() || upr == QLatin1String("X") ? platnik : uprawnienia;
    const QString trzy = kod.left(3).trimmed();
    return trzy == QLatin1String("NFZ") ? trzy : kod.left(2).trimmed();
}

QList<WystawRecepte::PozycjaPuli> WystawRecepte::PozycjePul() const
{
    QList<PozycjaPuli> pozycje;
    for (const _PulaNumerow &pula : Pule) {
        const QString wolne = pula.LiczbaWolnych();
        // Only active pools are offered, and pools whose free count reads "?" or "0" are left out.
        if (pula.aktywna && wolne != QLatin1String("?") && wolne != QLatin1String("0")) {
            pozycje << PozycjaPuli{pula.Opis(), pula.idpuli};
        }
    }
    return pozycje;
}

QString WystawRecepte::OstrzezenieOPulach() const
{
    const int wolne = LiczbaWolnychWPulach(Pule);
    int prog = 0;
    // No warning is given while the free count passes the configured threshold check.
    if (SprawdzProgWolnychNumerow(m_ustawienia.Ustawienia.KomunikatWolneRecepty, wolne, prog)) {
        return QString();
    }
    return QStringLiteral("Uwaga!\n\nW dostępnych pulach powoli brakuje wolnych numerów recept. Pozostało wolnych "
                          "numerów [")
           + QString::number(wolne) + QStringLiteral("]!");
}

Rezultat<QStringList> WystawRecepte::SzablonyReceptur() const
{
    return m_dm.ListaGrupLekow();
}

QString WystawRecepte::TekstPozycjiSzablonu(const QString &nazwa)
{
    QString tekst = nazwa;
    // Ampersands are doubled so a menu shows them instead of taking the next letter as a shortcut;
    // "A&B" becomes "A&&B".
    return tekst.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString WystawRecepte::PomocSzablonow()
{
    static const QStringList linie = {
        QStringLiteral("Aby utworzyć szablon(y):<BR>"),
        QStringLiteral("<UL>"),
        QStringLiteral("<IND x=\"20\"><LI>przejdź do listy leków (nowa recepta -> Słownik)</LI>"),
        QStringLiteral("<IND x=\"20\"><LI>z listy leków refundowanych wybierz lek i wciśnij przycisk Przepisz do "
                       "własnej bazy </LI>"),
        QStringLiteral("<IND x=\"20\"><LI>na formularzu, który się pojawi podaj nazwę szablonu lub wybierz nazwę "
                       "szablonu z rozwijanej listy</LI>"),
        QStringLiteral("<IND x=\"20\"><LI>zastosuj zmiany</LI>"),
        QStringLiteral("</UL><BR>"),
        QStringLiteral("Aby zmodyfikowć zestaw:<BR>"),
        QStringLiteral("<UL>"),
        QStringLiteral("<IND x=\"20\"><LI>przejdź do listy leków (własna baza leków)</LI>"),
        QStringLiteral("<IND x=\"20\"><LI>za pomocą filtru wybierz zestaw</LI>"),
        QStringLiteral("<IND x=\"20\"><LI>usuń lek lub dokonaj edycji leku</LI>"),
        QStringLiteral("</UL>"),
        QStringLiteral("<BR>"),
        QStringLiteral("<B>UWAGA!</B> Należy zwrócić uwagę aby zestaw nie zawierał więciej niż 5 leków.<BR>"),
        QStringLiteral("<P align=\"center\"><U>") + QStringLiteral("&nbsp;").repeated(60) + QStringLiteral("</U></P>"),
    };
    // The indentation mark of a list item: the lists indent their items themselves.
    static const QRegularExpression wciecie(QStringLiteral("<IND x=\"\\d+\">"));
    // The lines are joined with newlines, then every IND mark is removed.
    QString tekst = linie.join(QLatin1Char('\n'));
    return tekst.replace(wciecie, QString());
}

const QList<WystawRecepte::PozycjaDokumentu> &WystawRecepte::PozycjeDokumentow()
{
    static const QString skierowanie = QStringLiteral("Skierowanie");
    // Each entry holds "Skierowanie" for the referral kinds and empty text otherwise, then its
    // label and document number 1 to 10.
    static const QList<PozycjaDokumentu> pozycje = {
        {QString(), QStringLiteral("Zaświadczenie lekarskie"), 1},
        {QString(), QStringLiteral("Karta informacyjna"), 2},
        {QString(), QStringLiteral("Informacja dla lekarza kierującego"), 3},
        {skierowanie, QStringLiteral("do pracowni diagnostycznej"), 4},
        {skierowanie, QStringLiteral("do pracowni specjalistycznej"), 5},
        {skierowanie, QStringLiteral("do laboratorium"), 6},
        {skierowanie, QStringLiteral("karta badania histopatologicznego"), 7},
        {skierowanie, QStringLiteral("do szpitala"), 8},
        {QString(), QStringLiteral("Zgoda na zabieg"), 9},
        {QString(), QStringLiteral("Dowolny dokument"), 10},
    };
    return pozycje;
}

WystawRecepte::ZlecenieDokumentu WystawRecepte::InformacjaBrakUprawnien()
{
    // Document 10, the entry listed as any document, prefilled with a title and a body text.
    return {10,
            {{QStringLiteral("TYT"), QStringLiteral("Informacja dla pacjenta")},
             {QStringLiteral("DD_TRESC"),
              QStringLiteral("NFZ nie potwierdza Pani/Pana uprawnienia do świadczeń. Leki zostały wypisane ze 100% "
                             "odpłatnością.\r\n\r\nProszę wyjaśnić w NFZ swoje uprawnienia do refundacji jeśli "
                             "Pani/Pan chce korzystać z prawa wynikającego z ubezpieczenia "
                             "zdrowotnego.\r\n\r\n\r\n\r\n\r\n\r\n")}}};
}

WystawRecepte::SprawdzenieEwus WystawRecepte::SprawdzEwus(eWUS &klient) const
{
    SprawdzenieEwus wynik;
    // With eWUŚ off, only a note is returned and zmienPola keeps its default.
    if (!m_ustawienia.Ustawienia.EwusAktive) {
        wynik.komunikaty << QStringLiteral("Integracja z systemem eWUŚ jest wyłączona. Integrację można włączć w "
                                           "ustawieniach programu.");
        return wynik;
    }
    wynik.zmienPola = true;
    // Without a patient, nothing is checked and no message is given, but zmienPola is already set.
    if (!JestPacjent()) {
        return wynik;
    }
    QDate urodzenie;
    int plec = 0;
    // Only a PESEL for which SprawdzPesel returns 1 is sent.
    if (SprawdzPesel(Pacjent.pesel, urodzenie, plec) != 1) {
        wynik.komunikaty << QStringLiteral(
            "Osoba nie została automatycznie sprawdzona w systemie eWUŚ.\n\nBrak lub błędny numer PESEL");
        return wynik;
    }
    // The client's own notice of the test platform comes first, in the same order of messages.
    const auto ostrzezenie = klient.Ostrzezenie;
    // The handler captures wynik by reference, so it is put back straight after the call, before
    // wynik is returned.
    klient.Ostrzezenie = [&wynik](const QString &tekst) { wynik.komunikaty << tekst; };
    klient.SprawdzCWU(Pacjent.pesel);
    klient.Ostrzezenie = ostrzezenie;
    if (!klient.loginTekst.trimmed().isEmpty()) {
        wynik.komunikaty << klient.loginTekst;
    }
    if (klient.blad) {
        wynik.komunikaty << klient.bladTekst;
        return wynik;
    }
    // The reply is saved before its status is read. A failed save is told last and does not stop
    // the result.
    const Rezultat<> zapisano = klient.ZapiszOdpowiedz(m_ustawienia.Ustawienia.EwusFolder);
    wynik.status = klient.StatusTekst();
    wynik.operacja = klient.idOperacji;
    wynik.komunikaty << QStringLiteral("Status osoby został sprawdzony:\n\n") + wynik.status;
    if (!klient.informacjeDodatkowe.isEmpty()) {
        wynik.komunikaty << QStringLiteral("Informacja dodatkowa: ") + klient.informacjeDodatkowe;
    }
    if (!zapisano) {
        wynik.komunikaty << ZPowodem(QStringLiteral("Nie można zapisać odpowiedzi eWUŚ w folderze [")
                                         + m_ustawienia.Ustawienia.EwusFolder + QStringLiteral("]!"),
                                     zapisano.blad());
    }
    return wynik;
}

bool WystawRecepte::BrakUprawnienEwus(const QString &status)
{
    // An empty status, meaning not checked, never counts as lacking entitlement; any other status
    // without that phrase does.
    return !status.isEmpty() && !status.contains(QStringLiteral("uprawnienie do świadczeń"));
}

QString WystawRecepte::PrzyciskSkrotu(int klawisz)
{
    // Maps a shortcut letter to the object name of the button it presses; any other key gives an
    // empty name.
    switch (klawisz) {
    case 'W':
        return QStringLiteral("ButtonWybierzZBazy");
    case 'N':
        return QStringLiteral("AdvGlowButtonNowaRecepta");
    case 'K':
        return QStringLiteral("AdvGlowButtonKopiuj");
    case 'E':
        return QStringLiteral("AdvGlowButtonEdytuj");
    case 'D':
        return QStringLiteral("AdvGlowButtonDrukuj");
    case 'Z':
        return QStringLiteral("AdvGlowButtonZalecenia");
    default:
        return QString();
    }
}

// A template name that, when given to NowaRecepta, makes it pass pokaz false to the editor.
const QString WystawRecepte::PustaRecepta = QStringLiteral("!@#$_$#@!");
const QString WystawRecepte::kOdpowiedzNiePrzekazana =
    QStringLiteral("Odpowiedź dla programu, który uruchomił Kardelo, nie trafiła do schowka.");

_ReceptaInfo WystawRecepte::NowyRekord(const QString &typ, const QString &statusEwus) const
{
    _ReceptaInfo r;
    r.idr = -1;
    r.typRecepty = typ;
    r.data = Clock::today();
    r.data_realizacji = Clock::today();
    r.proF = Pacjent.proF;
    r.proA = Pacjent.proA;
    // Empty chronic and entitlement fields are stored as "x". An eWUŚ status containing DN puts DN
    // in place of the patient's entitlement.
    r.przewlekle = Pacjent.przewlekle.isEmpty() ? QStringLiteral("x") : Pacjent.przewlekle;
    r.uprawnienia = Pacjent.uprawnienia;
    if (statusEwus.contains(QStringLiteral("DN"))) {
        r.uprawnienia = QStringLiteral("DN");
    }
    if (r.uprawnienia.isEmpty()) {
        r.uprawnienia = QStringLiteral("x");
    }
    // The patient's NFZ branch is used, or the configured default when it is empty.
    r.oddzialNFZ = Pacjent.oddzialNFZ.isEmpty() ? m_ustawienia.Ustawienia.DomyslnyOddzialNFZ : Pacjent.oddzialNFZ;
    return r;
}

Rezultat<> WystawRecepte::ZapiszNowa(_ReceptaInfo &recepta)
{
    // The id and number a copy carried are cleared, so the save makes a new row and, with pools,
    // takes a new number.
    recepta.idr = -1;
    recepta.numer.clear();
    QString komunikat; // empty once stored
    // A profile without numbering stores the row directly and takes nothing from the pools.
    if (BezNumeru()) {
        if (const Rezultat<> zapis = ReceptyWBazie::Zapisz(m_dm, Pacjent.idp, recepta); !zapis) {
            komunikat = KomunikatZPowodem(kReceptaNiedodana, zapis.blad());
        }
    } else {
        const Rezultat<ProfilePuleWBazie::NumerZPuli> numer = ReceptyWBazie::ZapiszRecepteZNumerem(
            m_dm, Pacjent.idp, recepta, Profil.ids, Pule, Profil.TYP_PROFILU_BEZNUMEROW != 0);
        // A non-empty brakNumeru fails the save even when the call itself succeeded.
        komunikat = numer ? numer->brakNumeru : KomunikatZPowodem(kBladPuli, numer.blad());
        // The pools of a profile another program deleted went with it.
        if (numer && !komunikat.isEmpty() && ProfilDokumentu::Usuniety(m_dm, Profil.ids))
            komunikat = ProfilDokumentu::KomunikatUsuniecia(kReceptaNiedodana, Profil.PROFIL_NAZWA);
    }
    if (komunikat.isEmpty()) {
        return {};
    }
    // Every failure reloads the pools so the window matches the database; a reload error is added
    // to the message.
    if (const Rezultat<> pule = PrzeladujPule(); !pule) {
        komunikat = KomunikatZPowodem(komunikat, pule.blad());
    }
    return Rezultat<>::Blad(komunikat);
}

Rezultat<> WystawRecepte::ZapiszZmiany(_ReceptaInfo &recepta)
{
    if (const Rezultat<> zapis = ReceptyWBazie::Zapisz(m_dm, Pacjent.idp, recepta); !zapis) {
        return Rezultat<>::Blad(KomunikatZPowodem(kReceptaNiezapisana, zapis.blad()));
    }
    return {};
}

DaneRecepty::ZapisRecepty WystawRecepte::ZapisNowej()
{
    // New prescriptions ignore the save mode: every save is an insert with the next number.
    return DaneRecepty::ZapisRecepty([this](_ReceptaInfo &r, SposobZapisu) { return DodajRecepte(r); });
}

DaneRecepty::ZapisRecepty WystawRecepte::ZapisZmian(const StanWiersza &wczytana, bool &zmienionaWInnym)
{
    return DaneRecepty::ZapisRecepty(
        [this, stan = wczytana, &zmienionaWInnym](_ReceptaInfo &r, SposobZapisu sposob) mutable {
            // stan is the lambda's own copy of the loaded state. ZmienRecepte updates it, so each
            // save in the same editor compares with the last one.
            const Rezultat<ZmianaWiersza> zmiana =
                sposob == SposobZapisu::JakoNowy ? DodajRecepte(r) : ZmienRecepte(stan, r);
            // Any outcome other than Zapisana sets zmienionaWInnym, which the caller reads once
            // the editor closes.
            if (zmiana && *zmiana != ZmianaWiersza::Zapisana)
                zmienionaWInnym = true;
            return zmiana;
        },
        kReceptaNiezapisana,
        true);
}

Rezultat<ZmianaWiersza> WystawRecepte::DodajRecepte(_ReceptaInfo &recepta)
{
    // A prescription saved anew takes the next number of the pools, its drug lines rows of its own.
    for (_LekInfo &lek : recepta.leki) {
        lek.idl = -1;
    }
    return ZapisBezWarunku(ZapiszNowa(recepta));
}

Rezultat<ZmianaWiersza> WystawRecepte::ZmienRecepte(StanWiersza &wczytana, _ReceptaInfo &recepta)
{
    StanWiersza zapisana;
    // The save compares with the state read when the editor opened; the state as written comes
    // back in zapisana.
    const Rezultat<ZmianaWiersza> zmiana = ReceptyWBazie::ZapiszZmiany(m_dm, Pacjent.idp, recepta, wczytana, &zapisana);
    if (!zmiana) {
        return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(kReceptaNiezapisana, zmiana.blad()));
    }
    if (*zmiana == ZmianaWiersza::Zapisana) {
        // After a successful write, the written state becomes the new baseline.
        wczytana = zapisana;
    }
    if (*zmiana != ZmianaWiersza::ZmienionaWMiedzyczasie) {
        return zmiana;
    }
    // The editor gets the prescription as the other program left it; the next save compares with that.
    const Rezultat<std::optional<WczytanyWiersz<_ReceptaInfo>>> teraz =
        ReceptyWBazie::WczytajZeStanem(m_dm, recepta.idr);
    if (!teraz) {
        return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(kReceptaNiezapisana, teraz.blad()));
    }
    // A row deleted meanwhile is reported as UsunietaWMiedzyczasie rather than as changed.
    if (!teraz->has_value()) {
        return ZmianaWiersza::UsunietaWMiedzyczasie;
    }
    wczytana = (*teraz)->stan;
    recepta = (*teraz)->rekord;
    return zmiana;
}

bool WystawRecepte::NowaRecepta(const QString &typ, bool zSzablonu, const QString &nazwaSzablonu,
                                const QString &statusEwus, const EdytorRecepty &edytor)
{
    if (!BezNumeru()) {
        // The pools as stored: another program may have added one or switched one on or off.
        if (const Rezultat<> pule = PrzeladujPule(); !pule) {
            edytor.komunikat(KomunikatBleduBazy(pule.blad()));
            return false;
        }
        // With no free number of this type, the editor is never opened.
        if (const Rezultat<> wolny = SprawdzWolnyNumerWPulach(Pule, typ, Profil.TYP_PROFILU_BEZNUMEROW != 0); !wolny) {
            edytor.komunikat(wolny.blad());
            return false;
        }
    }
    _ReceptaInfo recepta = NowyRekord(typ, statusEwus);
    // The PustaRecepta template passes pokaz false. Any other template, or none, shows the editor.
    const bool pokaz = !(zSzablonu && nazwaSzablonu == PustaRecepta);
    const std::optional<QString> szablon = zSzablonu ? std::optional<QString>(nazwaSzablonu) : std::nullopt;
    // Only an OK close counts as a new prescription.
    return edytor.edytuj(recepta, BrakUprawnienEwus(statusEwus), szablon, pokaz, ZapisNowej()) == mrOk;
}

bool WystawRecepte::EdytujRecepte(int indeks, const QString &statusEwus, const EdytorRecepty &edytor)
{
    if (indeks < 0 || indeks >= ReceptyPapierowe.Liczba()) {
        return false;
    }
    // The editor starts from the prescription as stored, its state read first.
    const Rezultat<std::optional<WczytanyWiersz<_ReceptaInfo>>> wczytana =
        ReceptyWBazie::WczytajZeStanem(m_dm, ReceptyPapierowe[indeks].idr);
    if (!wczytana) {
        edytor.komunikat(KomunikatBleduBazy(wczytana.blad()));
        return false;
    }
    if (!wczytana->has_value()) {
        edytor.komunikat(ReceptyWBazie::kReceptaUsunieta);
        return true; // the list still shows it
    }
    _ReceptaInfo recepta = (*wczytana)->rekord;
    // A prescription with an unconfirmed print is edited only when a question callback exists and
    // the user agrees.
    if (recepta.wydrukNiepotwierdzony
        && !(edytor.pytanie && edytor.pytanie(DrukReceptPacjenta::PytanieEdycjiNiepotwierdzonej(recepta)))) {
        return false;
    }
    bool zmienionaWInnym = false;
    const int wynik = edytor.edytuj(
        recepta, BrakUprawnienEwus(statusEwus), std::nullopt, true, ZapisZmian((*wczytana)->stan, zmienionaWInnym));
    // The list no longer shows what is stored once the editor met another program's change or
    // deletion, however the editor closed.
    return wynik == mrOk || zmienionaWInnym;
}

bool WystawRecepte::KopiujRecepte(int indeks, const QString &statusEwus, const EdytorRecepty &edytor)
{
    if (indeks < 0 || indeks >= ReceptyPapierowe.Liczba()) {
        return false;
    }
    // The copy is dated today, unprinted and non-recurring, and every drug line gets a new row.
    _ReceptaInfo kopia = ReceptyPapierowe[indeks];
    kopia.data = Clock::today();
    kopia.druk = false;
    kopia.cykliczna = false;
    for (_LekInfo &lek : kopia.leki) {
        lek.idl = -1;
    }
    // The copy is stored and numbered before the editor opens; a failed store sets KopiaUtworzona
    // to false and ends here.
    if (const Rezultat<> zapisana = ZapiszNowa(kopia); !zapisana) {
        edytor.komunikat(zapisana.blad());
        KopiaUtworzona = false;
        return false;
    }
    // The number is spent, so the copy keeps whatever the editor holds: the editor stores it on
    // "Zapisz" (unshown: at once), a cancelled one is stored here.
    const bool pokaz = !TrybAuto;
    // The copy is this command's own new row, written as it stands.
    const DaneRecepty::ZapisRecepty zapisz(
        [this](_ReceptaInfo &r, SposobZapisu) { return ZapisBezWarunku(ZapiszZmiany(r)); });
    // When the editor was shown and closed without OK, the copy is written as the editor left it.
    // In auto mode, nothing more is written here.
    if (edytor.edytuj(kopia, BrakUprawnienEwus(statusEwus), std::nullopt, pokaz, zapisz) != mrOk && pokaz) {
        if (const Rezultat<> zapis = ZapiszZmiany(kopia); !zapis) {
            edytor.komunikat(zapis.blad());
        }
    }
    KopiaUtworzona = true;
    return true;
}

_ReceptaWystawcaInfo WystawRecepte::ProfilDoWydruku() const
{
    _ReceptaWystawcaInfo profil = Profil;
    if (!profil.Pieczatka.isEmpty()) {
        // A bare file name: a folder part in the stored value never leads outside the folder.
        profil.Pieczatka = m_ustawienia.Foldery.FolderDokumentow + QFileInfo(profil.Pieczatka).fileName();
    }
    return profil;
}

_ReceptaWystawcaInfo WystawRecepte::ProfilBlankietow(const OpcjeBlankietow &opcje) const
{
    _ReceptaWystawcaInfo profil;
    // Without provider data, only the print size and set fields are taken from the profile; every
    // other field keeps its default.
    if (opcje.daneSwiadczeniodawcy) {
        profil = ProfilDoWydruku();
    } else {
        profil.receptaDrukWymiary = Profil.receptaDrukWymiary;
        profil.receptaDrukZestaw = Profil.receptaDrukZestaw;
    }
    if (opcje.daneLekarza) {
        profil.LekarzImie = Profil.LekarzImie;
        profil.LekarzaNaz = Profil.LekarzaNaz;
        profil.LekarzPWZ = Profil.LekarzPWZ;
        profil.LekarzTelefon = Profil.LekarzTelefon;
        profil.LekarzSpecjalizacja = Profil.LekarzSpecjalizacja;
        profil.LekarzPokazDane = Profil.LekarzPokazDane;
    } else {
        profil.LekarzImie.clear();
        profil.LekarzaNaz.clear();
        profil.LekarzPWZ.clear();
        profil.LekarzTelefon.clear();
        profil.LekarzSpecjalizacja.clear();
        profil.LekarzPokazDane = 1;
    }
    if (opcje.bezNumeru) {
        // Unnumbered forms print with profile type 1, the same type ProfilZalecen sets.
        profil.TYP_PROFILU = 1;
    }
    return profil;
}

_ReceptaWystawcaInfo WystawRecepte::ProfilZalecen() const
{
    _ReceptaWystawcaInfo profil = ProfilDoWydruku();
    profil.TYP_PROFILU = 1;
    profil.NIL_POKAZKODY = 0;
    profil.LekarzPokazDane = 2;
    return profil;
}

_ReceptaInfo WystawRecepte::RekordBlankietu(const QString &numer)
{
    _ReceptaInfo r;
    r.idr = -1;
    r.numer = numer;
    // No date: the renderer prints no issue date and no realisation mark.
    r.data = QDate();
    r.data_realizacji = QDate();
    r.przewlekle = QStringLiteral(" ");
    r.uprawnienia = QStringLiteral(" ");
    r.oddzialNFZ = QStringLiteral(" ");
    r.typRecepty.clear();
    return r;
}

_ReceptaInfo WystawRecepte::RekordZalecen(const QString &tekst)
{
    _ReceptaInfo r;
    r.idr = -1;
    r.typRecepty = QStringLiteral("Zalecenia");
    r.data = Clock::today();
    r.przewlekle.clear();
    r.uprawnienia.clear();
    r.oddzialNFZ.clear();
    _LekInfo lek;
    lek.receptura = true;
    // Recommendations print as a single compounded-drug line holding a heading and the trimmed
    // text.
    lek.trescRecptury = QStringLiteral("Zalecenia dla pacjenta: \r\n\r\n") + tekst.trimmed();
    r.DodajLek(lek);
    return r;
}

QString WystawRecepte::TekstZalecen() const
{
    QStringList linie;
    for (const _ReceptaInfo &r : ReceptyPapierowe.recepty) {
        // Only today's prescriptions fill the default text, each followed by an empty line.
        if (r.data == Clock::today()) {
            linie << r.LekiWJednejLinii(false) << QString();
        }
    }
    return linie.join(QLatin1Char('\n'));
}

bool WystawRecepte::DrukujRecepty(const Drukowanie &druk)
{
    // The ids of prescriptions whose print was never confirmed are collected so the user can give
    // them back first.
    QList<int> niepotwierdzone;
    for (const _ReceptaInfo &r : ReceptyPapierowe.recepty) {
        if (r.wydrukNiepotwierdzony) {
            niepotwierdzone << r.idr;
        }
    }
    DrukReceptPacjenta wydruk(m_dm);
    wydruk.Komunikat = druk.komunikat;
    wydruk.Pytanie = druk.niepotwierdzone;
    // Nothing a print job took is printed again unless the user gives it back first.
    const Rezultat<QList<int>> oddane = wydruk.Niepotwierdzone(niepotwierdzone);
    if (!oddane) {
        druk.komunikat(KomunikatBleduBazy(oddane.blad()));
        // Every early exit returns what wydruk.ListaNieaktualna reports.
        return wydruk.ListaNieaktualna();
    }
    QList<int> niewydrukowane;
    for (const _ReceptaInfo &r : ReceptyPapierowe.recepty) {
        // Unprinted prescriptions and those given back are reread, so the stored rows are printed,
        // not the window's copies.
        if (!r.druk || oddane->contains(r.idr)) {
            niewydrukowane << r.idr;
        }
    }
    const Rezultat<_ReceptyLista> doWydruku = wydruk.Wczytaj(niewydrukowane);
    if (!doWydruku) {
        druk.komunikat(KomunikatBleduBazy(doWydruku.blad()));
        return wydruk.ListaNieaktualna();
    }
    const _ReceptyLista &lista = *doWydruku;
    if (lista.Liczba() == 0) {
        return wydruk.ListaNieaktualna();
    }
    // m_zajecieDruku holds the print claim only while drukuj runs and is emptied after it.
    m_zajecieDruku = wydruk.Zajecie();
    const bool wydrukowano = druk.drukuj(ProfilDoWydruku(), Pacjent, lista, false, false);
    m_zajecieDruku = {};
    if (!wydrukowano) {
        return wydruk.ListaNieaktualna();
    }
    // The print is confirmed only after drukuj succeeded.
    wydruk.Potwierdz();
    for (const _ReceptaInfo &r : lista.recepty) {
        // These summaries feed the remote reply: descriptions separated by empty lines, and one
        // line per prescription's drugs.
        if (!PodsumowanieRecept.isEmpty()) {
            PodsumowanieRecept << QString();
        }
        PodsumowanieRecept << r.OpisLekow();
    }
    for (const _ReceptaInfo &r : lista.recepty) {
        PodsumowanieLekow << r.LekiWJednejLinii(true);
    }
    return true;
}

void WystawRecepte::DrukujBlankiety(const OpcjeBlankietow &opcje, const Drukowanie &druk)
{
    const _ReceptaWystawcaInfo profil = ProfilBlankietow(opcje);
    _ReceptyLista lista;
    // Unnumbered forms need no pool, so the asked number of blank records is printed at once.
    if (opcje.bezNumeru) {
        for (int i = 0; i < opcje.liczba; ++i) {
            lista.Dodaj(RekordBlankietu(QString()));
        }
        druk.drukuj(profil, _PacjentInfo(), lista, true, false);
        return;
    }
    if (opcje.idPuli < 0) {
        druk.komunikat(QStringLiteral("Wybierz pulę z numerami recept do wydruku!"));
        return;
    }
    // A pool id not among the loaded pools ends the call with no message.
    if (std::none_of(Pule.begin(), Pule.end(), [&](const _PulaNumerow &p) { return p.idpuli == opcje.idPuli; })) {
        return;
    }
    // Numbers are reserved before printing; poprzedni gets what the pool held before, which a
    // rollback needs.
    QStringList numery;
    QString poprzedni;
    if (const Rezultat<> zarezerwowano =
            ProfilePuleWBazie::ZarezerwujNumery(m_dm, Pule, opcje.idPuli, opcje.liczba, numery, poprzedni);
        !zarezerwowano) {
        druk.komunikat(KomunikatZPowodem(
            QStringLiteral("Nie można zaktualizować bieżącego numeru recepty w Puli numerów!"), zarezerwowano.blad()));
        return;
    }
    // A pool with too few numbers prints only the reserved ones, after a notice giving their
    // count.
    if (numery.size() < opcje.liczba) {
        druk.komunikat(QStringLiteral("Zabrakło wolnych numerów w wybranej puli.\nWydrukowana zostanie tylko część "
                                      "recept [%1]")
                           .arg(numery.size()));
    }
    for (const QString &numer : numery) {
        lista.Dodaj(RekordBlankietu(numer));
    }
    ZajecieBlankietow zajecie(numery);
    zajecie.Pytanie = druk.niepotwierdzone;
    m_zajecieDruku = zajecie.Zajecie();
    const bool wydrukowano = druk.drukuj(profil, _PacjentInfo(), lista, true, false);
    m_zajecieDruku = {};
    // A successful print keeps the numbers, and with no numbers there is nothing to give back.
    if (wydrukowano || numery.isEmpty()) {
        return;
    }
    // While the claim on the printed numbers is unresolved, they stay used and the user is told.
    // Otherwise they go back to the pool.
    if (zajecie.Nierozstrzygniete()) {
        druk.komunikat(zajecie.PozostajaWykorzystane());
        return;
    }
    OddajNumery(opcje.idPuli, numery, poprzedni, druk);
}

void WystawRecepte::OddajNumery(int idPuli, const QStringList &numery, const QString &poprzedni, const Drukowanie &druk)
{
    // The rollback runs from the last reserved number back to poprzedni. A failure names the range
    // that stays used, from the first number to the last.
    if (const Rezultat<> cofnieto = ProfilePuleWBazie::CofnijNumery(m_dm, Pule, idPuli, numery.last(), poprzedni);
        !cofnieto) {
        druk.komunikat(
            KomunikatZPowodem(QStringLiteral("Nie można przywrócić numerów w Puli numerów: numery recept %1 - %2 "
                                             "pozostają wykorzystane.")
                                  .arg(numery.first(), numery.last()),
                              cofnieto.blad()));
    }
}

void WystawRecepte::DrukujPonownie(int indeks, const Drukowanie &druk) const
{
    if (indeks < 0 || indeks >= ReceptyPapierowe.Liczba()) {
        druk.komunikat(QStringLiteral("Żadna recepta nie został wybrana! Zaznacz receptę i wykonaj funkcję ponownie."));
        return;
    }
    const _ReceptaInfo &r = ReceptyPapierowe[indeks];
    // Only a printed prescription can be reprinted; an unprinted one is sent to the normal print.
    if (!r.druk) {
        druk.komunikat(
            QStringLiteral("Wybrana recepta nie została jeszcze wydrukowana! Możesz ją wydrukować normalnie."));
        return;
    }
    if (r.wydrukNiepotwierdzony) {
        // Its print nobody confirmed: another program may be printing it now.
        DrukReceptPacjenta wydruk(m_dm);
        wydruk.Komunikat = druk.komunikat;
        // Ponownie asks through druk.pytanie; a false result ends without printing.
        if (!wydruk.Ponownie(r, druk.pytanie)) {
            return;
        }
    } else {
        druk.komunikat(QStringLiteral("Recepta ta została już wydrukowana! Funkcję należy użyć tylko wtedy gdy "
                                      "oryginał recepty został zniszczony lub chcesz wydrukować kopię recepty."));
    }
    _ReceptyLista lista;
    lista.Dodaj(r);
    druk.drukuj(ProfilDoWydruku(), Pacjent, lista, false, false);
}

void WystawRecepte::DrukujZalecenia(const Drukowanie &druk) const
{
    const _ReceptaWystawcaInfo profil = ProfilZalecen();
    QString tekst = TekstZalecen();
    // After each print the window comes back as the user left it, not filled anew.
    for (bool ponownie = false; druk.zalecenia(tekst, ponownie) == mrOk; ponownie = true) {
        // Each round prints the text as the user left it in the window.
        _ReceptyLista lista;
        lista.Dodaj(RekordZalecen(tekst));
        // The loop ends on any result of druk.zalecenia other than OK.
        druk.drukuj(profil, Pacjent, lista, false, true);
    }
}

bool WystawRecepte::BazaOtwarta(const TDataModuleFak *dm)
{
    // A null module counts as not open.
    return dm && dm->ADOBaza.polaczona();
}

Rezultat<> WystawRecepte::ZapiszSkrotHasla(TDataModuleFak &dm, int idProfilu, const QString &skrot,
                                           const QString &sprawdzone)
{
    const QString nieZapisano = QStringLiteral("Nie można zapisać hasła profilu w bazie danych.");
    const Rezultat<ZmianaWiersza> zapisano = ProfilePuleWBazie::ZapiszHasloProfilu(dm, idProfilu, skrot, sprawdzone);
    if (!zapisano)
        return Rezultat<>::Blad(KomunikatZPowodem(nieZapisano, zapisano.blad()));
    // A row changed or deleted meanwhile gives its own message; only Zapisana passes.
    if (*zapisano != ZmianaWiersza::Zapisana)
        return Rezultat<>::Blad(KomunikatZmianyWMiedzyczasie(nieZapisano, *zapisano));
    return {};
}
