/*
 * Runs blocking work behind a modal busy window. czekaj runs the work on a std::thread and spins a
 * local event loop until the thread posts quit; progress reaches the GUI thread by queued calls.
 * czekajNa runs the wait on the GUI thread with the window shown. zainstaluj makes czekaj the wait
 * of PolaczenieHttps.
 */
#include "platform/widgets/OknoZajetosci.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <climits>
#include <thread>

void pokazPostepNaPasku(QProgressBar *pasek, qint64 pobrane, qint64 calosc)
{
    if (!pasek)
        return;
    // Totals above INT_MAX are counted in KiB, and the count is divided the same way, so the ratio
    // holds: a total of 3221225472 bytes gives a maximum of 3145728.
    const int dzielnik = calosc > INT_MAX ? 1024 : 1;
    // A total of 0 or less gives the range 0..0, which QProgressBar draws as a busy indicator.
    pasek->setMaximum(calosc > 0 ? int(calosc / dzielnik) : 0);
    pasek->setValue(int(pobrane / dzielnik));
}

OknoZajetosci::OknoZajetosci(QWidget *rodzic)
    : OknoBezWejscia(rodzic)
    , m_opis(new QLabel(QStringLiteral("Trwa połączenie z serwerem…"), this))
    , m_pasek(new QProgressBar(this))
{
    setObjectName(QStringLiteral("OknoZajetosci"));
    setWindowTitle(QStringLiteral("Proszę czekać"));
    m_opis->setObjectName(QStringLiteral("Opis"));
    m_pasek->setObjectName(QStringLiteral("Pasek"));
    // Busy indicator until the first report sets a real range.
    m_pasek->setRange(0, 0);
    m_pasek->setMinimumWidth(320);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(m_opis);
    uklad->addWidget(m_pasek);
}

void OknoZajetosci::pokazPostep(qint64 pobrane, qint64 calosc)
{
    pokazPostepNaPasku(m_pasek, pobrane, calosc);
}

void OknoZajetosci::ustawOpis(const QString &opis)
{
    m_opis->setText(opis);
}

void OknoZajetosci::czekaj(const std::function<void(const PolaczenieHttps::Postep &raport)> &praca,
                           QProgressBar *pasekWywolujacego)
{
    OknoZajetosci okno(QApplication::activeWindow());
    QPointer<QProgressBar> pasek(pasekWywolujacego);
    // The worker reports through queued calls, so the bars are only touched on the GUI thread.
    const PolaczenieHttps::Postep raport = [&okno, pasek](qint64 pobrane, qint64 calosc) {
        QMetaObject::invokeMethod(
            &okno,
            [&okno, pasek, pobrane, calosc] {
                okno.pokazPostep(pobrane, calosc);
                pokazPostepNaPasku(pasek, pobrane, calosc);
            },
            Qt::QueuedConnection);
        return true;
    };
    // A loop of its own rather than exec(): the window may be put away while a question is open,
    // and the wait goes on until the work ends.
    QEventLoop petla;
    std::thread watek([&] {
        praca(raport);
        // Queued, so the GUI thread's loop ends itself once praca has returned.
        QMetaObject::invokeMethod(&petla, &QEventLoop::quit, Qt::QueuedConnection);
    });
    okno.show();
    petla.exec();
    okno.hide();
    // Waits for the thread to end before okno and petla, which it references, go out of scope.
    watek.join();
}

void OknoZajetosci::czekajNa(const QString &opis, const std::function<void()> &czekaj)
{
    OknoZajetosci okno(QApplication::activeWindow());
    okno.ustawOpis(opis);
    okno.show();
    czekaj();
    okno.hide();
}

void OknoZajetosci::zainstaluj()
{
    // No caller's bar is passed, so only the window's own bar moves.
    PolaczenieHttps::ustawOczekiwanie([](const auto &praca) { czekaj(praca); });
}
