/*
 * Supplies test input as one UTF-8 byte array of CRLF-ended "id:name" lines, mixing nine-digit ids
 * with a line lacking a colon, a five-digit id and an id holding letters; two ids share the name
 * "Mocznik - Ureum".
 */
#pragma once

#include <QByteArray>

// A small raw-material list: Polish letters, a name with ":" and a name on two lines.
inline QByteArray ListaSurowcow()
{
    // One name contains "1:1", so a reader has to split each line at its first colon only.
    return QByteArrayLiteral(
        "100009038:Wapnia węglan strącony - Calcii carbonas praecipitatus\r\n"
        "100020991:Mocznik - Ureum\r\n"
        "100022926:Jodoform - Iodoformium\r\n"
        "100306368:Kwas salicylowy z wazeliną białą 1:1 - Acidum salicylicum cum Vaselino albo 1 + 1\r\n"
        "100310001:Żelaza siarczan - Ferrosi sulfas\r\n"
        "100310002:Ureum pro receptura\r\n"
        "100413265:Hydrokortyzon mikronizowany - Hydrocortisonum\r\n"
        "100500001:Mocznik - Ureum\r\n"
        "bez dwukropka\r\n"
        "12345:Za krótki identyfikator\r\n"
        "1000000AB:Litery w identyfikatorze\r\n"
        "100432067:Pasta cynkowa - Zinci oxidi pasta\r\n");
}
