#pragma once

#include "app/PanelGlowny.h"

#include <QDate>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class OdbiorKopiiDanych;
class QToolButton;
struct _ReceptaWystawcaInfo;

namespace Ui {
class TFormPanelGlownyWystawianie;
}

// The main window of a normal start: the practice profiles of the open database as links, the
// ribbon with the program-level commands, and the program's first activation and close.
class TFormPanelGlownyWystawianie final : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFormPanelGlownyWystawianie(QWidget *parent = nullptr);
    ~TFormPanelGlownyWystawianie() override;

    // Where the first activation looks for the program and the user's folders (tests replace them).
    void UstawFoldery(const PanelGlowny::Foldery &foldery);
    // Whether the first activation is still to come; a caller that runs it itself turns the
    // activation on show off first.
    bool PierwszaAktywacja() const;
    void UstawPierwszaAktywacje(bool pierwsza);
    int LiczbaProfili() const;
    bool TrybUsuwania() const;
    QString NazwaPlikuRejestru() const;
    QString PlikRejestru() const;
    QString AdresRefundacji() const;
    QString AdresRejestru() const;

    // Windows of other parts of the program reached from here (tests replace them).
    std::function<bool(int idProfilu, _ReceptaWystawcaInfo &profil)> WczytajProfilOknaRecepty;
    std::function<void()> PokazOknoRecepty;
    std::function<bool(_ReceptaWystawcaInfo &profil)> EdytorProfilu;

    void WczytajUstawienia();
    // wymusAktualizacje: the practice database runs its whole schema upgrade on connecting.
    void PolaczZBazami(bool wymusAktualizacje = false);
    void WczytajListeProfili();
    // Runs the close question and writes the settings; false when the window must stay open.
    bool FormClose(QObject *sender);
    // Starts receiving the data other programs send (the copy-data stand-in).
    bool UruchomOdbiorDanych(const QString &nazwa = QString());

public slots:
    void FormActivate(QObject *sender);
    void AdvToolBarButton1Click();
    void AdvToolBarButton2Click();
    void AdvToolBarButton3Click(QObject *sender);
    void AdvToolBarButton4Click(QObject *sender);
    void AdvToolBarButton6Click();
    void ApplicationEvents1Help();
    void AdvToolBarButton7Click();
    void AdvToolBarButton8Click();
    void AdvToolBarButtonDrukiReceptClick();
    void PobierzBazeLekow(QObject *sender);
    void SprawdzNowaWersja();
    void WMCopyData(const QByteArray &dane);

private slots:
    void AdvToolBarButton11Click();
    void HTMLabel5AnchorClick(const QString &anchor);
    void AdvGlowButtonDeleteClick();
    void AdvGlowButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void budujWstazke();
    void ustawFolderLekow(const QString &folder);
    void krokiPrzenosne();
    void krokiZainstalowane();
    void zapiszUstawienia(bool zglaszajBledy);

    std::unique_ptr<Ui::TFormPanelGlownyWystawianie> ui;
    QToolButton *AdvToolBarButton1 = nullptr;
    QToolButton *AdvToolBarButton2 = nullptr;
    QToolButton *AdvToolBarButton3 = nullptr;
    QToolButton *AdvToolBarButton4 = nullptr;
    QToolButton *AdvToolBarButton5 = nullptr;
    QToolButton *AdvToolBarButton6 = nullptr;
    QToolButton *AdvToolBarButton7 = nullptr;
    QToolButton *AdvToolBarButton8 = nullptr;
    QToolButton *AdvToolBarButton9 = nullptr;
    QToolButton *AdvToolBarButton11 = nullptr;
    QToolButton *AdvToolBarButtonDrukiRecept = nullptr;
    OdbiorKopiiDanych *m_odbior = nullptr;
    PanelGlowny m_logika;
};

extern TFormPanelGlownyWystawianie *FormPanelGlownyWystawianie;
