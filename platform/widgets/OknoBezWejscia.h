#pragma once

#include <QDialog>

class QCloseEvent;
class QKeyEvent;

// A modal window that takes no input: it shows that work runs (a transfer, the sender, an import)
// and only that work ends it; Esc and its close box are ignored. It is never up over a window of
// DialogService, which would then take no keys or clicks: while the service shows a message, a
// question or a file chooser, every such window is put away, one shown meanwhile waits, and they
// come back once the service's last window has closed.
class OknoBezWejscia : public QDialog
{
    Q_OBJECT

public:
    explicit OknoBezWejscia(QWidget *rodzic = nullptr);

    void setVisible(bool widoczne) override;

    // While one lives, no window of this kind is shown; DialogService holds one around each of its
    // windows.
    class Wstrzymanie
    {
    public:
        Wstrzymanie();
        ~Wstrzymanie();
        Wstrzymanie(const Wstrzymanie &) = delete;
        Wstrzymanie &operator=(const Wstrzymanie &) = delete;
    };

protected:
    void keyPressEvent(QKeyEvent *zdarzenie) override;
    void closeEvent(QCloseEvent *zdarzenie) override;
    void reject() override;

private:
    static void pokazWstrzymane();

    // Whether the work wants the window up, whatever a question holds it back.
    bool m_pokazane = false;
};
