#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QEvent;

// A drop-down's list opens at the entry its field holds, and at none while the field is empty or
// holds no entry of the list; the arrow keys and the wheel move on from there. Qt keeps the entry
// last chosen as the current one while the field's text is set or typed anew, so a list would open
// at a record shown before. The application takes this filter as it is made: before a key, a click
// or the wheel opens a typed drop-down's list or moves through it, the entry is matched to the field.
// What the user types is what the field keeps: Qt's inline completion, which every editable drop-down
// gets, would turn a typed "15" into the entry "150" as the user leaves the field, so it is taken off
// before the first typed key reaches the field; an entry replaces the text only when the user picks it,
// or, in a drop-down its window marks as taking only its entries (TylkoZListy), as they leave it.
class ListaPola final : public QObject
{
public:
    using QObject::QObject;

    // The entry the field holds (letter case aside) becomes the current one, none when the field is
    // empty or the list has no such entry; the field keeps its text and its cursor.
    static void Uzgodnij(QComboBox *lista);
    // The field takes the text and the list its entry; a drop-down that takes no typing shows none
    // when the text is not in its list.
    static void Ustaw(QComboBox *lista, const QString &tekst);
    // The field's value: its text, or, while a drop-down that takes no typing shows no entry, the value
    // it was set to, which its list lacks. So a stored value the list cannot show stays until the user
    // chooses an entry.
    static QString Wartosc(const QComboBox *lista, const QString &ustawiona);
    // The typed drop-down takes only the entries of its list: its save refuses any other text. What the
    // user types into it is settled as they leave the field (Tab, a click elsewhere, Enter, a shortcut
    // such as a save key): a text that is an entry, or begins exactly one (letter case aside), becomes
    // that entry; one that begins none or several stays as typed and is told, naming the field (pole).
    // Enter or a shortcut then does nothing more, so the save does not refuse it a second time.
    static void TylkoZListy(QComboBox *lista, const QString &pole);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
};
