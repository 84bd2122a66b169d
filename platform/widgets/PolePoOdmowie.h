#pragma once

class QString;
class QWidget;

// Where a refusal names a field of a window (by objectName): the window brings forward every tab
// page the field lies on, the outer ones too, focuses it and scrolls every scrolled area around it
// to bring it into view. A field left hidden or disabled gets its pages only; an empty name or one
// the window lacks, nothing.
namespace PolePoOdmowie {
void Pokaz(QWidget *okno, const QString &nazwa);
void Pokaz(QWidget *pole);
} // namespace PolePoOdmowie
