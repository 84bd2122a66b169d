#include "app/forms/StartProgramu.h"

#include "app/PanelGlowny.h"
#include "app/UstawieniaIni.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "app/forms/TFormUstawieniaProgramu.h"
#include "app/forms/TFormoprogramie.h"
#include "blanks/TFormPrzelew.h"
#include "blanks/forms/PodgladPrzelewu.h"
#include "blanks/forms/TFormDrukRecept.h"
#include "blanks/forms/TFormReceptyZakres.h"
#include "common/TlumaczeniaQt.h"
#include "common/ZPowodem.h"
#include "data/BazaLekowSzukaj.h"
#include "data/Globals.h"
#include "data/OtwarcieZWyprzedzeniem.h"
#include "data/TDataModuleFak.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "edocs/WymianaZNadawca.h"
#include "edocs/ZalegleWyniki.h"
#include "edocs/forms/TFormSkierowanie.h"
#include "edocs/forms/TFormaEmpty.h"
#include "edocs/forms/WidokERecept.h"
#include "edocs/forms/WidokSkierowan.h"
#include "issuing/eWUS.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormDaneLeku.h"
#include "issuing/forms/TFormDaneRecepty.h"
#include "issuing/forms/TFormWystawRecepte.h"
#include "issuing/forms/TFormZalecenia.h"
#include "platform/OtwieraczPulpitu.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/DopasowanieDoEkranu.h"
#include "platform/widgets/OknoKomunikacjiP1.h"
#include "platform/widgets/OknoZajetosci.h"
#include "printouts/TFormCreateWydruk.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "printouts/forms/TFormPostepWydruku.h"
#include "printouts/forms/TFormPytanie.h"
#include "printouts/forms/TFormRaportGen.h"
#include "printouts/forms/TFormReceptyEdytor.h"
#include "printouts/forms/TfrmPreview.h"
#include "registers/OznaczoneDokumenty.h"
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

#include <QApplication>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

QPointer<QWidget> oknoGlowne;
QPointer<QWidget> oknoDrugie;

// A window of the start-up table. The start gives its global the way to make it, with the main
// window as owner; the window itself is made when it is first asked for. The end takes that way
// back before anything is freed, so no window is made while the program ends.
struct OknoStartowe {
    std::function<void()> przygotuj;
    std::function<void()> odlacz;
    std::function<void()> zwolnij;
    // A window's class and a free-standing instance of it; empty for a widget-free object.
    const char *klasa = nullptr;
    std::function<QWidget *()> osobno;
};

// A widget-free object of the table, made and freed at the same places as the windows.
template <typename T>
OknoStartowe obiekt(OknoNaZadanie<T> &globalne)
{
    OknoStartowe o;
    o.przygotuj = [&globalne] { globalne.UstawBudowe([] { return new T; }); };
    o.odlacz = [&globalne] { globalne.UstawBudowe({}); };
    o.zwolnij = [&globalne] {
        delete globalne.Istniejace();
        globalne = nullptr;
    };
    return o;
}

// A window of the table: made with the main window as its parent; a widget can also be made on its own.
template <typename T>
OknoStartowe okno(OknoNaZadanie<T> &globalne)
{
    OknoStartowe o = obiekt(globalne);
    o.przygotuj = [&globalne] { globalne.UstawBudowe([] { return new T(oknoGlowne); }); };
    if constexpr (std::is_base_of_v<QWidget, T>) {
        o.klasa = T::staticMetaObject.className();
        o.osobno = [] { return new T; };
    }
    return o;
}

// The windows after the two main windows, in the program's start-up order, then the profile editor
// and the e-referral editor, which were always made only on first use; each is made when first asked
// for and freed in the reverse order. Adding a window is adding its row here.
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
        okno(FormSwiadczeniodawca),
        okno(FormSkierowanie),
    };
    return tabela;
}

} // namespace

std::vector<StartProgramu::OknoTabeli> StartProgramu::OknaTabeli()
{
    std::vector<OknoTabeli> okna;
    for (const OknoStartowe &o : oknaStartowe()) {
        if (o.osobno)
            okna.push_back({o.klasa, o.osobno});
    }
    return okna;
}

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
    Konfiguracja::ZapiszKluczOdRazu = &UstawieniaIni::ZapiszOdRazu;
    TFormWystawRecepte::AktywujPanelGlowny = [] {
        if (FormPanelGlownyWystawianie)
            FormPanelGlownyWystawianie->FormActivate(nullptr);
    };
    TFormWystawRecepte::ZamknijPanelGlowny = [] {
        if (FormPanelGlownyWystawianie)
            FormPanelGlownyWystawianie->FormClose(nullptr);
    };
    // The program's one pickup: what it told is told once while the program runs, wherever it ran.
    const auto zalegle = std::make_shared<ZalegleWyniki>();
    TFormWystawRecepte::UtworzStrone = [zalegle](StronaEDokumentow::Rodzaj rodzaj,
                                                 const StronaEDokumentow::Okno &okno) -> StronaEDokumentow * {
        if (rodzaj == StronaEDokumentow::Rodzaj::ERecepty)
            return new WidokERecept(okno, zalegle);
        return new WidokSkierowan(okno, zalegle);
    };
    // A patient or a profile is deleted only once the pickup has told which of its documents runs it did not see
    // end hold.
    OznaczoneDokumenty::TrwajaceWysylki = [zalegle](TDataModuleFak &dm,
                                                    const OznaczoneDokumenty::Komunikat &komunikat) {
        return zalegle->Dokoncz(dm, gKonfiguracja.Foldery, komunikat).niezakonczone();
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
        return FormReceptyEdytor->Edytuj(zestaw, indeksWymiarow);
    };
}

QWidget *StartProgramu::UtworzOkna(TrybStartu tryb, const QStringList &argumenty)
{
    DataModuleFak = new TDataModuleFak(gKonfiguracja.Ustawienia);
    WymianaZNadawca::OknoOczekiwania = &OknoKomunikacjiP1::pokaz;
    OtwieraczPulpitu::Zglos = [](const QString &komunikat) {
        DialogService::warning(QApplication::activeWindow(), komunikat);
    };
    OtwieraczPulpitu::Oczekiwanie = &OknoZajetosci::czekajNa;
    TFormCreateWydruk::PokazPodglad = &TfrmPreview::PokazDokument;
    TFormCreateWydruk::UstawDrukarke = [] { DialogService::printerSetup(nullptr); };
    DialogService::connectPrintToFile();
    // Every window opens whole on the screen, a small laptop's too.
    DopasowanieDoEkranu::Zainstaluj();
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
    // A new run: the about box keeps its own caption until the first activation says otherwise.
    TFormoprogramie::PokazWersjeWTytule(QString());
    for (const OknoStartowe &o : oknaStartowe()) {
        o.przygotuj();
    }
    return oknoGlowne;
}

void StartProgramu::ZwolnijOkna()
{
    gEwus.Haslo = nullptr;
    const auto &tabela = oknaStartowe();
    for (const OknoStartowe &o : tabela) {
        o.odlacz();
    }
    for (auto o = tabela.rbegin(); o != tabela.rend(); ++o) {
        o->zwolnij();
    }
    delete oknoDrugie;
    delete oknoGlowne;
    FormPanelGlownyWystawianie = nullptr;
    delete DataModuleFak;
    DataModuleFak = nullptr;
    DopasowanieDoEkranu::Odinstaluj();
}

void StartProgramu::Zakoncz()
{
    ZwolnijOkna();
    // No worker thread outlives the program: what it reads or holds is let go before the program ends.
    BazaLekowSzukaj::Porzuc();
    OtwarcieZWyprzedzeniem::Porzuc();
}

int StartProgramu::Uruchom(int argc, char *argv[])
{
    QStringList argumentyStartu;
    for (int i = 1; i < argc; ++i) {
        argumentyStartu << QString::fromLocal8Bit(argv[i]);
    }
    // The database opens while Qt and the windows start up.
    if (Tryb(argumentyStartu) == TrybStartu::Normalny) {
        PanelGlowny::OtworzBazeZWyprzedzeniem(PanelGlowny::FolderySystemu());
    }
    AplikacjaKardelo aplikacja(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kardelo"));
    TlumaczeniaQt::Zainstaluj();
    // Every network transfer of the program waits behind the modal busy window.
    OknoZajetosci::zainstaluj();
    int wynik = 0;
    try {
        const QStringList argumenty = QCoreApplication::arguments().mid(1);
        const TrybStartu tryb = Tryb(argumenty);
        QWidget *glowne = UtworzOkna(tryb, argumenty);
        if (tryb == TrybStartu::Normalny) {
            // Not listening means another Kardelo of this user already does; other programs' data
            // then reach that one, so there is nothing to tell.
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
    Zakoncz();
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
        nullptr, ZPowodem(QStringLiteral("Wystąpił nieoczekiwany błąd programu."), opis), QStringLiteral("Kardelo"));
}
