#include "app/forms/OknaOczekujace.h"

#include "app/forms/TFormPanelGlownyWystawianie.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QTimer>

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
