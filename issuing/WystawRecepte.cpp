#include "issuing/WystawRecepte.h"

#include "app/WystawcyLista.h"
#include "common/IniFile.h"
#include "data/Globals.h"
#include "data/PacjentIstniejeWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Walidatory.h"
#include "printouts/DrukRecepty.h"
#include "registers/UstawieniaERecepty.h"

#include <QFileInfo>

namespace {

const QString kBrakProfili =
    QStringLiteral("W programie Kardelo nie zdefiniowano profili.\n\nUruchom program Kardelo i utwórz profil.");

int liczbaCalkowita(const QString &tekst)
{
    bool ok = false;
    const int liczba = tekst.trimmed().toInt(&ok);
    return ok ? liczba : -1;
}

} // namespace

WystawRecepte::WystawRecepte()
{
    Profil.ids = -1;
}

bool WystawRecepte::PierwszaAktywacja()
{
    if (Aktywowano) {
        return false;
    }
    Aktywowano = true;
    PokazRecepty = true;
    TylkoSkierowania = true;
    HistoriaReceptur.Clear();
    return true;
}

WystawRecepte::Zakladka WystawRecepte::ZakladkaStartowa() const
{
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
    return zakladka == ZakladkaSkierowania ? TylkoSkierowania : PokazRecepty;
}

void WystawRecepte::wybierzProfilZdalnie(const Interakcja &interakcja)
{
    IdProfilu = -1;
    const int liczba = gWystawcyLista.Liczba();
    if (liczba == 0) {
        interakcja.komunikat(kBrakProfili);
    }
    if (TrybShowPL) {
        IdProfilu = liczbaCalkowita(IdProfiluShowPL);
    } else if (liczba == 1) {
        IdProfilu = gWystawcyLista.Element(0).ids;
    } else if (liczba > 1) {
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
    if (IdProfilu != -1 && !profil) {
        interakcja.komunikat(QStringLiteral("W programie Kardelo nie zdefiniowano profilu o ID: ")
                             + QString::number(IdProfilu));
        IdProfilu = -1;
    }
    if (profil && !profil->pass.isEmpty() && !interakcja.zaloguj(*profil)) {
        interakcja.komunikat(QStringLiteral("Błędne hasło!"));
        IdProfilu = -1;
    }
}

void WystawRecepte::WczytajProfilIPacjenta(const Interakcja &interakcja)
{
    if (!TrybZdalny) {
        TylkoSkierowania = true;
        PokazRecepty = true;
    } else {
        wybierzProfilZdalnie(interakcja);
    }
    // A missing row leaves nothing of the previous profile behind.
    Profil = _ReceptaWystawcaInfo();
    DataModuleFak->WczytajProfil(Profil, IdProfilu, false);
    PrzeladujPule();
    if (!JestProfil()) {
        if (!TrybZdalny) {
            interakcja.komunikat(QStringLiteral("Brak profilu o tym ID"));
        }
        IdProfilu = -1;
        Pacjent.Wyczysc();
    }
    if (TrybZdalny) {
        PodsumowanieRecept.clear();
        PodsumowanieLekow.clear();
        WynikiZdalne.clear();
        Pacjent.Wyczysc();
        if (TrybShowPL) {
            Pacjent.idp = liczbaCalkowita(IdPacjentaShowPL);
        } else {
            Pacjent.pesel = PeselZdalny;
        }
    }
    wczytajPacjenta();
}

void WystawRecepte::wczytajPacjenta()
{
    // Only a remote start names its patient by identity; it is found, or stored when new.
    if (TrybZdalny && !TrybShowPL && Pacjent.idp == -1) {
        DataModuleFak->WczytajPacjenta(Pacjent, true);
        return;
    }
    PrzeladujPacjenta();
}

int WystawRecepte::FiltrDaty(const QString &plikIni) const
{
    IniFile ini(plikIni);
    if (plikIni.isEmpty() || !ini.load()) {
        return -1;
    }
    const int filtr = ini.readInteger(
        QStringLiteral("ReceptyFiltr"), QStringLiteral("Profil_") + QString::number(Profil.ids), DomyslnyFiltrDaty);
    return filtr < 0 || filtr > 2 ? DomyslnyFiltrDaty : filtr;
}

QString WystawRecepte::Tytul() const
{
    QString tytul = QStringLiteral("Profil: ") + Profil.PROFIL_NAZWA;
    const QString lekarz = ImieNazwiskoLekarza(Profil);
    if (!lekarz.trimmed().isEmpty()) {
        tytul += QStringLiteral(" [") + lekarz + QStringLiteral("]");
    }
    return tytul + QStringLiteral(" ID: ") + QString::number(Profil.ids) + QStringLiteral(" v. ") + gWersjaProgramu;
}

QString WystawRecepte::EtykietaPacjenta() const
{
    if (!JestPacjent()) {
        return QStringLiteral("<table><tr><td width=\"20\"></td><td><b>Nie wybrano pacjenta!</b></td></tr>"
                              "<tr><td></td><td>Wybierz pacjenta z bazy danych</td></tr></table>");
    }
    auto wiersz = [](const QString &etykieta, const QString &wartosc) {
        return QStringLiteral("<tr><td width=\"20\"></td><td width=\"80\">") + etykieta + QStringLiteral("</td><td>")
               + wartosc + QStringLiteral("</td></tr>");
    };
    auto pogrubione = [](const QString &tekst) {
        return QStringLiteral("<b>") + tekst.toHtmlEscaped() + QStringLiteral("</b>");
    };
    return QStringLiteral("<table>") + wiersz(QStringLiteral("Pacjent:"), pogrubione(WiekPacjenta(Pacjent, false)))
           + wiersz(QStringLiteral("Adres:"), Pacjent.AdresPelny().toHtmlEscaped())
           + wiersz(QStringLiteral("PESEL:"), pogrubione(Pacjent.pesel)) + QStringLiteral("</table>");
}

void WystawRecepte::PrzeladujPacjenta()
{
    const int idp = Pacjent.idp;
    Pacjent.Wyczysc();
    if (idp == -1) {
        return;
    }
    bool istnieje = false;
    if (!PacjentIstniejeWBazie::Sprawdz(*DataModuleFak, idp, &istnieje) || !istnieje) {
        return;
    }
    Pacjent.idp = idp;
    DataModuleFak->WczytajPacjenta(Pacjent, false);
}

void WystawRecepte::WybierzPacjenta(int idp)
{
    Pacjent.Wyczysc();
    Pacjent.idp = idp;
    PrzeladujPacjenta();
}

bool WystawRecepte::PacjentDoEdycji(QString *komunikat) const
{
    bool istnieje = false;
    if (!PacjentIstniejeWBazie::Sprawdz(*DataModuleFak, Pacjent.idp, &istnieje)) {
        *komunikat = QStringLiteral("Nie można połączyć się z bazą danych");
        return false;
    }
    return true;
}

void WystawRecepte::PrzeladujProfil()
{
    DataModuleFak->WczytajProfil(Profil, IdProfilu, false);
}

void WystawRecepte::PrzeladujPule()
{
    DataModuleFak->WczytajPule(Profil.ids, Pule);
}

QString WystawRecepte::PrzyciskSkrotu(int klawisz)
{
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
