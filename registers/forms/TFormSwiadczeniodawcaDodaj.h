#pragma once

#include "platform/OknoNaZadanie.h"
#include "registers/SwiadczeniodawcaDodaj.h"

#include <QDialog>

#include <memory>
#include <optional>

class QTextEdit;

namespace Ui {
class TFormSwiadczeniodawcaDodaj;
}

// "Dane świadczeniodawcy": edits one provider and its stamp. Its stamp operations (UstawRTF,
// PobierzRTF, the plain lines) work on the given rich edit, or on the window's own RichEditText
// when none is given, so other windows use it as the converter.
class TFormSwiadczeniodawcaDodaj final : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSwiadczeniodawcaDodaj(QWidget *parent = nullptr);
    ~TFormSwiadczeniodawcaDodaj() override;

    // Resets the window; for an existing idj (not -1) loads that row. False when it is missing.
    bool Przygotuj(int idj);
    // Edits the provider idj (-1 for a new one): whether it was saved, nothing when the row
    // cannot be read.
    std::optional<bool> Edytuj(int idj);
    // A new provider preset with the stamp's plain text, the REGON and the place code; true after
    // a save.
    bool DodajZDanymi(const QString &pieczatka, const QString &regon, const QString &kodMiejsca);
    // Preloads before showing, as the building of sets from number files does.
    void UstawRegon(const QString &regon);
    void UstawKodMiejsca(const QString &kod);

    QString PobierzRTF(QTextEdit *kontrolka = nullptr) const;
    void UstawRTF(QTextEdit *kontrolka, const QString &tekst, bool rtf);
    QStringList LiniePieczatki(QTextEdit *kontrolka = nullptr) const;

    SwiadczeniodawcaDodaj &Logika() { return *logika_; }

private:
    QTextEdit *edycja(QTextEdit *kontrolka) const;
    void pokazDane();
    void Button3Click();
    void AdvEdittNumerRegonChange();

    std::unique_ptr<Ui::TFormSwiadczeniodawcaDodaj> ui;
    std::unique_ptr<SwiadczeniodawcaDodaj> logika_;
};

extern OknoNaZadanie<TFormSwiadczeniodawcaDodaj> FormSwiadczeniodawcaDodaj;
