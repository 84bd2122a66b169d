#pragma once

#include "blanks/ImportZestawow.h"

class QWidget;

// The windows an import of a number file uses: the dialog service's questions and messages, the
// stamp editor, the doctor editor and the summary dialog "Informacja o wydruku".
class OknaImportuZestawow final : public ImportZestawow::Okna
{
public:
    explicit OknaImportuZestawow(QWidget *rodzic);

    bool ZapytajTakNie(const QString &pytanie) override;
    void Komunikat(const QString &tekst) override;
    bool NowySwiadczeniodawca(const QString &pieczatka, const QString &regon, const QString &kodMiejsca) override;
    bool NowyLekarz(const QString &nazwisko, const QString &imiona, const QString &pesel, const QString &numerPWZ,
                    bool ukryjSwiadczeniodawce) override;
    bool Podsumowanie(const ImportPul::Podsumowanie &p, QList<int> &zaznaczone) override;

private:
    QWidget *rodzic_;
};
