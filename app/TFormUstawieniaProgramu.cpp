/*
 * A settings dialog whose constructor sets its object name and title; UstawStrone records which
 * page is wanted and resets IndeksZestawu to 0.
 */
#include "app/TFormUstawieniaProgramu.h"

TFormUstawieniaProgramu *FormUstawieniaProgramu = nullptr;

TFormUstawieniaProgramu::TFormUstawieniaProgramu(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormUstawieniaProgramu"));
    setWindowTitle(QStringLiteral("Ustawienia programu"));
}

void TFormUstawieniaProgramu::UstawStrone(int strona)
{
    Strona = strona;
    // Choosing a page always starts at the first set, whatever set was selected before.
    IndeksZestawu = 0;
}

bool TFormUstawieniaProgramu::SprawdzProgWolnychNumerow(int, int &) const { return true; }
void TFormUstawieniaProgramu::showEvent(QShowEvent *event) { QDialog::showEvent(event); }
void TFormUstawieniaProgramu::FormActivate() {}
void TFormUstawieniaProgramu::ButtonZapiszClick() {}
void TFormUstawieniaProgramu::AdvOfficeComboBoxZestawChange() {}
void TFormUstawieniaProgramu::Button1Click() {}
void TFormUstawieniaProgramu::CheckBoxeWusClick() {}
void TFormUstawieniaProgramu::AdvEditDomainChange() {}
void TFormUstawieniaProgramu::ButtonWskazFolderLekiClick() {}
void TFormUstawieniaProgramu::ButtonWskazFolderEwusClick() {}
