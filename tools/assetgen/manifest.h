#pragma once

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>

namespace assetgen {

// One picture of the manifest: "id format WxH kind key=value ... # description".
struct Entry
{
    int id = 0;
    QString format; // gif, png or jpg
    QSize size;
    QString kind;
    QMap<QString, QString> params;
    QString description;
    int line = 0;

    QString param(const QString &key, const QString &fallback = {}) const
    {
        return params.value(key, fallback);
    }
    int intParam(const QString &key, int fallback = 0) const
    {
        bool ok = false;
        const int v = params.value(key).toInt(&ok);
        return ok ? v : fallback;
    }
};

// Reads the manifest; on a malformed line sets error (with the line number) and returns
// what was read before it.
QList<Entry> ReadManifest(const QString &path, QString *error);

} // namespace assetgen
