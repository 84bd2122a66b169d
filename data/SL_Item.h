#pragma once

#include <QString>

// One row of a user dictionary (table sl_opisy_form), copied by value.
struct SL_Item {
    int id = -1;          // -1: not stored yet
    QString grupa;        // empty: no group
    QString nazwa;        // the offered text; may hold CR LF
    int kolor = 0xFFFFFF; // RGB; stored, never shown
    QString typ;          // the dictionary the row belongs to
};
