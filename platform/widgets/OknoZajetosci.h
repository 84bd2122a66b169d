#pragma once

#include "common/PolaczenieHttps.h"
#include "platform/widgets/OknoBezWejscia.h"

class QLabel;
class QProgressBar;

// The modal busy window shown while a network transfer runs on a worker thread: it repaints, moves
// its progress bar and takes no input; Esc and the close box are ignored, and no other window of the
// program can be clicked until the transfer ends. The CSV import shows its progress in one too.
class OknoZajetosci final : public OknoBezWejscia
{
    Q_OBJECT

public:
    explicit OknoZajetosci(QWidget *rodzic = nullptr);

    // Runs praca on a worker thread behind a new busy window and returns when it has finished; the
    // report handed to praca moves the window's bar and, when given, the caller's bar too.
    static void czekaj(const std::function<void(const PolaczenieHttps::Postep &raport)> &praca,
                       QProgressBar *pasekWywolujacego = nullptr);
    // Shows a new busy window with the text opis while czekaj, which waits in a loop of its own on the
    // GUI thread (the desktop's opener), runs.
    static void czekajNa(const QString &opis, const std::function<void()> &czekaj);
    // Makes every PolaczenieHttps::wykonajZPetla() of the program wait behind this window.
    static void zainstaluj();

    void pokazPostep(qint64 pobrane, qint64 calosc);
    void ustawOpis(const QString &opis);

private:
    QLabel *m_opis;
    QProgressBar *m_pasek;
};

// Shows a transfer's progress on a bar; large totals are counted in KiB so the bar's int range holds
// them. A total of 0 (unknown) makes the bar a busy indicator.
void pokazPostepNaPasku(QProgressBar *pasek, qint64 pobrane, qint64 calosc);
