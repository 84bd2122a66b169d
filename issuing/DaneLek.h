#pragma once

#include <QString>

#include <map>

// What an e-document sent in a start by another program hands back to that program.
struct DaneLek {
    QString Tekst1;
    QString Tekst2;
    QString Pin;
};

// E-documents sent in a start by another program, by document id in ascending order.
using MyIntWithStrList = std::map<int, DaneLek>;
