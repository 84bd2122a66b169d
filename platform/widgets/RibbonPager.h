#pragma once

#include <QTabWidget>

class QBoxLayout;
class QToolButton;

// A ribbon: a tab bar whose pages hold groups of tool buttons, each group captioned underneath.
class RibbonPager : public QTabWidget
{
    Q_OBJECT

public:
    explicit RibbonPager(QWidget *parent = nullptr);

    // Adds a page and returns its index.
    int addPage(const QString &title, const QString &objectName = QString());
    // Adds a button to the page, inside the named group (created at the end of the page when new;
    // an empty group name puts the button outside any group).
    QToolButton *addButton(int page, const QString &group, const QString &objectName, const QString &text,
                           const QIcon &icon = QIcon());
    // Makes the page with that title the current one.
    void showPage(const QString &title);

private:
    QBoxLayout *groupLayout(int page, const QString &group);
};
