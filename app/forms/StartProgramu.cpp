#include "app/forms/StartProgramu.h"

#include "app/forms/OknaOczekujace.h"
#include "app/forms/TFormLogin.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "app/forms/TFormUstawieniaProgramu.h"
#include "app/forms/TFormoprogramie.h"
#include "data/TDataModuleFak.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormZalecenia.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormBazaLekarzy.h"
#include "registers/forms/TFormBazaSwiadczeniodawcow.h"
#include "registers/forms/TFormLekDodaj.h"
#include "registers/forms/TFormLekarzDodaj.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"

#include <QLibraryInfo>
#include <QMainWindow>
#include <QPointer>
#include <QTranslator>

#include <exception>

namespace {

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

QWidget *StartProgramu::UtworzOkna(TrybStartu tryb, const QStringList &argumenty)
{
    DataModuleFak = new TDataModuleFak;
    DataModuleFak->PrzedAktualizacja = [](const QString &tekst) { DialogService::information(nullptr, tekst); };

    if (tryb == TrybStartu::Normalny) {
        FormPanelGlownyWystawianie = new TFormPanelGlownyWystawianie;
        oknoGlowne = FormPanelGlownyWystawianie;
    } else {
        oknoGlowne = UtworzOknoReceptyZdalne(argumenty);
        FormPanelGlownyWystawianie = new TFormPanelGlownyWystawianie;
        oknoDrugie = FormPanelGlownyWystawianie;
    }

    // The windows of the start-up order that exist so far, each owned by the main window.
    FormLogin = new TFormLogin(oknoGlowne);
    FormUstawieniaProgramu = new TFormUstawieniaProgramu(oknoGlowne);
    FormSlownikEdycja = new TFormSlownikEdycja(oknoGlowne);
    FormSlownikWybor = new TFormSlownikWybor(oknoGlowne);
    Formoprogramie = new TFormoprogramie(oknoGlowne);
    FormZalecenia = new TFormZalecenia(oknoGlowne);
    FormBazaLekow = new TFormBazaLekow(oknoGlowne);
    FormBazaSwiadczeniodawcow = new TFormBazaSwiadczeniodawcow(oknoGlowne);
    FormSwiadczeniodawcaDodaj = new TFormSwiadczeniodawcaDodaj(oknoGlowne);
    FormBazaLekarzy = new TFormBazaLekarzy(oknoGlowne);
    FormLekarzDodaj = new TFormLekarzDodaj(oknoGlowne);
    FormLekDodaj = new TFormLekDodaj(oknoGlowne);
    return oknoGlowne;
}

void StartProgramu::ZwolnijOkna()
{
    delete oknoDrugie;
    delete oknoGlowne;
    FormPanelGlownyWystawianie = nullptr;
    FormLogin = nullptr;
    FormUstawieniaProgramu = nullptr;
    FormSlownikEdycja = nullptr;
    FormSlownikWybor = nullptr;
    Formoprogramie = nullptr;
    FormZalecenia = nullptr;
    FormBazaLekow = nullptr;
    FormBazaSwiadczeniodawcow = nullptr;
    FormSwiadczeniodawcaDodaj = nullptr;
    FormBazaLekarzy = nullptr;
    FormLekarzDodaj = nullptr;
    FormLekDodaj = nullptr;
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
