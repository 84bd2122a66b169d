#pragma once

#include <QLabel>

// A label showing rich text whose links are handled by the program, not opened in a browser.
// Texts from the database must be put in through escape() so markup in them is shown as typed.
class HtmlLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HtmlLabel(QWidget *parent = nullptr);

    void setHtml(const QString &html);
    QString html() const { return text(); }

    static QString escape(const QString &plain);

signals:
    // The href of the clicked link.
    void anchorClicked(const QString &anchor);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
