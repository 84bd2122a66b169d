#pragma once

#include "edocs/EdytorSkierowania.h"
#include "edocs/ListyKodowSkierowania.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QLineEdit;
class QToolButton;

namespace Ui {
class TFormSkierowanie;
}

// "Skierowanie": the modal editor of one e-referral. The caller puts in the presets and opens it
// through Edytuj with the store of the referral, which "Zapisz" runs before the window closes.
// Created once on first use with the main window as owner and kept.
class TFormSkierowanie final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSkierowanie(QWidget *parent = nullptr);
    ~TFormSkierowanie() override;

    // The window from its global, made there on first use; made here with the owner given when the
    // global has no builder.
    static TFormSkierowanie *Okno(QWidget *wlasciciel);

    // The preset diagnoses (remote start) and the patient's telephone, before the set-up.
    void UstawPresety(const QString &rozpoznanie1, const QString &rozpoznanie2, const QString &telefon);
    void Przygotuj(int rodzaj, int idRekordu, int idProfilu, const QString &tekstRekordu, bool kopia,
                   EdytorSkierowania::ZapisSkierowania zapis);
    // Sets the editor up as Przygotuj does and shows it; true when the referral was stored.
    bool Edytuj(int rodzaj, int idRekordu, int idProfilu, const QString &tekstRekordu, bool kopia,
                EdytorSkierowania::ZapisSkierowania zapis);

    bool Zapisano() const { return m_logika.Zapisano(); }
    QString Rekord() const { return m_logika.TekstRekordu(); }
    // The record's "refundacja" value ("Tak" or "Nie").
    QString Refundacja() const;

    // Lists read from the program folder on first need; tests hand in their own.
    void UstawListyKodow(const ListyKodowSkierowania &listy);

public slots:
    void FormActivate();
    void ButtonZapiszClick();
    void Button6Click();
    void SkierowanieNFZClick();
    void Timer1Timer();
    void SpeedButtonWyborKodJednostkaClick();
    void SpeedButtonRoz1Click();
    void SpeedButtonRoz2Click();
    void SpeedButton1Click();
    void SpeedButtonBadaniaUsunClick();
    void SpeedButtonRozUsun1Click();
    void SpeedButtonRozUsun2Click();
    void SpeedButtonUsunKodJednostkiClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void WczytajRekord();
    RekordSkierowania ZbierzRekord() const;
    void PokazStrony();
    void AdvEditKodMiejscaDblClick(QLineEdit *pole);
    void UstawPrzyciskiUsun();
    void UstawPrzyciskUsunBadanie();
    bool WczytajListy(bool diagnozy);

    std::unique_ptr<Ui::TFormSkierowanie> ui;
    EdytorSkierowania m_logika;
    ListyKodowSkierowania m_listy;
    bool m_listyZTestu = false;
    bool m_zajety = false;
    QTimer Timer1;
};

extern OknoNaZadanie<TFormSkierowanie> FormSkierowanie;
