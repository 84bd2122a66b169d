#pragma once

#include <QApplication>
#include <QPointer>

// The application of the window tests. No test may wait for a person: a modal window (QDialog::exec(),
// a message box, a window shown modal over a loop of its own) or a menu run by QMenu::exec() still up
// once its loop has run what was queued before it showed fails the running test at once, naming the
// window and quoting its texts, and is closed so the test goes on. A test closes the windows it opens from a zero-time timer set
// before the call that shows them; one that closes a window later (after a delay, on a signal) says
// so with an OczekiwaneOkno. The program's wait windows, closed by the work they wait for, are let be.
class AplikacjaTestowa final : public QApplication
{
public:
    AplikacjaTestowa(int &argc, char **argv);

    bool notify(QObject *odbiorca, QEvent *zdarzenie) override;

    // Windows of the class (or of a class derived from it) may wait until the same class is withdrawn.
    static void Dopusc(const QMetaObject &klasa);
    static void Wycofaj(const QMetaObject &klasa);

private:
    // Where the window showed: how many deliveries of events were under way and the depth of event loops.
    struct Pokazanie {
        QPointer<QWidget> okno;
        int dostarczenia;
        int petle;
    };

    void Pokazane(QWidget *okno);
    void Sprawdz(const Pokazanie &p);

    int dostarczenia_ = 0;
};
