#pragma once

#include <QGenericPlugin>

// A Qt plugin loaded only by the whole-process start-up benchmark (QT_QPA_GENERIC_PLUGINS):
// it ends the process on the first paint of a main window, once the file named by
// KONIEC_PO_OTWARCIU (when set) is open in the process. Both measured programs run unchanged.
class KoniecPoMalowaniu final : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "koniec.json")

public:
    QObject *create(const QString &klucz, const QString &parametry) override;
};
