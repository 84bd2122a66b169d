#include "app/forms/OknaOczekujace.h"

#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/TDataModuleFak.h"
#include "platform/widgets/DialogService.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QTimer>

bool WczytajProfilIPacjentaOknaRecepty(int idProfilu, _ReceptaWystawcaInfo &profil)
{
    if (!DataModuleFak) {
        return false;
    }
    DataModuleFak->WczytajProfil(profil, idProfilu, false);
    return profil.ids == idProfilu;
}

void PokazOknoReceptyModalnie(QWidget *rodzic)
{
    DialogService::information(rodzic, QStringLiteral("Okno wystawiania recept nie jest jeszcze dostępne."));
}

namespace {

// Stands in for the prescription window in a start by another program: it drives the main
// window's first activation and close without a sender, as that window does.
class OknoReceptyZastepcze : public QMainWindow
{
public:
    OknoReceptyZastepcze()
    {
        setObjectName(QStringLiteral("FormWystawRecepte"));
        setWindowTitle(QStringLiteral("Kardelo"));
        resize(800, 600);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMainWindow::showEvent(event);
        // After the window has painted, so messages of the start appear over it.
        QTimer::singleShot(0, this, [] {
            if (FormPanelGlownyWystawianie) {
                FormPanelGlownyWystawianie->FormActivate(nullptr);
            }
        });
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (FormPanelGlownyWystawianie) {
            FormPanelGlownyWystawianie->FormClose(nullptr);
        }
        event->accept();
    }
};

} // namespace

QMainWindow *UtworzOknoReceptyZdalne(const QStringList &)
{
    return new OknoReceptyZastepcze;
}
