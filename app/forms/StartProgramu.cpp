#include "app/forms/StartProgramu.h"

#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "app/forms/TFormUstawieniaProgramu.h"
#include "app/forms/TFormoprogramie.h"
#include "blanks/TFormPrzelew.h"
#include "blanks/forms/PodgladPrzelewu.h"
#include "blanks/forms/TFormDrukRecept.h"
#include "blanks/forms/TFormReceptyZakres.h"
#include "data/TDataModuleFak.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "edocs/WymianaZNadawca.h"
#include "edocs/forms/TFormaEmpty.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormDaneLeku.h"
#include "issuing/forms/TFormDaneRecepty.h"
#include "issuing/forms/TFormWystawRecepte.h"
#include "issuing/forms/TFormZalecenia.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/OknoKomunikacjiP1.h"
#include "platform/widgets/OknoZajetosci.h"
#include "printouts/TFormCreateWydruk.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "printouts/forms/TFormPostepWydruku.h"
#include "printouts/forms/TFormPytanie.h"
#include "printouts/forms/TFormRaportGen.h"
#include "printouts/forms/TFormReceptyEdytor.h"
#include "printouts/forms/TfrmPreview.h"
#include "registers/forms/TFormBadanieTyp.h"
#include "registers/forms/TFormBazaLekarzy.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormBazaSwiadczeniodawcow.h"
#include "registers/forms/TFormImportCSV.h"
#include "registers/forms/TFormLekDodaj.h"
#include "registers/forms/TFormLekarzDodaj.h"
#include "registers/forms/TFormLogin.h"
#include "registers/forms/TFormObliczSubChemiczna.h"
#include "registers/forms/TFormPacjentDodaj.h"
#include "registers/forms/TFormPodsumowanieW.h"
#include "registers/forms/TFormPulaDodaj.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"

#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <exception>
#include <functional>
#include <vector>

namespace {

// A window of the start-up table: makes its global with the main window as owner, and frees it.
struct OknoStartowe {
    std::function<void(QWidget *wlasciciel)> utworz;
    std::function<void()> zwolnij;
};

template <typename T>
OknoStartowe okno(T *&globalne)
{
    return {[&globalne](QWidget *wlasciciel) {
                // The prescription window of a remote start exists already as the main window.
                if (!globalne)
                    globalne = new T(wlasciciel);
            },
            [&globalne] {
                delete globalne;
                globalne = nullptr;
            }};
}

// A widget-free object of the table, made and freed at the same place.
template <typename T>
OknoStartowe obiekt(T *&globalne)
{
    return {[&globalne](QWidget *) { globalne = new T; },
            [&globalne] {
                delete globalne;
                globalne = nullptr;
            }};
}

// The windows made after the two main windows, in the program's start-up order. Adding a window
// is adding its row here.
const std::vector<OknoStartowe> &oknaStartowe()
{
    static const std::vector<OknoStartowe> tabela = {
        okno(FormWystawRecepte),
        okno(FormaEmpty),
        okno(FormBazaPacjentow),
        okno(FormPacjentDodaj),
        okno(FormObliczSubChemiczna),
        okno(FormImportCSV),
        okno(FormBadanieTyp),
        okno(FormLogin),
        okno(FormPulaDodaj),
        okno(FormCreateWydruk),
        okno(frmPreview),
        okno(FormUstawieniaProgramu),
        okno(FormBazaSwiadczeniodawcow),
        okno(FormSlownikEdycja),
        okno(FormSlownikWybor),
        okno(FormRaportGen),
        okno(Formoprogramie),
        okno(FormDrukRecept),
        okno(FormPodsumowanieW),
        okno(FormPostepWydruku),
        okno(FormReceptyEdytor),
        okno(FormPytanie),
        okno(FormZalecenia),
        okno(FormReceptyZakres),
        obiekt(FormPrzelew),
        okno(FormBazaLekow),
        okno(FormDaneLeku),
        okno(FormDaneRecepty),
        okno(FormDrukowanieRecept),
        okno(FormSwiadczeniodawcaDodaj),
        okno(FormBazaLekarzy),
        okno(FormLekarzDodaj),
        okno(FormLekDodaj),
    };
    return tabela;
}

QPointer<QWidget> oknoGlowne;
QPointer<QWidget> oknoDrugie;

} // namespace

TrybStartu StartProgramu::Tryb(const QStringList &argumenty)
{
    if (argumenty.size() == 2 && argumenty.first() == QLatin1String("remote")) {
        return TrybStartu::Zdalny;
    }
    if (argumenty.size() >= 3 && argumenty.first() == QLatin1String("showPL")) {
        return TrybStartu::ZdalnyPoId;
    }
    return TrybStartu::Normalny;
}

void StartProgramu::PolaczOknaProgramu()
{
    TFormWystawRecepte::AktywujPanelGlowny = [] {
        if (FormPanelGlownyWystawianie)
            FormPanelGlownyWystawianie->FormActivate(nullptr);
    };
    TFormWystawRecepte::ZamknijPanelGlowny = [] {
        if (FormPanelGlownyWystawianie)
            FormPanelGlownyWystawianie->FormClose(nullptr);
    };
    const auto pokazZestawNadruku = [](int indeks) {
        if (FormUstawieniaProgramu)
            FormUstawieniaProgramu->PokazZestawNadruku(indeks);
    };
    TFormDrukowanieRecept::PokazZestawNadruku = pokazZestawNadruku;
    TFormSwiadczeniodawca::PokazZestawNadruku = pokazZestawNadruku;
    TFormSwiadczeniodawca::EdytujZestawyWydruku = [](const QString &zestaw, int indeksWymiarow) {
        if (!FormReceptyEdytor)
            return false;
        FormReceptyEdytor->Zmieniono = false;
        FormReceptyEdytor->WczytajListeZestawow(zestaw);
        FormReceptyEdytor->IndeksWymiarow = indeksWymiarow;
        FormReceptyEdytor->exec();
        return FormReceptyEdytor->Zmieniono;
    };
}

QWidget *StartProgramu::UtworzOkna(TrybStartu tryb, const QStringList &argumenty)
{
    DataModuleFak = new TDataModuleFak;
    DataModuleFak->PrzedAktualizacja = [](const QString &tekst) { DialogService::information(nullptr, tekst); };
    WymianaZNadawca::OknoOczekiwania = &OknoKomunikacjiP1::pokaz;
    TFormCreateWydruk::PokazPodglad = &TfrmPreview::PokazDokument;
    TFormCreateWydruk::UstawDrukarke = [] { DialogService::printerSetup(nullptr); };
    DialogService::connectPrintToFile();
    TFormPrzelew::Podglad = &PokazPodgladPrzelewu;
    PolaczOknaProgramu();

    // The first window made is the application's main window; the other of the two follows it.
    if (tryb == TrybStartu::Normalny) {
        FormPanelGlownyWystawianie = new TFormPanelGlownyWystawianie;
        oknoGlowne = FormPanelGlownyWystawianie;
    } else {
        FormWystawRecepte = new TFormWystawRecepte;
        FormWystawRecepte->UstawStartZdalny(argumenty);
        oknoGlowne = FormWystawRecepte;
        FormPanelGlownyWystawianie = new TFormPanelGlownyWystawianie;
        oknoDrugie = FormPanelGlownyWystawianie;
    }
    for (const OknoStartowe &o : oknaStartowe()) {
        o.utworz(oknoGlowne);
    }
    return oknoGlowne;
}

void StartProgramu::ZwolnijOkna()
{
    const auto &tabela = oknaStartowe();
    for (auto o = tabela.rbegin(); o != tabela.rend(); ++o) {
        o->zwolnij();
    }
    delete oknoDrugie;
    delete oknoGlowne;
    FormPanelGlownyWystawianie = nullptr;
    delete DataModuleFak;
    DataModuleFak = nullptr;
}

int StartProgramu::Uruchom(int argc, char *argv[])
{
    AplikacjaKardelo aplikacja(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kardelo"));
    // Qt's own dialogs (files, page set-up) speak Polish like the rest of the program, where the
    // system has the translation installed.
    QTranslator tlumaczenieQt;
    if (tlumaczenieQt.load(QLocale(QLocale::Polish, QLocale::Poland),
                           QStringLiteral("qtbase"),
                           QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&tlumaczenieQt);
    }
    // Every network transfer of the program waits behind the modal busy window.
    OknoZajetosci::zainstaluj();
    int wynik = 0;
    try {
        const QStringList argumenty = QCoreApplication::arguments().mid(1);
        const TrybStartu tryb = Tryb(argumenty);
        QWidget *glowne = UtworzOkna(tryb, argumenty);
        if (tryb == TrybStartu::Normalny) {
            FormPanelGlownyWystawianie->UruchomOdbiorDanych();
        }
        glowne->show();
        wynik = QApplication::exec();
    } catch (const std::exception &e) {
        AplikacjaKardelo::PokazBlad(QString::fromLocal8Bit(e.what()));
        wynik = 1;
    } catch (...) {
        AplikacjaKardelo::PokazBlad(QString());
        wynik = 1;
    }
    ZwolnijOkna();
    return wynik;
}

AplikacjaKardelo::AplikacjaKardelo(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool AplikacjaKardelo::notify(QObject *odbiorca, QEvent *zdarzenie)
{
    try {
        return QApplication::notify(odbiorca, zdarzenie);
    } catch (const std::exception &e) {
        PokazBlad(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        PokazBlad(QString());
    }
    return false;
}

void AplikacjaKardelo::PokazBlad(const QString &opis)
{
    DialogService::error(
        nullptr, QStringLiteral("Wystąpił nieoczekiwany błąd programu.\n\n") + opis, QStringLiteral("Kardelo"));
}
