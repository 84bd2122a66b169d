#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The pocket calculator of the quantity edits: digits, a decimal comma, the four operations worked
// left to right as they are keyed, and "=". Values are exact decimals; every result is rounded half
// away from zero to 5 places. A division by zero, or a value of more than 12 whole digits, leaves
// no result until a digit or "C" starts afresh.
class Kalkulator
{
public:
    static constexpr int MiejscaPoPrzecinku = 5;
    static constexpr int CyfryCalkowite = 12;

    // Starts from the edit's text ("12,5"); a text that is not such a number starts from 0.
    explicit Kalkulator(const QString &poczatek = QString());

    // One key: '0'..'9', ',' or '.', '+', '-', '*', '/', '=', 'C' (start afresh) or '\b' (takes
    // back the last typed character). False when the key means nothing at this point.
    bool Klawisz(QChar klawisz);
    // Each character as a key.
    void Klawisze(const QString &klawisze);

    // What the display shows: the number being typed, the last result, or why there is none.
    QString Wyswietlacz() const;
    bool Blad() const { return stan_ != Stan::Dobry; }
    // What OK writes into the edit: the value with a pending operation worked out, in its
    // shortest form with a decimal comma. None after an error or below zero (a quantity).
    std::optional<QString> Wynik() const;

private:
    using Wartosc = __int128; // in hundred-thousandths
    enum class Stan { Dobry, DzieleniePrzezZero, ZaDuzo };

    static std::optional<Wartosc> Czytaj(const QString &tekst);
    static QString Tekst(Wartosc wartosc);
    Wartosc Biezaca() const;
    void Wykonaj(Wartosc argument);
    void Wyczysc();

    Wartosc akumulator_ = 0;
    Wartosc pokazana_ = 0;
    QChar dzialanie_; // pending operation; null when none
    QString wpis_;    // the number being typed; empty when none since the last operation
    Stan stan_ = Stan::Dobry;
};
