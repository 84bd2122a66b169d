#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Template texts compiled in as resources under ":/templates/". A template is read like a memo's text:
// its lines, each followed by CR LF. The developer workbench may lay edited texts over them for one
// exchange (Zmienione).
class Szablony
{
public:
    static QString tekst(const QString &name);
    // The template's bytes as shipped (the stylesheet is written out byte for byte), or the edited text.
    static QByteArray dane(const QString &name);
    // A text with its lines ended by CR LF, the last one too, as tekst() gives templates.
    static QString jakMemo(QString text);

    // Edited templates by file name ("MemoReceptaGRS.xml"), in force while the object lives.
    class Zmienione
    {
    public:
        explicit Zmienione(const QHash<QString, QString> &teksty);
        ~Zmienione();
        Zmienione(const Zmienione &) = delete;
        Zmienione &operator=(const Zmienione &) = delete;
    };
};
