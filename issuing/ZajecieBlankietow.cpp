/*
 * Decides, print job by print job, what one dialog's print does with reserved blank numbers.
 * Zajecie gives the dialog two callbacks bound to this object: the first runs Zajmij before a job,
 * and the second clears the undecided flag. The object must outlive them.
 */
#include "issuing/ZajecieBlankietow.h"

ZajecieBlankietow::ZajecieBlankietow(const QStringList &numery)
    : m_numery(numery)
{}

ZajecieWydruku ZajecieBlankietow::Zajecie()
{
    // The lambdas capture this, so the returned ZajecieWydruku is valid only while this object
    // lives.
    return {[this] { return Zajmij(); }, [this] { m_nierozstrzygniete = false; }};
}

QString ZajecieBlankietow::Zakres() const
{
    // For example, the numbers ["0001", "0002", "0010"] give "0001 - 0010", and no numbers give an
    // empty range.
    return m_numery.isEmpty() ? QString() : m_numery.first() + QStringLiteral(" - ") + m_numery.last();
}

QString ZajecieBlankietow::PozostajaWykorzystane() const
{
    return QStringLiteral("Nie potwierdzono wydruku recept: numery recept %1 pozostają wykorzystane.").arg(Zakres());
}

Rezultat<ZajecieWydruku::Wynik> ZajecieBlankietow::Zajmij()
{
    using Wynik = ZajecieWydruku::Wynik;
    // The first job prints and marks itself undecided. A later job asks about the earlier one:
    // "Wydrukowane" confirms it, "BezZmian" or an unset Pytanie prints nothing, and any other
    // answer reprints the same numbers.
    if (m_nierozstrzygniete) {
        const OdpowiedzWydruku odpowiedz =
            Pytanie ? Pytanie(QStringLiteral("Nie odpowiedziano na pytanie o wydruk recept o numerach %1.\r\n\r\n"
                                             "Sprawdź, czy recepty zostały wydrukowane. Czy wszystkie zostały "
                                             "wydrukowane poprawnie?\r\n\r\nTak - numery pozostaną wykorzystane."
                                             "\r\nNie - recepty zostaną wydrukowane ponownie z tymi samymi numerami."
                                             "\r\nAnuluj - nic nie zostanie wydrukowane, a numery pozostaną "
                                             "wykorzystane.")
                                  .arg(Zakres()))
                    : OdpowiedzWydruku::BezZmian;
        if (odpowiedz == OdpowiedzWydruku::Wydrukowane)
            return Wynik::Potwierdzone;
        if (odpowiedz == OdpowiedzWydruku::BezZmian)
            return Wynik::BezWydruku;
    }
    m_nierozstrzygniete = true;
    return Wynik::Drukuj;
}
