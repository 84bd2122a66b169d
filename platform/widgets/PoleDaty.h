#pragma once

#include <QAbstractSpinBox>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QToolButton>

// A date field that reads what the user types by the program's own rules (TekstDaty), whatever
// separator it shows: "15.03.2027", "15-3-2027", "15/03/27" and "15032027" are 15 March 2027 alike.
// What was typed becomes the field's date as the user leaves the field or presses Enter, and as a
// window saves, prints or closes (EdycjaWToku). A text that is no date is refused then, with a
// message naming the field, and the field shows again the date it had: it never holds a date the user
// did not see. The field is taken whole by Tab, by the click or double click that gives it the focus
// and by Ctrl+A, so a date typed then replaces the old one. Up, Down and the wheel move the part the
// cursor is in; Alt+Down and F4 open the calendar, where Escape leaves the date as it was.
class PoleDaty final : public QAbstractSpinBox
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged USER true)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)

public:
    explicit PoleDaty(QWidget *parent = nullptr);
    PoleDaty(const QDate &data, QWidget *parent);

    QDate date() const { return m_data; }
    void setDate(const QDate &data);
    QString displayFormat() const { return m_format; }
    void setDisplayFormat(const QString &format);

    // What the user typed becomes the field's date. False when it is no date: the user has been told,
    // naming the field, and the field shows its date again and has the focus. A field out of view
    // drops such a text and shows its date again, untold.
    [[nodiscard]] bool Zatwierdz();
    // The field shows text the user typed that is not its date yet.
    bool Wpisano() const;
    // The name a message gives the field: its accessible name, else its label's text.
    QString NazwaPola() const;
    // The month view, opened at the field's date; a day chosen there becomes the field's date.
    void OtworzKalendarz();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void stepBy(int kroki) override;
    QValidator::State validate(QString &tekst, int &pozycja) const override;

signals:
    void dateChanged(const QDate &data);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *zdarzenie) override;
    void focusInEvent(QFocusEvent *zdarzenie) override;
    void focusOutEvent(QFocusEvent *zdarzenie) override;
    void resizeEvent(QResizeEvent *zdarzenie) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // How far the click that gave the field the focus has gone: the field is taken whole by it.
    enum class Klikniecie { Brak, Fokus, Nacisniete, Zwolnione, DrugieNacisniecie };
    enum class Czesc { Dzien, Miesiac, Rok };

    void Pokaz();
    // The typed text becomes the date when it is one; false when it is none.
    bool PrzyjmijWpisana();
    void Odmow();
    Czesc CzescPrzyKursorze() const;
    void ZaznaczCzesc(Czesc czesc);
    bool KlikMyszy(QEvent *zdarzenie);

    QDate m_data;
    QString m_format = QStringLiteral("dd-MM-yyyy");
    Klikniecie m_klikniecie = Klikniecie::Brak;
    QToolButton *m_przycisk = new QToolButton(this);
    QPointer<QWidget> m_kalendarz;
};
