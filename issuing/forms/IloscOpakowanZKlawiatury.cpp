/*
 * Steps the package count in a drug-line editor's field by one when the keypad's plus or minus is
 * pressed.
 */
#include "issuing/forms/IloscOpakowanZKlawiatury.h"

#include "issuing/EdytorLeku.h"

#include "platform/widgets/PoleTekstowe.h"

#include <QKeyEvent>
#include <QLineEdit>

bool ZmienIloscOpakowanKlawiszem(const QKeyEvent &klawisz, const QWidget *fokus, QLineEdit *ilosc)
{
    const bool znak = klawisz.key() == Qt::Key_Plus || klawisz.key() == Qt::Key_Minus;
    if (!znak || !klawisz.modifiers().testFlag(Qt::KeypadModifier)) {
        return false;
    }
    // A focused text control other than the count field keeps the key, so the sign can still be
    // typed there.
    if (fokus && fokus != ilosc && PrzyjmujeTekst(fokus)) {
        return false;
    }
    const int krok = klawisz.key() == Qt::Key_Plus ? 1 : -1;
    const std::optional<QString> liczba = EdytorLeku::ZmienLiczbeOpakowan(ilosc->text(), krok);
    // With no stepped value the field stays as it is and the key goes on to its usual handling.
    if (!liczba) {
        return false;
    }
    ilosc->setText(*liczba);
    return true;
}
